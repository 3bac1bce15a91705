#pragma once
// Moves the player's body with the engine's capsule mover: turns the hub's MovementInput
// into velocity with acceleration and damping, follows slopes, slides down steep ones,
// falls with gravity and a little air control, climbs ladders (trigger volumes tagged
// "Ladder"), and decides whether Run, Jump and Crouch may start or stop. Every frame it
// publishes IsGrounded and Velocity and keeps Walk and Run in step with the body.
//
// It also sends the hub's Land message, once per landing, with the downward speed the body
// had just before it touched ground (metres per second). Following the ground down a stair
// or a slope is no landing (the mover keeps its ground contact there), nor is touching down
// no faster than the anti-bump speed at which the body always presses on the ground.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/core/PlayerBehaviour.h"
#include "game/player/JumpedFrom.h"

namespace cw {

class CharacterController;
class Transform;

class CCDrivenController : public PlayerBehaviour {
public:
    static constexpr std::string_view kLadderTag = "Ladder";

    // Configured (speeds in m/s, heights in m, times in s, angles in degrees).
    float m_Acceleration = 5;
    float m_Damping = 8;
    float m_AirControl = 0.15f;
    float m_ForwardSpeed = 4;
    float m_SidewaysSpeed = 3.5f;
    float m_BackwardSpeed = 3;
    /// Speed factor by slope (slope angle divided by the mover's slope limit).
    AnimationCurve m_SlopeMultiplier = AnimationCurve::Linear(0, 1, 1, 1);
    float m_AntiBumpFactor = 1;
    bool m_EnableRunning = true;
    float m_RunSpeedMultiplier = 1.8f;
    bool m_EnableJumping = true;
    float m_JumpHeight = 1;
    float m_JumpSpeedFromLadder = 5;
    bool m_EnableCrouching = true;
    float m_CrouchSpeedMultiplier = 0.7f;
    float m_CrouchHeight = 1;
    float m_CrouchDuration = 0.3f;
    float m_SpeedOnLadder = 1;
    bool m_EnableSliding = true;
    float m_SlideLimit = 32;
    float m_SlidingSpeed = 15;
    float m_PushForce = 60;
    float m_Gravity = 20;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    bool TryStart_Run();
    bool TryStart_Jump();
    bool TryStart_Crouch();
    bool TryStop_Crouch();
    /// √(2 × gravity × height).
    float CalculateJumpSpeed(float height) const;
    /// True when a sphere of the mover's radius cast from the top of the body upwards (or
    /// from its feet downwards) over `maxDistance` hits a solid collider.
    bool CheckForObstacles(bool checkAbove, float maxDistance) const;
    bool CheckForObstacles(bool checkAbove, float maxDistance, RaycastHit& hit) const;

    /// Puts the body at `position` at rest (debug teleport; a move would sweep there).
    void Warp(const Vector3& position);

    const Vector3& CurrentVelocity() const { return m_CurrentVelocity; }
    const Vector3& DesiredVelocity() const { return m_DesiredVelocity; }
    const Vector3& SlideVelocity() const { return m_SlideVelocity; }
    float DesiredSpeed() const { return m_DesiredSpeed; }
    float UncrouchedHeight() const { return m_UncrouchedHeight; }
    CharacterController* Controller() const;

private:
    bool OnLadder() const;
    Transform* CurrentLadder() const;
    bool InventoryIsClosed() const;
    void CalculateDesiredVelocity();
    void UpdateMovement(float dt);
    void UpdateFalling(float dt);
    void UpdateLadderMovement(float dt);
    Routine C_SetHeight(float targetHeight);
    void On_SleepStarted();

    Handle<CharacterController> m_Controller;
    float m_DesiredSpeed = 0;
    Vector3 m_CurrentVelocity;
    Vector3 m_SlideVelocity;
    Vector3 m_DesiredVelocity;
    Vector3 m_LastSurfaceNormal;
    CollisionFlags m_LastCollisionFlags = CollisionFlags::None;
    float m_UncrouchedHeight = 2;
    bool m_PreviouslyGrounded = false;
    float m_LastTimeToggledCrouching = 0;
    JumpedFrom m_JumpedFrom = JumpedFrom::Ground;
    bool m_WasAirborne = false;  // a move ended off the ground since the last landing
};

}  // namespace cw
