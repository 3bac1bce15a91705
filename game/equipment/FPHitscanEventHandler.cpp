/*
 * Turns named animation events into one-shot clips and spawn messages, and tells the caller
 * through the return value whether the name was recognised.
 */
#include "game/equipment/FPHitscanEventHandler.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace cw {

void FPHitscanEventHandler::PlaySound(int index) {
    AudioSource* source = m_AudioSource.Get();
    if (!source || m_Sounds.empty()) return;
    const int last = static_cast<int>(m_Sounds.size()) - 1;
    // With three clips, index 7 plays clip 2 and -1 plays clip 0; an empty entry stays silent.
    if (const AudioClipPtr& clip = m_Sounds[static_cast<size_t>(std::clamp(index, 0, last))])
        source->PlayOneShot(clip, m_Volume);
}

bool FPHitscanEventHandler::OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) {
    if (name == kSpawnObjectEvent) {
        SpawnObject(std::string(args.stringParameter));
        return true;
    }
    if (name == kPlaySoundEvent) {
        PlaySound(args.intParameter);
        return true;
    }
    return false;
}

}  // namespace cw
