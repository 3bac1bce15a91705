#pragma once
// Swings at the last chased target every `m_AttackInterval` seconds while it stays close,
// turning to face it. A swing in progress keeps the action valid until its interval ends,
// even when the target stepped away. The swing's hit is the attack animation's event.

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/ai/Action.h"

namespace cw {

class Attack : public ActionOf<Attack> {
public:
    Attack() : ActionOf("Attack") {}

    float m_MinAttackDistance = 1.5f;
    float m_AttackInterval = 0.8f;

    void OnStart(AIBrain& brain) override;
    void OnUpdate(AIBrain& brain) override;
    bool CanActivate(AIBrain& brain) override;
    bool StillValid(AIBrain& brain) override;
    void Activate(AIBrain& brain) override;

    SceneObject* Target() const { return m_Target.Get(); }
    float NextTimeCanAttack() const { return m_NextTimeCanAttack; }

private:
    Handle<SceneObject> m_Target;
    float m_NextTimeCanAttack = 0;
};

}  // namespace cw
