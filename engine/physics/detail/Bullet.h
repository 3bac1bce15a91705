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
#include "engine/scene/Transform.h"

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

/// Puts its collider on the world's list of colliders to sync when the transform changes.
struct ColliderWatch final : Transform::Watcher {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    void OnTransformChanged() override;
};

/// The Bullet side of one collider.
struct ColliderBody {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when `rigid`
    bool rigid = false;
    Handle<Rigidbody> rigidbody;            // set when `rigid`
    bool active = false;                    // takes part in trigger detection (has a body or a mover above)
    bool activeKnown = false;               // `active` worked out for the parent and root below
    const Transform* parentSeen = nullptr;  // the transform's parent and root when it was
    const Transform* rootSeen = nullptr;
    Vector3 position{};  // pose last synced with the transform
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    int layer = -1;
    size_t index = 0;         // place in the world's collider list
    size_t rigidIndex = 0;    // place in the world's list of rigid bodies (when `rigid`)
    size_t dirtyIndex = 0;    // place in the world's list of colliders to sync (when `dirty`)
    bool dirty = false;       // its transform changed since the last sync
    uint64_t notedIn = 0;     // journal generation in which it was last noted as a changed obstacle
    uint64_t queryStamp = 0;  // de-duplicates overlap results
    ColliderWatch watch;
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
    std::vector<Collider*> rigidColliders;
    std::vector<Collider*> dirty;    // transforms changed since the last sync
    std::vector<Collider*> syncing;  // the batch being synced (kept for its capacity)
    uint64_t syncedColliders = 0;
    std::vector<Collider*> activeColliders;
    bool activeDirty = true;       // the list is to be made again from the colliders' flags
    bool activeFlagsDirty = true;  // every collider's flag is to be worked out again
    bool activeRecheck = false;    // the flags of the active colliders are to be worked out again
    uint64_t activeChecks = 0;
    uint32_t layerMasks[32];
    // Ignored pairs, filed under each of the two colliders. Keyed by address: an entry counts
    // only while both handles still name living colliders (an address may be reused).
    struct IgnoredPair {
        Handle<Collider> self, other;
    };
    std::unordered_map<const Collider*, std::vector<IgnoredPair>> ignored;
    /// The living ignored pairs of `c` (dead entries dropped), or null when it has none.
    std::vector<IgnoredPair>* IgnoredOf(const Collider& c);
    std::unordered_map<detail::PairKey, detail::TriggerPair, detail::PairKeyHash> triggerPairs;
    uint64_t stepIndex = 0;
    uint64_t queryStamp = 0;
    uint64_t obstacleVersion = 1;
    // Obstacles that changed or left since the navigation last took them; kept only once
    // someone takes them, and given up (read as "everything may have changed") when too long.
    std::vector<ObstacleChange> obstacleJournal;
    uint64_t journalGeneration = 1;
    bool journalKept = false;
    bool journalOverflowed = false;

    void MarkDirty(Collider& c);
    void NoteObstacle(Collider& c, bool left);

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
