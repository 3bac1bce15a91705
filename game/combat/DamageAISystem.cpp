/*
 * Turns a held pointer into timed hits on creatures. Update advances m_Timer, casts a ray
 * according to m_PlayerType, and hands the object it finds to TryHit, which deals the damage and
 * restarts the timer. The ray, the hit and LineColor are kept as members, and LineColor changes in
 * the third-person branch alone.
 */
#include "game/combat/DamageAISystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/creatureai/CombatText.h"
#include "engine/creatureai/CreatureAgent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

bool DamageAISystem::PointerHeld() {
    return Input::GetMouseButton(0) || Input::TouchCount() > 0;
}

bool DamageAISystem::TryHit(SceneObject& target, bool showText) {
    CreatureAgent* creature = target.GetComponent<CreatureAgent>();
    if (!creature) return false;
    Log::Info(std::string(kAttackLog) + target.Name());
    // The 1 is added so that DamageAmountMax itself can be drawn when the range leaves out its
    // upper end: 5 and 10 are passed as 5 and 11.
    const int amount = Random::Range(DamageAmountMin, DamageAmountMax + 1);
    if (showText)
        CombatTextDisplay::ShowIn(GameObject().GetScene().GetEngine(), amount,
                                  target.GetTransform().Position() + Vector3::Up(), false, false, false);
    creature->TakeDamage(amount, CreatureTargetType::Player, &GetTransform().Root(), kRagdollForce, false);
    // Reset on a real hit alone, so a miss costs no waiting time and a held pointer strikes as
    // soon as a creature comes into range.
    m_Timer = 0;
    return true;
}

void DamageAISystem::Update() {
    m_Timer += Time::Delta();
    if (m_PlayerType == PlayerType::FirstPerson) {
        Camera* camera = PlayerCamera.Get();
        if (!camera || m_Timer < AttackTime || !PointerHeld()) return;
        ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
        if (Physics::Raycast(ray, hit, AttackDistance))
            if (SceneObject* target = hit.GameObject()) TryHit(*target, false);
        return;
    }
    SceneObject* player = PlayerObject.Get();
    if (!player || m_Timer < AttackTime) return;
    const Transform& body = player->GetTransform();
    // Starts half the body's local y scale above its position: a scale of 2 lifts the ray by 1.
    ray = Ray{body.Position() + Vector3{0, body.LocalScale().y / 2, 0}, body.Forward()};
    if (PointerHeld() && Physics::Raycast(ray, hit, AttackDistance)) {
        if (SceneObject* target = hit.GameObject(); target && target->GetComponent<CreatureAgent>()) {
            LineColor = Color::Red();
            TryHit(*target, true);
        }
        return;
    }
    LineColor = Color::Green();
}

}  // namespace cw
