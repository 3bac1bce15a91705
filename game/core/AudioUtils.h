#pragma once
// The scene's shared audio utility, reached through GameController::Audio(): flat sounds
// from its own 2-D source, volume fades, new audio sources, and the last gunshot.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/Gunshot.h"
#include "game/core/Value.h"

namespace cw {

class AudioSource;
class Transform;

class AudioUtils : public Component {
public:
    /// The name of the child object that carries the flat source.
    static constexpr const char* k2DSourceName = "2D Audio Source";

    /// The last shot fired; creatures listen to its changes.
    Value<Gunshot> LastGunshot{Gunshot{}};

    /// Creates the flat source.
    void Awake() override;

    /// Plays `clip` once, flat, at `volume`.
    void Play2D(const AudioClipPtr& clip, float volume);
    /// Moves `source`'s volume towards `volume` at `speed` per second (timed routine `C_LerpVolumeOverTime`).
    /// A new fade of the same source replaces the one running.
    void LerpVolumeOverTime(AudioSource* source, float volume, float speed);
    /// A new object `name` under `parent` at `localPosition` with an audio source: flat when
    /// `is2D`, else fully spatial; at `startVolume` with `minDistance`.
    AudioSource* CreateAudioSource(const std::string& name, Transform* parent, const Vector3& localPosition,
                                   bool is2D, float startVolume, float minDistance);

private:
    static std::string FadeName(const AudioSource& source);

    Handle<AudioSource> m_2DAudioSource;
};

}  // namespace cw
