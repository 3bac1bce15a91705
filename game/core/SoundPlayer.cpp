/*
 * Chooses a clip from the bank, draws a volume within the configured range and hands both to the
 * audio layer. The three play methods share one picker and its remembered index, so a play by one
 * route affects the next choice on another. Each tests for an empty bank first, because the
 * picker's -1 must not become an index.
 */
#include "game/core/SoundPlayer.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"

namespace cw {

int SoundPlayer::Pick(ItemSelectionMethod selectionMethod) {
    const int count = static_cast<int>(m_Sounds.size());
    if (count == 0) return -1;
    // A remembered index from a longer list (edited since) would point nowhere: wrap it in.
    int last = m_LastSoundPlayed % count;
    // The remainder keeps the sign of the dividend: with four clips, -1 % 4 is -1, which becomes 3
    // here.
    if (last < 0) last += count;
    int index = 0;
    if (count > 1) {
        switch (selectionMethod) {
            case ItemSelectionMethod::Randomly:
                index = Random::Range(0, count);
                break;
            case ItemSelectionMethod::RandomlyButExcludeLast:
                // Reorders the bank itself: with last = 2, clips 0 and 2 trade places, and drawing
                // from slot 1 upward cannot repeat the clip just played.
                std::swap(m_Sounds[0], m_Sounds[static_cast<size_t>(last)]);
                index = Random::Range(1, count);
                break;
            case ItemSelectionMethod::InSequence:
                index = (last + 1) % count;
                break;
        }
    }
    m_LastSoundPlayed = index;
    return index;
}

void SoundPlayer::Play(ItemSelectionMethod selectionMethod, AudioSource* source, float volumeFactor) {
    if (!source || m_Sounds.empty()) return;
    const int index = Pick(selectionMethod);
    source->SetPitch(Random::Range(m_PitchRange.x, m_PitchRange.y));
    source->PlayOneShot(m_Sounds[static_cast<size_t>(index)],
                        Random::Range(m_VolumeRange.x, m_VolumeRange.y) * volumeFactor);
}

void SoundPlayer::PlayAtPosition(ItemSelectionMethod selectionMethod, const Vector3& position,
                                 float volumeFactor) {
    if (m_Sounds.empty()) return;
    const int index = Pick(selectionMethod);
    AudioSource::PlayClipAtPoint(m_Sounds[static_cast<size_t>(index)], position,
                                 Random::Range(m_VolumeRange.x, m_VolumeRange.y) * volumeFactor);
}

void SoundPlayer::Play2D(ItemSelectionMethod selectionMethod, float volumeFactor) {
    if (m_Sounds.empty()) return;
    const int index = Pick(selectionMethod);
    const float volume = Random::Range(m_VolumeRange.x, m_VolumeRange.y) * volumeFactor;
    const AudioClipPtr& clip = m_Sounds[static_cast<size_t>(index)];
    // With neither an audio utility nor an audio system nothing sounds, yet the pick is still
    // remembered.
    if (AudioUtils* audio = GameController::Audio())
        audio->Play2D(clip, volume);
    else if (AudioSystem* system = AudioSystem::Current())
        system->PlayFlat(clip, volume);
}

}  // namespace cw
