/*
 * Free functions that forward queries and settings to the current physics world, which is looked
 * up again on each call and never kept here. Without a world, queries report no hit, no overlap or
 * zero gravity, and setters do nothing. Callers therefore need no check of their own, but they
 * can't tell a missing world from an empty result.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace cw::Physics {

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, TriggerRule triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The && stops at a null world, in which case `hit` keeps whatever the caller had in it.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
             TriggerRule triggers) {
    RaycastHit hit;
    // Passing `hit` as third argument selects the overload above, so both forms give the same
    // answer; the hit details are dropped.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   uint32_t layerMask, TriggerRule triggers) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance, uint32_t layerMask, TriggerRule triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                     TriggerRule triggers) {
    std::vector<Collider*> out;
    // Shares the lookup and the no-world case with the variant below, at the price of a new vector
    // per call.
    OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
    return out;
}

void OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                           uint32_t layerMask, TriggerRule triggers) {
    // Cleared before the world is looked up, so old results never survive a call, even without a
    // world. clear() keeps the vector's capacity, which lets a caller that reuses one vector avoid
    // repeated allocation.
    results.clear();
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->OverlapSphere(center, radius, results, layerMask, triggers);
}

std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                  const Quaternion& rotation, uint32_t layerMask, TriggerRule triggers) {
    std::vector<Collider*> out;
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->OverlapBox(center, halfExtents, rotation, out, layerMask, triggers);
    return out;
}

bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask, TriggerRule triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->CheckSphere(center, radius, layerMask, triggers);
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Nothing is stored here: a request made while there is no world is lost and has to be
    // repeated once one exists.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreCollision(a, b, ignore);
}

bool GetIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->IsCollisionIgnored(a, b);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores whether two layers do collide, the opposite of `ignore`, hence the negation
    // here and in the getter below: ignore = true becomes SetLayerCollision(a, b, false).
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetLayerCollision(layerA, layerB, !ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world this returns false, meaning not ignored, rather than the negation of a
    // missing answer.
    return w && !w->GetLayerCollision(layerA, layerB);
}

Vector3 Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Gravity() : Vector3{};
}

void SetGravity(const Vector3& gravity) {
    // As with the ignore settings, a value set without a world is dropped, and Gravity() goes on
    // returning zero.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

}  // namespace cw::Physics
