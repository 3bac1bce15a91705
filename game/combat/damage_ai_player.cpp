/*
 * Turns a matching animation event into a health request on the player's hub, found afresh by tag
 * at each hit; other event names return false untouched.
 */
#include "game/combat/damage_ai_player.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ai/AISettings.h"
#include "game/core/AIEventHandler.h"

namespace cw {

void damage_ai_player::OnAnimationDamage() {
    player = GameObject().GetScene().GetEngine().FindWithTag(kPlayerTag);
    Log::Info(std::string(kAmountLog) + std::to_string(DamageAmount));
    SceneObject* target = player.Get();
    EntityEventHandler* hub = target ? target->GetComponentInParent<EntityEventHandler>() : nullptr;
    if (!hub) return;
    const Transform& self = GetTransform();
    // Damage travels as a negative change: 12 becomes -12. The point lies one unit above and half
    // a unit ahead of the creature, and the direction is the unnormalised offset to the player.
    hub->ChangeHealth.Try(HealthEventData(static_cast<float>(-DamageAmount), Handle<EntityEventHandler>(AI()),
                                          self.Position() + Vector3::Up() + self.Forward() * 0.5f,
                                          target->GetTransform().Position() - self.Position(), 0));
}

bool damage_ai_player::OnAnimationEvent(std::string_view name, const AnimationEventArgs&) {
    if (name != AISettings::kDamageEvent) return false;
    OnAnimationDamage();
    return true;
}

}  // namespace cw
