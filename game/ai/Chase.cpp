/*
 * Runs the creature after one tracked target, slowing it in time to stop. CanActivate chooses the
 * target and shares it through LastChasedTarget, which Attack and the hit in AISettings read
 * later; it has to come before Activate, which sets off towards that target. OnUpdate then renews
 * the destination and picks between running and turning on the spot, while StillValid and IsDone
 * judge when to end.
 */
#include "game/ai/Chase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Time.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"
#include "game/ai/ScriptUtilities.h"

namespace cw {

void Chase::OnStart(AIBrain& brain) {
    m_Priority = 1;
    m_IsInterruptable = false;
    m_RepeatType = ET::ActionRepeatType::Single;
    // EntityDetection::Update writes this fact after each look; the effect below is what Attack
    // needs.
    m_Preconditions.Add(std::string(HelpStrings::AI::IS_PLAYER_IN_SIGHT), true);
    m_Effects.Add(std::string(HelpStrings::AI::CAN_ATTACK_PLAYER), true);
    ResetValues();
}

bool Chase::CanActivate(AIBrain& brain) {
    EntityDetection& detection = brain.Settings()->Detection();
    if (!detection.HasTarget()) return false;
    Transform* target = detection.GetRandomTarget();
    // The pick can be null if the target was destroyed since the last look; Activate and OnUpdate
    // then do nothing.
    m_Target = target ? &target->GameObject() : nullptr;
    detection.LastChasedTarget = m_Target;
    return true;
}

void Chase::Activate(AIBrain& brain) {
    SceneObject* target = m_Target.Get();
    if (!target) return;
    AISettings& settings = *brain.Settings();
    const Vector3 targetPosition = target->GetTransform().Position();
    settings.Movement().MoveTo(targetPosition, true);
    if (Vector3::Distance(brain.GetTransform().Position(), targetPosition) > kInitialScreamDistance)
        m_InitialScreamAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, settings.AudioSource(), 1);
}

void Chase::OnUpdate(AIBrain& brain) {
    SceneObject* target = m_Target.Get();
    if (!target) return;
    AISettings& settings = *brain.Settings();
    const Vector3 targetPosition = target->GetTransform().Position();
    settings.Movement().MoveTo(targetPosition, true);
    NavMeshAgent* agent = settings.Movement().Agent();
    if (!agent) return;
    // Brake in time: at a run a creature needs speed² / (2 × acceleration) to stop, more than
    // its stopping distance leaves, and would end inside its target (the more so the longer
    // the frames).
    Vector3 toTarget = targetPosition - agent->GetTransform().Position();
    toTarget.y = 0;
    // At a level distance of 3.5, with a stopping distance of 1.5 and an acceleration of 8, room
    // is 2 and the cap √32, about 5.7: a speed of 6 is lowered, one of 5 kept. Within the stopping
    // distance the cap is 0.
    const float room = std::max(toTarget.Magnitude() - agent->StoppingDistance(), 0.0f);
    const float braking = std::sqrt(2 * agent->Acceleration() * room);
    if (braking < agent->Speed()) agent->SetSpeed(braking);
    // The value is squared, so this means slower than 0.1. The agent's own turning is switched off
    // before RotateTowards, or the two would compete.
    if (agent->Velocity().SqrMagnitude() < 0.01f) {
        settings.Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_RUN, false);
        agent->SetUpdateRotation(false);
        RotateTowards(agent->GetTransform(), targetPosition, 5);
    } else {
        agent->SetUpdateRotation(true);
        settings.Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_RUN, true);
        const float now = Time::Now();
        if (now > m_NextScreamTime) {
            m_ScreamingAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, settings.AudioSource(), 1);
            m_NextScreamTime = now + Random::Range(m_ScreamInterval.x, m_ScreamInterval.y);
        }
    }
}

bool Chase::StillValid(AIBrain& brain) {
    AISettings& settings = *brain.Settings();
    if (settings.Detection().HasTarget()) return true;
    // OnUpdate may have left the run parameter on and the agent's turning off, so both are put
    // back before giving up.
    settings.Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_RUN, false);
    if (NavMeshAgent* agent = settings.Movement().Agent()) agent->SetUpdateRotation(true);
    return false;
}

bool Chase::IsDone(AIBrain& brain) {
    AISettings& settings = *brain.Settings();
    if (!settings.Movement().ReachedDestination(true)) return false;
    SceneObject* target = m_Target.Get();
    NavMeshAgent* agent = settings.Movement().Agent();
    if (!target || !agent) return false;
    const float stopping = agent->StoppingDistance();
    // The target may have moved since the path was set, so its present distance is tested too,
    // squared on both sides to save a root.
    return (brain.GetTransform().Position() - target->GetTransform().Position()).SqrMagnitude() <
           stopping * stopping;
}

}  // namespace cw
