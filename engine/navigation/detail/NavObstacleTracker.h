#pragma once
// Private to engine/navigation: remembers where every navigation obstacle of the physics
// world was when the mesh last saw it, so that a change rebuilds only the tiles around the
// obstacle's old and new place. An obstacle counts as changed when it joins or leaves the
// world (enabled, disabled, destroyed, marked or unmarked, made a trigger), moves, turns,
// scales or changes shape. Records are keyed by address but only compared, never followed:
// an address reused by another collider just reads as a change at both places.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsWorld.h"

namespace cw {

class Collider;

class NavObstacleTracker {
public:
    /// Records the world's current obstacles as seen (after a whole build); null forgets all.
    void Reset(PhysicsWorld* world);
    /// Compares the world's obstacles with the records and appends the old and the new bounds
    /// of each one that changed to `changed`; the records then match the world. Only the
    /// obstacles the world noted as changed are looked at, so a still scene costs nothing
    /// however many obstacles it holds.
    void Update(PhysicsWorld* world, std::vector<Bounds>& changed);
    /// Obstacles looked at by Reset and Update so far (what tracking costs, for tests).
    uint64_t VisitCount() const { return m_visits; }
    /// The obstacles found by the last Reset or Update (valid until the world changes).
    const std::vector<Collider*>& Current() const { return m_current; }
    /// World bounds of a current obstacle, as recorded.
    const Bounds& BoundsOf(size_t index) const { return m_currentBounds[index]; }

private:
    // World matrix, bounds and box settings, compared bit for bit (-0 and +0 differ, which
    // only costs a needless tile rebuild).
    using Pose = std::array<float, 28>;
    struct Record {
        Pose pose{};
        uint64_t content = 0;  // hash of the triangle data of concave meshes
        Bounds bounds;
        size_t index = 0;  // place in m_current
        bool seen = false;
    };
    void Collect(PhysicsWorld* world);
    void CompareAll(PhysicsWorld* world, std::vector<Bounds>& changed);
    void Forget(const Collider* c, std::vector<Bounds>& changed);
    void Look(Collider& c, bool shapesMayHaveChanged, std::vector<Bounds>& changed);
    static Pose PoseOf(const Collider& c, const Bounds& b);
    static bool IsObstacle(const Collider& c);

    std::unordered_map<const Collider*, Record> m_records;
    std::vector<Collider*> m_current;
    std::vector<Bounds> m_currentBounds;
    std::vector<PhysicsWorld::ObstacleChange> m_changes;
    std::unordered_set<const Collider*> m_handled;
    PhysicsWorld* m_world = nullptr;
    uint64_t m_version = 0;
    uint64_t m_visits = 0;
    bool m_valid = false;
};

}  // namespace cw
