#pragma once
// Private to engine/physics (and engine/terrain, engine/navigation sources): the Bullet
// objects behind colliders and the world, and conversions between the engine's math types
// and Bullet's. Never include this from a public header.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Handle.h"

namespace cw {

class Collider;

namespace detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

/// The collider behind a Bullet object (null for objects that are not colliders).
inline Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
inline bool IsTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

/// The Bullet side of one collider.
struct ColliderBody {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when `rigid`
    bool rigid = false;
    Handle<Rigidbody> rigidbody;  // set when `rigid`
    bool active = false;          // takes part in trigger detection (has a body or a mover above)
    Vector3 position{};           // pose last synced with the transform
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    int layer = -1;
    size_t index = 0;         // place in the world's collider list
    uint64_t queryStamp = 0;  // de-duplicates overlap results
};

struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};
inline PairKey MakeKey(const Collider* x, const Collider* y) {
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

struct TriggerPair {
    Handle<Collider> a, b;
    uint64_t lastStep = 0;
};

}  // namespace detail

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<Collider*> colliders;
    std::vector<Collider*> activeColliders;
    bool activeDirty = true;
    uint32_t layerMasks[32];
    struct IgnoredPair {
        Handle<Collider> a, b;
    };
    std::vector<IgnoredPair> ignoredPairs;
    std::unordered_map<detail::PairKey, detail::TriggerPair, detail::PairKeyHash> triggerPairs;
    uint64_t stepIndex = 0;
    uint64_t lastSyncedChange = ~uint64_t(0);
    uint64_t queryStamp = 0;
    uint64_t obstacleVersion = 1;

    Impl() {
        for (auto& m : layerMasks) m = 0xFFFFFFFFu;
        world.setGravity(btVector3(0, -9.81f, 0));
    }
};

/// Collision group and mask of an object on `layer` in `world`.
inline int GroupOfLayer(int layer) {
    return static_cast<int>(1u << (layer & 31));
}

}  // namespace cw
