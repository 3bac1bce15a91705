#pragma once
// Relays the attack animations' events of a melee weapon: "On_Hit" at the moment the swing
// strikes, "On_Woosh" as it cuts the air. It sits beside the weapon's animator.

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "game/core/Message.h"

namespace cw {

class FPMeleeEventHandler : public Component, public AnimationEventReceiver {
public:
    static constexpr std::string_view kHitEvent = "On_Hit";
    static constexpr std::string_view kWooshEvent = "On_Woosh";

    Message<> Hit;
    Message<> Woosh;

    void On_Hit() { Hit.Send(); }
    void On_Woosh() { Woosh.Send(); }

    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override;
};

}  // namespace cw
