#pragma once
// The physics world of one engine, on Bullet: add it with engine.AddSystem<PhysicsWorld>().
// Colliders join it while they are enabled; each physics step it syncs moved colliders,
// steps the simulation, moves the scene objects of dynamic bodies and delivers trigger
// enter/stay/exit calls. Queries see the world as the transforms are now: colliders whose
// objects moved since the last sync are synced before a query runs. Colliders hear of their
// own transform's changes (Transform::Watcher), so a sync reads only the ones that moved.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerRule.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Layers.h"

namespace cw {

class Collider;

class PhysicsWorld : public EngineSystem {
public:
    struct Impl;

    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The physics world of the current engine, or null when it has none.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    /// Gravity acceleration (default (0, -9.81, 0)).
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    /// Whether objects on layers a and b collide (all pairs do by default; symmetric).
    bool GetLayerCollision(int a, int b) const;
    void SetLayerCollision(int a, int b, bool collide);
    /// The layers that objects on `layer` collide with.
    uint32_t LayerCollisionMask(int layer) const;

    /// Stops (or restarts) collisions between two colliders; queries are unaffected.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    /// True when collisions between the two are being ignored.
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

    // --- queries (see Physics.h for the contracts) ---
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, TriggerRule triggers);
    void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                    float maxDistance, uint32_t layerMask, TriggerRule triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, uint32_t layerMask, TriggerRule triggers);
    void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                       uint32_t layerMask, TriggerRule triggers);
    void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                    std::vector<Collider*>& results, uint32_t layerMask, TriggerRule triggers);
    bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask, TriggerRule triggers);

    /// Brings every collider up to date with its transform now.
    void SyncTransforms();
    /// Syncs the colliders whose transforms changed since the last sync (and only those).
    void SyncIfMoved();
    /// Colliders looked at by syncs so far (what a sync costs, for tests and benchmarks).
    uint64_t SyncedColliderCount() const;
    /// Colliders whose part in trigger detection (a body or a mover on them or above) was
    /// worked out so far: new ones, ones put under another parent or tree, those at and below
    /// a body that came or went or a mover that came, the active ones when a mover went (for
    /// tests).
    uint64_t ActiveCheckCount() const;
    /// Pairs of colliders whose contacts the simulation works out at each step: those where
    /// a dynamic body's box touches another collider's.
    size_t ContactPairCount() const;
    /// Number of colliders in the world.
    size_t ColliderCount() const;
    /// Every collider in the world (in no particular order).
    const std::vector<Collider*>& Colliders() const;
    /// Bumped whenever a navigation obstacle joins, leaves or changes.
    uint64_t ObstacleVersion() const;
    void NoteObstacleChanged();

    /// A collider that was a navigation obstacle and whose transform, shape or standing may
    /// have changed. `left`: it stopped being an obstacle of this world (it may be gone: the
    /// address is then only for comparing). Otherwise it is in the world now, as it is.
    struct ObstacleChange {
        Collider* collider;
        bool left;
    };
    /// Moves the obstacle changes noted since the last call into `out` (in the order they
    /// happened). Noting starts with the first call. False when the list grew too long and
    /// was dropped: then anything may have changed.
    bool TakeObstacleChanges(std::vector<ObstacleChange>& out);

    /// Engine internals (Bullet objects live here).
    Impl& GetImpl() { return *m_impl; }

    // --- used by colliders and rigid bodies ---
    void Add(Collider& c);
    void Remove(Collider& c, bool deliverExits);
    void Rebuild(Collider& c);
    /// Every collider's part in trigger detection is worked out again before the next test.
    void MarkActiveSetDirty();
    /// A body came or went on `top`: its colliders and those below it are looked at again.
    void MarkActiveSetDirty(SceneObject& top);

private:
    void UpdateTriggers();

    std::unique_ptr<Impl> m_impl;
};

}  // namespace cw
