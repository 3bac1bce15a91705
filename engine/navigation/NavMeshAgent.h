#pragma once
// An agent that walks the navigation mesh towards a destination, avoiding other agents.
// The simulated position (NextPosition) moves every frame; with UpdatePosition the object
// follows it, with UpdateRotation the object turns to face where it walks.

#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace cw {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    /// Walks to the mesh point nearest `target`; false when no such point is near (nothing changes).
    /// Asking for the same point again changes nothing; moving a known destination by up to
    /// a metre keeps the path known (the distance left grows by the move until it is measured).
    bool SetDestination(const Vector3& target);
    /// The destination asked for last (the mesh point chosen for it).
    const Vector3& Destination() const { return m_destination; }
    /// Forgets the destination; the agent slows to a stop.
    void ResetPath();
    /// Path length left to the destination: 0 without one, infinity while the path is being
    /// worked out (so "arrived" tests stay false until it is known).
    float RemainingDistance() const;
    /// The corners the agent walks through next (a few at most, nearest first), then the
    /// destination; empty without a known path.
    std::vector<Vector3> PathCorners() const;
    /// True once a path to the destination is known.
    bool HasPath() const;
    /// True while the path is being worked out.
    bool PathPending() const;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return m_acceleration; }
    void SetAcceleration(float acceleration);
    /// Turning speed in degrees per second (when UpdateRotation is on).
    float AngularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = degreesPerSecond; }
    float StoppingDistance() const { return m_stoppingDistance; }
    /// The agent stops this far from its destination.
    void SetStoppingDistance(float distance);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);

    /// Current velocity of the simulated agent.
    Vector3 Velocity() const;
    /// Velocity the agent wants (towards its next corner).
    Vector3 DesiredVelocity() const;
    /// The simulated position.
    Vector3 NextPosition() const;
    /// Moves the simulated position towards `position`, staying on the mesh.
    void SetNextPosition(const Vector3& position);

    bool UpdatePosition() const { return m_updatePosition; }
    /// Whether the agent moves its object.
    void SetUpdatePosition(bool on) { m_updatePosition = on; }
    bool UpdateRotation() const { return m_updateRotation; }
    /// Whether the agent turns its object.
    void SetUpdateRotation(bool on) { m_updateRotation = on; }
    bool IsStopped() const { return m_stopped; }
    /// Holds the agent in place (keeping its destination) or lets it go on.
    void SetIsStopped(bool stopped);
    /// Puts the agent at the mesh point nearest `position` (and its object there); false when off the mesh.
    bool Warp(const Vector3& position);
    /// True while the agent stands on the mesh.
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    void PushParameters();
    void RequestTarget();

    NavigationSystem* m_system = nullptr;
    int m_index = -1;  // crowd slot, -1 when not in the crowd
    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_stoppingDistance = 0.0f;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    bool m_updatePosition = true;
    bool m_updateRotation = true;
    bool m_stopped = false;
    bool m_hasDestination = false;
    bool m_targetSent = false;  // the crowd has been told about the destination
    bool m_arrived = false;
    bool m_retargeting = false;  // a known destination moved a little; its new path is on the way
    Vector3 m_destination{};
    float m_remaining = 0;
};

}  // namespace cw
