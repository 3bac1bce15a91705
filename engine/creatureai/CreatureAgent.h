#pragma once
// The creature-AI package's creature: a self-contained animal or enemy with its own health,
// its reaction to whoever hurts it (it turns on an attacker or runs from one) and its own
// death (it topples over and is removed later). Others reach it only through TakeDamage.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class Transform;

/// Who a package creature is dealing with.
enum class CreatureTargetType : int32_t { Player = 0, Creature = 1 };

class CreatureAgent : public Component {
public:
    int m_Health = 100;
    /// Turns on an attacker (true) or runs from one (false).
    bool m_Aggressive = true;
    float m_FleeDistance = 12;
    /// Seconds a body lies before it is removed.
    float m_CorpseTime = 30;
    /// Shows each blow in the combat text (when the scene has a display).
    bool m_ShowCombatText = true;

    int Health() const { return m_Health; }
    bool IsDead() const { return m_Dead; }
    SceneObject* LastAttacker() const { return m_Attacker.Get(); }
    CreatureTargetType LastAttackerType() const { return m_AttackerType; }

    /// Loses `amount` health and reacts to `attacker`; at 0 it dies, pushed over by
    /// `ragdollForce`. A dead creature takes no more damage.
    void TakeDamage(int amount, CreatureTargetType attackerType, Transform* attacker, int ragdollForce,
                    bool criticalHit);

    void Update() override;

private:
    void Die(const Vector3& away, int ragdollForce);
    Routine C_Fall(Vector3 axis, float seconds);

    bool m_Dead = false;
    Handle<SceneObject> m_Attacker;
    CreatureTargetType m_AttackerType = CreatureTargetType::Player;
};

}  // namespace cw
