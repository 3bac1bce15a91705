/*
 * Triggers swings on a timer while turning the creature to its target. Activate copies the target
 * that Chase left in LastChasedTarget, OnUpdate swings and turns, and StillValid tells when to
 * give up; IsDone stays at the base's false. The damage is dealt later, when the animation's event
 * reaches AISettings.
 */
#include "game/ai/Attack.h"

#include <limits>

#include "engine/navigation/NavMeshAgent.h"

#include "engine/scene/Time.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"
#include "game/ai/ScriptUtilities.h"

namespace cw {

void Attack::OnStart(AIBrain& brain) {
    m_Priority = 10;
    m_IsInterruptable = false;
    m_RepeatType = ET::ActionRepeatType::Single;
    // Chase has this fact as its effect, which lets a plan put Chase before Attack.
    m_Preconditions.Add(std::string(HelpStrings::AI::CAN_ATTACK_PLAYER), true);
    m_Effects.Add(std::string(HelpStrings::AI::IS_PLAYER_DEAD), true);
}

bool Attack::CanActivate(AIBrain& brain) {
    return brain.Settings()->Detection().HasTarget();
}

void Attack::Activate(AIBrain& brain) {
    m_Target = brain.Settings()->Detection().LastChasedTarget;
    // A swing is made standing: the chase's path, or its speed, would carry the body on into
    // the target, where no swing can reach him.
    if (NavMeshAgent* agent = brain.Settings()->Movement().Agent()) {
        agent->ResetPath();
        agent->Warp(brain.GetTransform().Position());
    }
}

void Attack::OnUpdate(AIBrain& brain) {
    const float now = Time::Now();
    // Activate does not reset this time, so starting again cannot shorten the wait. With an
    // interval of 0.8, a swing at 10.0 allows the next after 10.8.
    if (now > m_NextTimeCanAttack) {
        brain.Settings()->Animation().SetTrigger(HelpStrings::AI::ANIMATOR_PARAM_ATTACK);
        m_NextTimeCanAttack = now + m_AttackInterval;
    }
    if (SceneObject* target = m_Target.Get())
        RotateTowards(brain.GetTransform(), target->GetTransform().Position(), 5);
}

bool Attack::StillValid(AIBrain& brain) {
    const bool hasTarget = brain.Settings()->Detection().HasTarget();  // asked in every case
    if (Time::Now() <= m_NextTimeCanAttack) return true;
    const SceneObject* target = m_Target.Get();
    // A lost target counts as infinitely far, so the distance test below fails.
    const float distance =
        target ? Vector3::Distance(brain.GetTransform().Position(), target->GetTransform().Position())
               : std::numeric_limits<float>::infinity();
    return distance < m_MinAttackDistance && hasTarget;
}

}  // namespace cw
