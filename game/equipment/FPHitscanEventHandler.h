#pragma once
// Relays the firearm animations' events: "SpawnObject" with a name (a "Shell" ejected at
// the right moment of the slide) and "PlaySound" with the index of one of its clips (the
// clicks of a reload). It sits beside the firearm's animator.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/Message.h"

namespace cw {

class AudioSource;

class FPHitscanEventHandler : public Component, public AnimationEventReceiver {
public:
    static constexpr std::string_view kSpawnObjectEvent = "SpawnObject";
    static constexpr std::string_view kPlaySoundEvent = "PlaySound";

    Message<std::string> AnimEvent_SpawnObject;
    Handle<AudioSource> m_AudioSource;
    float m_Volume = 1;
    std::vector<AudioClipPtr> m_Sounds;

    void SpawnObject(const std::string& name) { AnimEvent_SpawnObject.Send(name); }
    /// Plays the clip at `index` (clamped into the list) once on the source.
    void PlaySound(int index);

    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override;
};

}  // namespace cw
