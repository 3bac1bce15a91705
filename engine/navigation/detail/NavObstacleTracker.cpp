/*
 * Keeps a snapshot of the navigation obstacles in a physics world and turns differences from it
 * into a list of bounds whose surroundings need rebuilding. The first Update, like Reset, only
 * takes the snapshot and reports nothing. Later calls look at just the colliders the world noted,
 * or fall back to comparing everything when the world is another one or TakeObstacleChanges
 * returns false. The records, the obstacle list and the bounds list describe the same set: a
 * record's index is its slot in both lists, so whatever adds, removes or reorders entries must
 * update all three.
 */
#include "engine/navigation/detail/NavObstacleTracker.h"

#include <cstring>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace cw {
namespace {

// FNV-1a over raw bytes.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
};

// Only concave meshes are hashed, vertices first and then indices, because their triangles can
// change while matrix and bounds stay equal. Other colliders give 0, so for them a change has to
// show in the pose.
uint64_t ContentHash(const Collider& c) {
    auto* mesh = dynamic_cast<const MeshCollider*>(&c);
    if (!mesh || mesh->IsConvex()) return 0;
    Hasher h;
    h.Bytes(mesh->Vertices().data(), mesh->Vertices().size() * sizeof(Vector3));
    h.Bytes(mesh->Indices().data(), mesh->Indices().size() * sizeof(int));
    return h.h + 1;
}

}  // namespace

// Slots 16 to 21 take the bounds and 22 to 27 a box's centre and size. The array starts zeroed, so
// the last six floats of a collider that isn't a box compare equal every time.
NavObstacleTracker::Pose NavObstacleTracker::PoseOf(const Collider& c, const Bounds& b) {
    Pose p{};
    const Matrix4x4 m = c.GetTransform().LocalToWorldMatrix();
    std::memcpy(p.data(), m.m, sizeof m.m);
    auto put = [&p](size_t at, const Vector3& v) {
        p[at] = v.x;
        p[at + 1] = v.y;
        p[at + 2] = v.z;
    };
    put(16, b.center);
    put(19, b.extents);
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        put(22, box->Center());
        put(25, box->Size());
    }
    return p;
}

bool NavObstacleTracker::IsObstacle(const Collider& c) {
    return c.IsInWorld() && c.IsNavigationObstacle() && !c.IsTrigger();
}

void NavObstacleTracker::Collect(PhysicsWorld* world) {
    m_current.clear();
    m_currentBounds.clear();
    m_world = world;
    if (!world) return;
    // Bounds read poses through the world; sync once first so that no collider is rebuilt
    // (and the world's list reordered) while it is being walked.
    world->SyncIfMoved();
    for (Collider* c : world->Colliders())
        if (IsObstacle(*c)) m_current.push_back(c);
    // Runs over the same order as m_current, which keeps slot i of both lists on the same
    // collider.
    for (Collider* c : m_current) m_currentBounds.push_back(c->GetBounds());
    m_visits += world->Colliders().size();
    m_version = world->ObstacleVersion();
    // Everything is read now: what the world noted so far is covered.
    world->TakeObstacleChanges(m_changes);
}

void NavObstacleTracker::Reset(PhysicsWorld* world) {
    Collect(world);
    m_records.clear();
    for (size_t i = 0; i < m_current.size(); ++i) {
        const Collider& c = *m_current[i];
        m_records[&c] = Record{PoseOf(c, m_currentBounds[i]), ContentHash(c), m_currentBounds[i], i, false};
    }
    m_valid = true;
}

