/*
 * Keeps a navigation agent and the animator's walk and run bools in step. MoveTo sets the
 * destination and then picks speed, animation and state together, and ReachedDestination ends the
 * animation and state on arrival. Update works apart from these and only limits how far the agent
 * drifts from the body. Steps that need a missing agent or missing settings are skipped.
 */
#include "game/ai/EntityMovement.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"

namespace cw {

void EntityMovement::Initialize(AIBrain& brain) {
    m_Brain = &brain;
    m_Agent = brain.GameObject().GetComponent<NavMeshAgent>();
}

void EntityMovement::Update(Transform& transform) {
    NavMeshAgent* agent = m_Agent.Get();
    if (!agent) return;
    const Vector3 gap = agent->NextPosition() - transform.Position();
    // Closes a tenth of the gap per call instead of snapping: with a radius of 0.5 and a gap of 2,
    // the agent is placed 1.8 from the body.
    if (gap.Magnitude() > agent->Radius()) agent->SetNextPosition(transform.Position() + 0.9f * gap);
}

void EntityMovement::MoveTo(const Vector3& position, bool fast) {
    if (NavMeshAgent* agent = m_Agent.Get()) agent->SetDestination(position);
    // Recorded even without an agent; Patrol compares against it to decide whether a new MoveTo is
    // needed.
    m_CurrentDestination = position;
    AISettings* settings = m_Brain ? m_Brain->Settings() : nullptr;
    if (!settings) return;
    EntityAnimation& animation = settings->Animation();
    // A fast move without a "Run" parameter falls back to walking. With neither parameter the
    // destination is set, but speed and state stay as they were.
    if (fast && animation.ParameterExists(HelpStrings::AI::ANIMATOR_PARAM_RUN))
        ChangeMovementState(m_RunSpeed, HelpStrings::AI::ANIMATOR_PARAM_RUN, true,
                            ET::AIMovementState::Running);
    else if (animation.ParameterExists(HelpStrings::AI::ANIMATOR_PARAM_WALK))
        ChangeMovementState(m_WalkSpeed, HelpStrings::AI::ANIMATOR_PARAM_WALK, true,
                            ET::AIMovementState::Walking);
}

void EntityMovement::ChangeMovementState(float speed, std::string_view animationParameter, bool value,
                                         ET::AIMovementState state) {
    if (NavMeshAgent* agent = m_Agent.Get()) agent->SetSpeed(speed);
    if (AISettings* settings = m_Brain ? m_Brain->Settings() : nullptr)
        settings->Animation().ToggleBool(animationParameter, value);
    m_MovementState = state;
}

bool EntityMovement::ReachedDestination(bool stop) {
    NavMeshAgent* agent = m_Agent.Get();
    // Without an agent the destination never counts as reached.
    const bool reached = agent && agent->RemainingDistance() <= agent->StoppingDistance();
    if (reached && stop) {
        // The state tells which bool to clear, so it has to be read before it is set to idle.
        if (AISettings* settings = m_Brain ? m_Brain->Settings() : nullptr)
            settings->Animation().ToggleBool(m_MovementState == ET::AIMovementState::Running
                                                 ? HelpStrings::AI::ANIMATOR_PARAM_RUN
                                                 : HelpStrings::AI::ANIMATOR_PARAM_WALK,
                                             false);
        m_MovementState = ET::AIMovementState::Idle;
    }
    return reached;
}

}  // namespace cw
