#pragma once
// A small configured sound bank shared by many components: clips, a volume range and a
// pitch range, and the index of the clip played last. A single clip always plays index 0.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/ItemSelectionMethod.h"

namespace cw {

class AudioSource;

class SoundPlayer {
public:
    std::vector<AudioClipPtr> m_Sounds;
    Vector2 m_VolumeRange{0.9f, 1.0f};   // (min, max)
    Vector2 m_PitchRange{0.95f, 1.05f};  // (min, max)
    int m_LastSoundPlayed = 0;

    /// Picks a clip, sets `source`'s pitch to a random value in the pitch range and plays
    /// the clip once at a random volume in the volume range × `volumeFactor`. Nothing
    /// without a source or clips.
    void Play(ItemSelectionMethod selectionMethod, AudioSource* source, float volumeFactor = 1);
    /// Picks a clip and plays it once at `position` (pitch untouched). Nothing without clips.
    void PlayAtPosition(ItemSelectionMethod selectionMethod, const Vector3& position, float volumeFactor = 1);
    /// Picks a clip and plays it flat, through the scene's audio utility when there is one.
    void Play2D(ItemSelectionMethod selectionMethod, float volumeFactor = 1);

    /// The index the next play would use, remembering it (and, for RandomlyButExcludeLast,
    /// moving the last clip to slot 0 first). -1 without clips.
    int Pick(ItemSelectionMethod selectionMethod);
};

}  // namespace cw