void NavObstacleTracker::CompareAll(PhysicsWorld* world, std::vector<Bounds>& changed) {
    // Mesh triangles only change through a shape rebuild, which bumps the obstacle version.
    const bool shapesMayHaveChanged = world != m_world || !world || world->ObstacleVersion() != m_version;
    // Collect overwrites m_world and m_version, so the flag above has to be worked out before this
    // call.
    Collect(world);
    for (size_t i = 0; i < m_current.size(); ++i) {
        const Collider& c = *m_current[i];
        const Bounds& b = m_currentBounds[i];
        const Pose pose = PoseOf(c, b);
        auto it = m_records.find(&c);
        if (it == m_records.end()) {
            changed.push_back(b);
            m_records.emplace(&c, Record{pose, ContentHash(c), b, i, true});
            continue;
        }
        Record& r = it->second;
        const uint64_t content = shapesMayHaveChanged ? ContentHash(c) : r.content;
        if (std::memcmp(r.pose.data(), pose.data(), sizeof(Pose)) != 0 || r.content != content) {
            // Both places are reported: the old one to clear the obstacle out of the mesh, the new
            // one to cut it in.
            changed.push_back(r.bounds);
            changed.push_back(b);
            r = Record{pose, content, b, i, false};
        }
        r.index = i;
        r.seen = true;
    }
    // Records not marked above belong to obstacles that are gone; with a null world that is all of
    // them. Surviving marks are cleared for the next comparison.
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (!it->second.seen) {
            changed.push_back(it->second.bounds);
            it = m_records.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

// Uses the pointer only as a key, so the collider may already be destroyed. Without a record
// nothing happens.
void NavObstacleTracker::Forget(const Collider* c, std::vector<Bounds>& changed) {
    auto it = m_records.find(c);
    if (it == m_records.end()) return;
    changed.push_back(it->second.bounds);
    const size_t index = it->second.index;
    // The last entry fills the gap: removing slot 1 of 4 moves slot 3 there, and its record's
    // index must follow.
    if (index + 1 < m_current.size()) {
        m_current[index] = m_current.back();
        m_currentBounds[index] = m_currentBounds.back();
        m_records[m_current[index]].index = index;
    }
    m_current.pop_back();
    m_currentBounds.pop_back();
    m_records.erase(it);
}

void NavObstacleTracker::Look(Collider& c, bool shapesMayHaveChanged, std::vector<Bounds>& changed) {
    ++m_visits;
    if (!IsObstacle(c)) {
        Forget(&c, changed);
        return;
    }
    const Bounds b = c.GetBounds();
    const Pose pose = PoseOf(c, b);
    auto it = m_records.find(&c);
    if (it == m_records.end()) {
        changed.push_back(b);
        // The size is read before the push below, so it is the slot the collider is about to get.
        m_records.emplace(&c, Record{pose, ContentHash(c), b, m_current.size(), false});
        m_current.push_back(&c);
        m_currentBounds.push_back(b);
        return;
    }
    Record& r = it->second;
    const uint64_t content = shapesMayHaveChanged ? ContentHash(c) : r.content;
    if (std::memcmp(r.pose.data(), pose.data(), sizeof(Pose)) == 0 && r.content == content) return;
    changed.push_back(r.bounds);
    changed.push_back(b);
    r.pose = pose;
    r.content = content;
    r.bounds = b;
    m_currentBounds[r.index] = b;
}

void NavObstacleTracker::Update(PhysicsWorld* world, std::vector<Bounds>& changed) {
    if (!m_valid) {
        Reset(world);
        return;
    }
    if (world != m_world || !world) {
        // When both worlds are null there is nothing to compare.
        if (world != m_world) CompareAll(world, changed);
        return;
    }
    // Bounds read poses through the world: sync what moved before the changes are read.
    world->SyncIfMoved();
    if (!world->TakeObstacleChanges(m_changes)) {
        CompareAll(world, changed);
        return;
    }
    if (m_changes.empty()) return;
    // Must be read before m_version is brought up to date on the next line.
    const bool shapesMayHaveChanged = world->ObstacleVersion() != m_version;
    m_version = world->ObstacleVersion();
    // The last entry of a collider tells how it stands now; earlier ones are passed over.
    m_handled.clear();
    for (size_t i = m_changes.size(); i-- > 0;) {
        const PhysicsWorld::ObstacleChange& change = m_changes[i];
        // If a collider joined and then left, the leave is met first and the join skipped, so Look
        // never follows a pointer whose latest entry says it left.
        if (!m_handled.insert(change.collider).second) continue;
        if (change.left)
            Forget(change.collider, changed);
        else
            Look(*change.collider, shapesMayHaveChanged, changed);
    }
}

}  // namespace cw
