/*
 * Deals one random blow to the creature component on the struck collider's own object; without one
 * it returns before logging or rolling.
 */
#include "game/combat/attackinng_damage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/creatureai/CreatureAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace cw {

bool attackinng_damage::AttackTarget(Collider& struck) {
    CreatureAgent* creature = struck.GameObject().GetComponent<CreatureAgent>();
    if (!creature) return false;
    Log::Info(std::string(kAttackLog) + struck.GameObject().Name());
    // The + 1 keeps the maximum reachable: 5 and 10 give Range(5, 11), so 10 can be rolled.
    const int amount = Random::Range(DamageAmountMin, DamageAmountMax + 1);
    creature->TakeDamage(amount, CreatureTargetType::Player, &GetTransform().Root(), kRagdollForce, false);
    return true;
}

}  // namespace cw
