/*
 * Drives a Bullet body that belongs to a collider, not to the component itself. m_collider links
 * the two: BulletBody() goes through it, and while it yields null, setters keep their values in
 * fields and velocities go to the pending fields. ApplySettings() copies the stored settings to
 * the Bullet body, while a change of kind (enabled, kinematic) has the physics world rebuild the
 * collider. Forces and velocity changes act on the Bullet body directly and wake it; move targets
 * are only recorded.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

using detail::FromBt;
using detail::ToBt;

namespace {

// Bullet damps by (1 - d)^dt; drag here means "share of velocity lost per second" at the
// physics step, so convert at the current step length.
float ToBulletDamping(float drag) {
    const float dt = Time::FixedDelta() > 0 ? Time::FixedDelta() : 0.02f;
    // With a step of 0.02 and drag 0.05, keep is 0.999 and the result is 1 - 0.999^50, about
    // 0.049; Bullet's (1 - 0.049)^0.02 then gives 0.999 per step again. Drag of 50 or more at that
    // step clamps keep to 0, which stops the body within one step.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

Rigidbody::~Rigidbody() {
    m_dying = true;
    if (Collider* c = m_collider.Get()) {
        // Cleared before the rebuild, so BulletBody() no longer reaches the object being replaced.
        m_collider.Reset();
        if (c->m_world) c->m_world->Rebuild(*c);
    }
}

// A collider already linked wins over the search. Character controllers are passed over, so they
// never become the body's shape through it.
Collider* Rigidbody::BodyCollider() const {
    if (Collider* c = m_collider.Get()) return c;
    for (Collider* c : GameObject().GetComponents<Collider>())
        if (c->IsActiveAndEnabled() && !dynamic_cast<CharacterController*>(c)) return c;
    return nullptr;
}

// The rigid flag guards the downcast: a collider's Bullet object need not be a btRigidBody.
btRigidBody* Rigidbody::BulletBody() const {
    Collider* c = m_collider.Get();
    return c && c->m_body && c->m_body->rigid ? static_cast<btRigidBody*>(c->m_body->object.get()) : nullptr;
}

void Rigidbody::Rebuild() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->MarkActiveSetDirty(GameObject());
    Collider* c = m_collider.Get();
    if (!c) c = BodyCollider();
    if (c && c->m_world) c->m_world->Rebuild(*c);
}

void Rigidbody::ApplySettings() {
    btRigidBody* b = BulletBody();
    if (!b) return;
    b->setDamping(ToBulletDamping(m_drag), ToBulletDamping(m_angularDrag));
    b->setAngularFactor(m_freezeRotation ? 0.0f : 1.0f);
    if (m_useGravity) {
        // Bullet overwrites a body's own gravity with the world's unless this flag is set, so it
        // must change together with the vector.
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (Collider* c = m_collider.Get(); c && c->m_world) b->setGravity(ToBt(c->m_world->Gravity()));
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    // Bullet treats mass 0 as static, and giving such a body a mass would clear its static flag.
    // Inertia depends on both shape and mass, so it is worked out again, then turned into world
    // axes by updateInertiaTensor().
    if (!b->isStaticOrKinematicObject()) {
        btVector3 inertia(0, 0, 0);
        b->getCollisionShape()->calculateLocalInertia(m_mass, inertia);
        b->setMassProps(m_mass, inertia);
        b->updateInertiaTensor();
    }
}

void Rigidbody::OnEnable() {
    Rebuild();
}

void Rigidbody::OnDisable() {
    // The collider is fetched before the handle is cleared, because the rebuild below still needs
    // it.
    Collider* c = m_collider.Get();
    m_collider.Reset();
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->MarkActiveSetDirty(GameObject());
    if (c && c->m_world) c->m_world->Rebuild(*c);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass above zero, which AddForce() divides by and Bullet would read as
    // static.
    m_mass = std::max(mass, 1e-4f);
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_kinematic == kinematic) return;
    m_kinematic = kinematic;
    // Drops stored velocities, so they can't resurface if the body later turns dynamic.
    if (kinematic) m_pendingVelocity = m_pendingAngular = Vector3{};
    if (m_collider) Rebuild();
}

void Rigidbody::SetUseGravity(bool use) {
    m_useGravity = use;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    m_drag = std::max(drag, 0.0f);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
    ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    ApplySettings();
}

Vector3 Rigidbody::Velocity() const {
    if (btRigidBody* b = BulletBody()) return FromBt(b->getLinearVelocity());
    return m_pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (m_kinematic) return;
    if (btRigidBody* b = BulletBody()) {
        b->setLinearVelocity(ToBt(velocity));
        // Setting a velocity doesn't wake a body in Bullet, and a sleeping one isn't moved.
        b->activate(true);
    } else {
        m_pendingVelocity = velocity;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* b = BulletBody()) return FromBt(b->getAngularVelocity());
    return m_pendingAngular;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (m_kinematic) return;
    if (btRigidBody* b = BulletBody()) {
        b->setAngularVelocity(ToBt(velocity));
        b->activate(true);
    } else {
        m_pendingAngular = velocity;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_kinematic) return;
    btRigidBody* b = BulletBody();
    if (!b) {
        // Instant changes are kept for when the body exists; continuous ones need a step.
        if (mode == ForceMode::Impulse) m_pendingVelocity += force / m_mass;
        // The mass counts at the time of the call: an impulse of 10 on mass 2 stores a velocity of
        // 5, even if the mass changes later.
        if (mode == ForceMode::VelocityChange) m_pendingVelocity += force;
        return;
    }
    if (b->isStaticOrKinematicObject()) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division: acceleration 3 on mass 2 becomes
            // force 6, which speeds the body up by 3 again. VelocityChange does the same with an
            // impulse.
            b->applyCentralForce(f * m_mass);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * m_mass);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (m_kinematic) return;
    btRigidBody* b = BulletBody();
    if (!b) {
        // Without a body there is no centre of mass to measure from, so the turning part is lost.
        AddForce(force, mode);
        return;
    }
    if (b->isStaticOrKinematicObject()) return;
    const btVector3 f = ToBt(force);
    // Bullet takes the offset from the centre of mass in world axes, not the world point itself.
    const btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * m_mass, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * m_mass, rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_kinematic) return;
    btRigidBody* b = BulletBody();
    if (!b || b->isStaticOrKinematicObject()) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the world inertia, the turning counterpart of
            // the mass factor in AddForce().
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t);
            break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // The flag is needed because any position, the origin included, is a valid target. A later
    // call replaces an earlier one.
    m_hasMoveTarget = true;
    m_moveTarget = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    m_hasRotationTarget = true;
    m_rotationTarget = rotation;
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = BulletBody(); b && !b->isStaticOrKinematicObject()) {
        // Velocities are cleared first, so the body doesn't resume its old motion when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BulletBody()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BulletBody();
    // A missing, static or kinematic body counts as not sleeping.
    return b && !b->isStaticOrKinematicObject() && !b->isActive();
}

}  // namespace cw
