#pragma once
// The capsule character mover: an upright capsule that moves by sweeping (move and slide).
// It stops at solid colliders, slides along walls, walks up slopes up to the slope limit,
// steps onto ledges up to the step offset, keeps `skin width` of air between itself and
// what it touches, and reports which of its sides touched something. It passes through
// trigger volumes (and sets them off), never pushes rigid bodies by itself, and reports
// every collider it touched during a move through Component::OnControllerColliderHit on
// the components of its object. The capsule's bottom sits at centre.y - height / 2.

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/scene/Handle.h"

namespace cw {

class CharacterController : public Collider {
public:
    /// Moves by `motion` (world metres), sliding along what it meets; returns the sides touched.
    CollisionFlags Move(const Vector3& motion);
    /// True when the last move touched walkable ground below.
    bool IsGrounded() const { return m_grounded; }
    /// The sides touched during the last move.
    CollisionFlags Flags() const { return m_flags; }
    /// Velocity of the last move: the distance actually moved over the frame time.
    const Vector3& Velocity() const { return m_velocity; }

    float Height() const { return m_height; }
    /// Total height including the caps (never less than twice the radius).
    void SetHeight(float height);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    const Vector3& Center() const { return m_center; }
    /// Capsule centre relative to the object (turns with the object; the capsule stays upright).
    void SetCenter(const Vector3& center);
    float SlopeLimit() const { return m_slopeLimit; }
    /// Steepest walkable slope in degrees.
    void SetSlopeLimit(float degrees);
    float StepOffset() const { return m_stepOffset; }
    /// Highest ledge the mover steps onto while walking on the ground.
    void SetStepOffset(float height);
    float SkinWidth() const { return m_skinWidth; }
    /// Gap kept between the capsule and what it touches.
    void SetSkinWidth(float width);
    float MinMoveDistance() const { return m_minMoveDistance; }
    /// Moves shorter than this are skipped.
    void SetMinMoveDistance(float distance);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;
    Vector3 ShapeCenter() const override { return m_center; }
    bool FollowsRotation() const override { return false; }

private:
    struct Contact {
        Handle<Collider> collider;
        Vector3 point, normal, direction;
        float length = 0;
    };
    struct Pass;

    void Deliver(const std::vector<Contact>& contacts);

    float m_height = 2.0f;
    float m_radius = 0.5f;
    Vector3 m_center{0, 0, 0};
    float m_slopeLimit = 45.0f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.01f;
    float m_minMoveDistance = 0.0f;
    bool m_grounded = false;
    CollisionFlags m_flags = CollisionFlags::None;
    Vector3 m_velocity{};
};

}  // namespace cw
