/*
 * Keeps a collider and the physics world in step. Enabling adds it to the current world, disabling
 * or destroying takes it out, and a changed trigger flag, friction or shape makes the world
 * rebuild its Bullet object. Outside a world m_world is null and the setters just store the value,
 * which Add reads later.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace cw {

Collider::Collider() = default;

Collider::~Collider() {
    // No trigger exits from a destructor, where the derived part of the object is already gone;
    // OnDisable is the path that delivers them.
    if (m_world) m_world->Remove(*this, false);
}

void Collider::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    if (m_world) m_world->Rebuild(*this);
}

void Collider::SetFriction(float friction) {
    friction = friction < 0 ? 0 : friction;
    if (m_friction == friction) return;
    m_friction = friction;
    if (m_world) m_world->Rebuild(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GameObject().GetComponent<Rigidbody>();
}

Bounds Collider::GetBounds() const {
    if (!m_world || !m_body) return Bounds{GetTransform().Position(), {}};
    // Pending moves are applied first, or the box would be the one at the old pose.
    m_world->SyncIfMoved();
    btVector3 lo, hi;
    m_body->shape->getAabb(m_body->object->getWorldTransform(), lo, hi);
    return Bounds::FromMinMax(detail::FromBt(lo), detail::FromBt(hi));
}

void Collider::SetNavigationObstacle(bool obstacle) {
    if (m_navigationObstacle == obstacle) return;
    m_navigationObstacle = obstacle;
    if (m_world) {
        m_world->NoteObstacleChanged();
        // Clearing the flag is noted as an obstacle that left, although the collider itself stays
        // in the world.
        m_world->GetImpl().NoteObstacle(*this, !obstacle);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->Add(*this);
        return;
    }
    // Once per engine: a level full of colliders would otherwise say it a hundred times.
    if (GameObject().GetScene().GetEngine().NoteOnce("collider without physics"))
        Log::Error(kNoPhysicsWorldError, Name());
}

void Collider::OnDisable() {
    if (m_world) m_world->Remove(*this, true);
}

void Collider::ShapeChanged() {
    if (m_world)
        m_world->Rebuild(*this);
    else if (IsActiveAndEnabled())  // an empty shape kept it out of the world until now
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

}  // namespace cw
