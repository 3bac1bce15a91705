/*
 * Runs ray casts, sweeps and overlap tests against a Bullet world and turns the results into
 * RaycastHit records or collider lists. The casts first pass through PrepareCast(), which rejects
 * unusable input and fixes the length that later converts Bullet's 0 to 1 hit fraction into a
 * distance. Bullet then calls back into one of the callback structs, whose needsCollision() leaves
 * the choice of objects to QueryFilter::Accepts(). The callbacks hold pointers to the filter, so
 * it must outlive the call.
 */
#include "engine/physics/detail/Queries.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace cw::detail {
namespace {

// Normalised direction and usable length; false when the cast cannot find anything.
bool PrepareCast(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0) return false;
    // An infinite maxDistance is cut to the limit here, which keeps the end point of the cast
    // finite.
    length = std::min(maxDistance, Physics::kMaxCastDistance);
    return length > 0;  // also false for NaN
}

int TriangleOf(const btCollisionWorld::LocalShapeInfo* info, const btCollisionObject* o) {
    // Bullet also fills this info for compound shapes, with a child index; the concave test keeps
    // that from passing as a triangle.
    if (!info || !o->getCollisionShape()->isConcave()) return -1;
    return info->m_triangleIndex;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    const QueryFilter* filter;
    int triangle = -1;
    ClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(&f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet reports only hits no farther than the closest so far, so overwriting keeps the
        // triangle matched to the object and normal the base class stores.
        triangle = TriangleOf(r.m_localShapeInfo, r.m_collisionObject);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Collects one entry per object. The closest fraction is returned unchanged, so Bullet never
// shortens the ray and objects behind the first hit are still reported.
struct AllRays : btCollisionWorld::RayResultCallback {
    struct Entry {
        const btCollisionObject* object;
        float fraction;
        btVector3 normal;
        int triangle;
    };
    const QueryFilter* filter;
    std::vector<Entry> entries;
    explicit AllRays(const QueryFilter& f) : filter(&f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;  // marks the callback as having hits
        // Some shapes report the normal in the object's local space; it is rotated to world space
        // before being stored.
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const int tri = TriangleOf(r.m_localShapeInfo, r.m_collisionObject);
        for (Entry& e : entries)
            if (e.object == r.m_collisionObject) {
                // A mesh can report several triangles along one ray. If they arrive at fractions
                // 0.6 and 0.4, the entry ends up with 0.4 and that triangle.
                if (r.m_hitFraction < e.fraction) e = {r.m_collisionObject, r.m_hitFraction, n, tri};
                return m_closestHitFraction;
            }
        entries.push_back({r.m_collisionObject, r.m_hitFraction, n, tri});
        return m_closestHitFraction;  // keep going: every object counts
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    const QueryFilter* filter;
    int triangle = -1;
    ClosestSweep(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestConvexResultCallback(from, to), filter(&f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        triangle = TriangleOf(r.m_localShapeInfo, r.m_hitCollisionObject);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const QueryFilter* filter;
    const btCollisionObject* probe;
    std::vector<Collider*>* results;
    uint64_t stamp;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap: the shapes are near each other but not touching.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either of the two objects, so the collider is whichever one
        // is not the probe.
        const btCollisionObject* o =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = ColliderOf(o);
        // One collider can produce many contact points; the stamp lets the first through and drops
        // the rest. Each query therefore needs a fresh stamp, and not 0, which is the value new
        // bodies start with.
        if (!c || !c->Body() || c->Body()->queryStamp == stamp) return 0;
        c->Body()->queryStamp = stamp;
        results->push_back(c);
        return 0;
    }
};

void FillHit(RaycastHit& hit, const btCollisionObject* o, const btVector3& point, const btVector3& normal,
             float distance, int triangle) {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal).Normalized();
    hit.distance = distance;
    hit.triangleIndex = triangle;
    hit.collider = Handle<Collider>(ColliderOf(o));
}

}  // namespace

// Cheap identity tests come first, and the null check must precede the layer test, which
// dereferences the collider. Layer 3, for example, is seen only if bit 0x8 of layerMask is set;
// the & 31 keeps the shift in range.
bool QueryFilter::Accepts(const btCollisionObject* o) const {
    if (o == self) return false;
    Collider* c = ColliderOf(o);
    if (!c) return false;
    if (!(layerMask & (1u << (c->GameObject().Layer() & 31)))) return false;
    if (!includeTriggers && IsTriggerObject(o)) return false;
    // Asks Bullet whether `self` has been told to ignore this object, so a mover passes through
    // colliders it is set to ignore.
    if (self && !self->checkCollideWith(o)) return false;
    return true;
}

bool RayClosest(btCollisionWorld& world, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                float maxDistance, const QueryFilter& filter) {
    Vector3 dir;
    float length;
    if (!PrepareCast(direction, maxDistance, dir, length)) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb(from, to, filter);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    // With a length of 40, a fraction of 0.25 gives a distance of 10. On a miss, `hit` is left
    // untouched.
    FillHit(hit, cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
            cb.m_closestHitFraction * length, cb.triangle);
    return true;
}

void RayAll(btCollisionWorld& world, const Vector3& origin, const Vector3& direction,
            std::vector<RaycastHit>& hits, float maxDistance, const QueryFilter& filter) {
    // Cleared before the input is checked, so a rejected cast leaves an empty list rather than old
    // hits.
    hits.clear();
    Vector3 dir;
    float length;
    if (!PrepareCast(direction, maxDistance, dir, length)) return;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    AllRays cb(filter);
    world.rayTest(from, to, cb);
    // Bullet visits objects in broadphase order, not by distance.
    std::sort(cb.entries.begin(), cb.entries.end(),
              [](const AllRays::Entry& a, const AllRays::Entry& b) { return a.fraction < b.fraction; });
    hits.reserve(cb.entries.size());
    for (const AllRays::Entry& e : cb.entries) {
        RaycastHit h;
        FillHit(h, e.object, from.lerp(to, e.fraction), e.normal, e.fraction * length, e.triangle);
        hits.push_back(h);
    }
}

bool SweepClosest(btCollisionWorld& world, const btConvexShape& shape, const Vector3& origin,
                  const Quaternion& rotation, const Vector3& direction, RaycastHit& hit, float maxDistance,
                  const QueryFilter& filter) {
    Vector3 dir;
    float length;
    if (!PrepareCast(direction, maxDistance, dir, length)) return false;
    const btQuaternion q = ToBt(rotation);
    // Both poses share one rotation, so the shape slides without turning.
    const btTransform from(q, ToBt(origin)), to(q, ToBt(origin + dir * length));
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), filter);
    world.convexSweepTest(&shape, from, to, cb);
    if (!cb.hasHit()) return false;
    // The distance is how far the shape's origin travels, not how far away the contact point is: a
    // sphere of radius 1 swept at a wall 5 away reports about 4, with the point on the wall.
    FillHit(hit, cb.m_hitCollisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
            cb.m_closestHitFraction * length, cb.triangle);
    return true;
}

// Appends to `results` without clearing it.
void Overlap(btCollisionWorld& world, const btCollisionShape& shape, const Vector3& center,
             const Quaternion& rotation, std::vector<Collider*>& results, uint64_t stamp,
             const QueryFilter& filter) {
    // A temporary object that is never added to the world, so it cannot find itself or disturb the
    // simulation. The const_cast is there because Bullet takes a non-const shape pointer.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
    OverlapCallback cb;
    cb.filter = &filter;
    cb.probe = &probe;
    cb.results = &results;
    cb.stamp = stamp;
    world.contactTest(&probe, cb);
}

}  // namespace cw::detail
