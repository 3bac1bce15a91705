#pragma once
// Drives a creature's navigation agent and its walk/run animation: a destination with a
// speed and a movement state, an arrival test, and a pull that keeps the simulated agent
// from running away from the body.

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Handle.h"
#include "game/core/ET.h"

namespace cw {

class AIBrain;
class Transform;

class EntityMovement {
public:
    // Authored agent speeds.
    float m_WalkSpeed = 0;
    float m_RunSpeed = 0;

    /// Keeps the brain and the navigation agent of its object.
    void Initialize(AIBrain& brain);
    /// Pulls the simulated agent back towards the body when it got further than its radius.
    void Update(Transform& transform);
    /// Sets the destination; runs when `fast` (if the animator has "Run"), else walks (if it has "Walk").
    void MoveTo(const Vector3& position, bool fast);
    /// Agent speed, the animation bool and the movement state in one step.
    void ChangeMovementState(float speed, std::string_view animationParameter, bool value,
                             ET::AIMovementState state);
    /// True when the path left is within the stopping distance; with `stop` the walk or run
    /// animation ends and the state becomes idle.
    bool ReachedDestination(bool stop);

    const Vector3& CurrentDestination() const { return m_CurrentDestination; }
    ET::AIMovementState MovementState() const { return m_MovementState; }
    NavMeshAgent* Agent() const { return m_Agent.Get(); }

private:
    Vector3 m_CurrentDestination;
    ET::AIMovementState m_MovementState = ET::AIMovementState::Idle;
    AIBrain* m_Brain = nullptr;
    Handle<NavMeshAgent> m_Agent;
};

}  // namespace cw
