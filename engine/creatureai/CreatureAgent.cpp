/*
 * Runs a creature from its first wound to its removal. TakeDamage lowers health and remembers the
 * attacker; Update reads that handle and either chases or flees through the NavMeshAgent. When
 * health reaches 0, Die stops steering and collisions, starts the C_Fall routine and schedules the
 * object's destruction. Once m_Dead is set, TakeDamage and Update return at once.
 */
#include "engine/creatureai/CreatureAgent.h"

#include <algorithm>

#include "engine/creatureai/CombatText.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

namespace {
// A harder blow topples the body faster.
constexpr float kSlowestFall = 0.8f;
constexpr float kFastestFall = 0.25f;
constexpr float kForcePerSecondSaved = 1000;
}  // namespace

void CreatureAgent::TakeDamage(int amount, CreatureTargetType attackerType, Transform* attacker,
                               int ragdollForce, bool criticalHit) {
    if (m_Dead) return;
    // Negative amounts count as 0, so a blow cannot heal, and health stops at 0: 30 minus 50
    // leaves 0.
    m_Health = std::max(0, m_Health - std::max(0, amount));
    m_AttackerType = attackerType;
    // A blow without an attacker clears the earlier one, and Update then has nobody to react to.
    m_Attacker = attacker ? &attacker->GameObject() : nullptr;
    Engine& engine = GameObject().GetScene().GetEngine();
    if (m_ShowCombatText)
        CombatTextDisplay::ShowIn(engine, amount, GetTransform().Position() + Vector3::Up(), criticalHit,
                                  false, false);
    if (m_Health > 0) return;
    const Vector3 away =
        attacker ? GetTransform().Position() - attacker->Position() : -GetTransform().Forward();
    Die(away, ragdollForce);
}

void CreatureAgent::Update() {
    if (m_Dead) return;
    const SceneObject* attacker = m_Attacker.Get();
    NavMeshAgent* agent = GameObject().GetComponent<NavMeshAgent>();
    if (!attacker || !agent) return;
    const Vector3 from = attacker->GetTransform().Position();
    if (m_Aggressive) {
        agent->SetDestination(from);
        return;
    }
    Vector3 away = GetTransform().Position() - from;
    away.y = 0;
    if (away.SqrMagnitude() >= m_FleeDistance * m_FleeDistance) {
        m_Attacker.Reset();  // far enough: it calms down
        agent->ResetPath();
        return;
    }
    // Standing exactly on the attacker leaves no direction to normalise, so it runs straight
    // ahead.
    if (away.SqrMagnitude() == 0) away = GetTransform().Forward();
    agent->SetDestination(GetTransform().Position() + away.Normalized() * m_FleeDistance);
}

void CreatureAgent::Die(const Vector3& away, int ragdollForce) {
    m_Dead = true;
    if (NavMeshAgent* agent = GameObject().GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    for (Collider* collider : GameObject().GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
    Vector3 flat{away.x, 0, away.z};
    if (flat.SqrMagnitude() == 0) flat = GetTransform().Forward();
    // Toppling away from the blow: about the horizontal axis across it.
    const Vector3 axis = Vector3::Cross(Vector3::Up(), flat.Normalized());
    // A force of 300 gives 0.8 - 0.3 = 0.5 s; from 550 up the fall stays at 0.25 s.
    const float seconds = std::clamp(kSlowestFall - static_cast<float>(ragdollForce) / kForcePerSecondSaved,
                                     kFastestFall, kSlowestFall);
    StartRoutine(C_Fall(axis, seconds));
    GameObject().GetScene().GetEngine().Destroy(&GameObject(), m_CorpseTime);
}

// The axis is taken by value because the routine outlives the locals of Die.
Routine CreatureAgent::C_Fall(Vector3 axis, float seconds) {
    const Quaternion start = GetTransform().Rotation();
    for (float t = 0; t < seconds; t += Time::Delta()) {
        GetTransform().SetRotation(Quaternion::AngleAxis(90 * t / seconds, axis) * start);
        co_await NextFrame{};
    }
    // The loop ends short of the full angle, so this lands the body at exactly 90 degrees.
    GetTransform().SetRotation(Quaternion::AngleAxis(90, axis) * start);
}

}  // namespace cw
