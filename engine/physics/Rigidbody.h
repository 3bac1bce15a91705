#pragma once
// A rigid body: lets the physics world move its object. The body's shape is the first
// collider on the same object (add one; a body without a collider does nothing).
// Dynamic bodies are moved by gravity, forces and contacts, and move their scene object
// after every physics step; kinematic bodies follow their object's transform and push
// dynamic bodies out of the way. Settings may be changed at any time.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class btRigidBody;

namespace cw {

class Collider;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return m_mass; }
    /// Sets the mass in kilograms (values below 1e-4 are raised to it).
    void SetMass(float mass);
    bool IsKinematic() const { return m_kinematic; }
    /// Switches between kinematic (moved by its transform) and dynamic (moved by physics).
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    /// Linear drag: the share of velocity lost per second (0 = none).
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return m_freezeRotation; }
    /// Stops physics from turning the body.
    void SetFreezeRotation(bool freeze);

    /// Linear velocity in metres per second.
    Vector3 Velocity() const;
    /// Sets the linear velocity (ignored by kinematic bodies) and wakes the body.
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity in radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    /// Adds a force through the centre of mass (ignored by kinematic bodies).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Adds a torque (ignored by kinematic bodies).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to `position` at the next physics step (kinematic bodies sweep there,
    /// pushing what is in the way; dynamic ones are placed there).
    void MovePosition(const Vector3& position);
    /// Turns the body to `rotation` at the next physics step.
    void MoveRotation(const Quaternion& rotation);
    /// World position of the body (its object's position).
    Vector3 Position() const;

    /// Puts the body to sleep until something touches or wakes it.
    void Sleep();
    /// Wakes the body.
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Engine internals: the collider carrying the body and its Bullet body (may be null).
    Collider* BodyCollider() const;
    btRigidBody* BulletBody() const;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplySettings();  // pushes mass, drag, gravity and flags to the Bullet body
    void Rebuild();        // re-creates the collider's Bullet object as (or not as) a body

    Handle<Collider> m_collider;  // the collider whose Bullet object is this body
    bool m_dying = false;         // set in the destructor so the collider goes static
    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_kinematic = false;
    bool m_useGravity = true;
    bool m_freezeRotation = false;
    Vector3 m_pendingVelocity{};  // kept until a Bullet body exists
    Vector3 m_pendingAngular{};
    bool m_hasMoveTarget = false;
    Vector3 m_moveTarget{};
    bool m_hasRotationTarget = false;
    Quaternion m_rotationTarget{};
};

}  // namespace cw
