#pragma once
// A scripted creature's hit on the player: every hit event of its attack animation costs
// the player DamageAmount, with no reach or angle test.

#include <string_view>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/scene/Handle.h"
#include "game/core/AIBehaviour.h"

namespace cw {

class SceneObject;

class damage_ai_player : public AIBehaviour, public AnimationEventReceiver {
public:
    static constexpr std::string_view kAmountLog = "DamageAmount: ";
    static constexpr std::string_view kPlayerTag = "Player";

    /// Authored: no default.
    int DamageAmount = 0;
    Handle<SceneObject> player;

    void OnAnimationDamage();
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override;
};

}  // namespace cw
