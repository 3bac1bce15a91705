/*
 * Keeps a tiled navigation mesh up to date with the terrains and obstacles and walks the
 * registered agents over it. PostUpdate and SamplePosition both pass through EnsureBuilt, which
 * picks between a whole Build and UpdateChangedTiles; both of these make their tiles with
 * BuildTile. A whole build makes a new crowd, so every agent loses its slot and is placed again,
 * while a patch keeps the slots and has walking agents plan anew. Simulate then steps the crowd
 * and copies the results to the agents and their objects. The mesh, query, crowd and obstacle list
 * are shared through m_impl, and the mesh must exist before the query and crowd are made on it.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/Detour.h"
#include "engine/navigation/detail/NavGeometry.h"
#include "engine/navigation/detail/NavTileBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/terrain/Terrain.h"

namespace cw {
namespace {

// Both the query filter and the crowd's filter include this flag alone, so polygons without it
// count for neither snapping nor paths.
constexpr unsigned short kWalkFlag = 1;
// Half sizes of the box searched when an agent is put on the mesh: 2 to each side and 4 up and
// down.
const float kSnapExtents[3] = {2, 4, 2};

// Detour packs salt, tile and polygon into 32-bit references and wants 10 bits of salt.
constexpr int kTileAndPolyBits = 22;
// At most 1 << 14 = 16384 tiles, which leaves 22 - 14 = 8 bits, or 256 polygons, for each tile.
constexpr int kMaxTileBits = 14;

}  // namespace

NavigationSystem::NavigationSystem(NavMeshBuildSettings settings)
    : m_settings(settings), m_impl(std::make_unique<Impl>()) {}

// Agents may outlive the system, so their back pointers and crowd slots are cleared before the
// crowd goes.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : m_agents) {
        a->m_system = nullptr;
        a->m_index = -1;
    }
}

NavigationSystem* NavigationSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<NavigationSystem>() : nullptr;
}

// Nothing is built here; the next EnsureBuilt does it, even with automatic rebuilding off.
void NavigationSystem::SetSettings(const NavMeshBuildSettings& settings) {
    m_settings = settings;
    m_rebuildRequested = true;
}

bool NavigationSystem::IsBuilt() const {
    return m_impl->mesh != nullptr;
}
int NavigationSystem::PolygonCount() const {
    return m_impl->polygons;
}
int NavigationSystem::TileCount() const {
    return m_impl->tiles;
}

uint64_t NavigationSystem::ObstacleVisitCount() const {
    return m_impl->obstacles.VisitCount();
}

// Hashes the state of this engine's terrains. Only a difference from the value stored by Build has
// a meaning, not its size or direction; without terrains the result is the starting constant.
uint64_t NavigationSystem::TerrainVersion() const {
    // Any terrain joining, leaving, moving, resizing or changing heights changes this.
    uint64_t h = 1469598103934665603ull;
    // Xor, then multiply, byte by byte: the order of the bytes counts, so the same terrains listed
    // in another order also give a new value.
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    if (Engine* e = Engine::CurrentOrNull())
        for (Terrain* t : Terrain::EnabledTerrains()) {
            if (!t->BelongsTo(*e)) continue;
            const Vector3 pos = t->GetPosition(), size = t->Data().Size();
            const uint64_t heights = t->Data().HeightsVersion();
            const int resolution = t->Data().HeightmapResolution();
            // The address tells apart two terrains whose other values are equal.
            mix(&t, sizeof t);
            mix(&pos, sizeof pos);
            mix(&size, sizeof size);
            mix(&heights, sizeof heights);
            mix(&resolution, sizeof resolution);
        }
    return h;
}

// Builds everything from scratch and returns false when no usable mesh results. The versions are
// stored before the work starts, so a failed build is not repeated until a terrain or obstacle
// changes or a rebuild is requested.
bool NavigationSystem::Build() {
    m_attempted = true;
    m_rebuildRequested = false;
    m_builtTerrainVersion = TerrainVersion();
    PhysicsWorld* world = PhysicsWorld::Current();
    m_builtObstacleVersion = world ? world->ObstacleVersion() : 0;
    // The slots belong to the crowd about to be dropped. An agent left at -1 is placed again at
    // the end of this build or by Simulate.
    for (NavMeshAgent* a : m_agents) a->m_index = -1;
    Impl& impl = *m_impl;
    impl.Reset();
    // Must come before the tiles are built, because BuildTile reads its obstacles from this list.
    impl.obstacles.Reset(world);
    m_lastRebuiltTiles = 0;

    // The grid covers the terrains (clipped to the limit), aligned to whole tiles in world
    // space so that a tile's place does not depend on where the terrains happen to end.
    const NavMeshBuildSettings& s = m_settings;
    // The first terrain sets the box as it is; merging it with the zero vectors would pull the
    // world origin into the grid.
    bool any = false;
    Vector3 lo, hi;
    if (Engine* e = Engine::CurrentOrNull())
        for (Terrain* t : Terrain::EnabledTerrains()) {
            if (!t->BelongsTo(*e) || t->Data().HeightmapResolution() < 2) continue;
            const Vector3 a = t->GetPosition(), b = a + t->Data().Size();
            lo = any ? Vector3::Min(lo, a) : a;
            hi = any ? Vector3::Max(hi, b) : b;
            any = true;
        }
    if (!any) return false;  // nothing to walk on
    if (s.limitBounds) {
        lo = Vector3::Max(lo, s.bounds.Min());
        hi = Vector3::Min(hi, s.bounds.Max());
    }
    // Written as negated comparisons so that NaN bounds are turned away along with empty ones.
    if (!(hi.x > lo.x) || !(hi.z > lo.z)) return false;
    auto fail = [](const char* why) {
        Log::Warning(std::string("Navigation mesh build failed: ") + why + ".");
        return false;
    };
    const NavTileBuilder builder(s);
    const float ts = builder.TileWorldSize();
    impl.tileSize = ts;
    // With 32 m tiles and terrain from -10 to 70, the origin is floor(-0.3125) * 32 = -32 and the
    // count is ceil(102 / 32) = 4, so the grid spans -32 to 96.
    impl.originX = std::floor(lo.x / ts) * ts;
    impl.originZ = std::floor(lo.z / ts) * ts;
    // Counted in double so that a huge area reaches the limit check below as a large number; the
    // conversion to int comes only after that check.
    const double tilesX = std::max(1.0, std::ceil((static_cast<double>(hi.x) - impl.originX) / ts));
    const double tilesZ = std::max(1.0, std::ceil((static_cast<double>(hi.z) - impl.originZ) / ts));
    if (tilesX * tilesZ > static_cast<double>(1 << kMaxTileBits))
        return fail("too many tiles (raise the tile size)");
    const int tileCount = static_cast<int>(tilesX * tilesZ);
    // Detour rounds the tile count up to a power of two as well, so the bits must be worked out
    // alike. For 12 tiles: 16 slots, 4 bits, and 1 << 18 polygons per tile.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tileCount))));

    dtNavMeshParams params{};
    params.orig[0] = impl.originX;
    params.orig[1] = lo.y;
    params.orig[2] = impl.originZ;
    params.tileWidth = ts;
    params.tileHeight = ts;
    params.maxTiles = tileCount;
    params.maxPolys = 1 << (kTileAndPolyBits - tileBits);
    std::unique_ptr<dtNavMesh, Impl::NavMeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) return fail("mesh");
    impl.mesh = std::move(mesh);
    impl.tilesX = static_cast<int>(tilesX);
    impl.tilesZ = static_cast<int>(tilesZ);
    // BuildTile takes the mesh, tile size and origin from impl, so these are set first.
    for (int tz = 0; tz < impl.tilesZ; ++tz)
        for (int tx = 0; tx < impl.tilesX; ++tx) BuildTile(tx, tz);
    CountTiles();
    // A mesh without polygons counts as not built, which makes EnsureBuilt try a whole build when
    // obstacles change instead of patching.
    if (impl.polygons == 0) {
        impl.Reset();
        return false;
    }

    std::unique_ptr<dtNavMeshQuery, Impl::QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(impl.mesh.get(), 4096))) {
        impl.Reset();
        return fail("query");
    }
    std::unique_ptr<dtCrowd, Impl::CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd ||
        !crowd->init(std::max(s.maxAgents, 1), std::max(4.0f, s.agentRadius * 2), impl.mesh.get())) {
        impl.Reset();
        return fail("crowd");
    }
    impl.filter.setIncludeFlags(kWalkFlag);
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    // Handed over only once both exist, so a failure above never leaves a query without a crowd.
    impl.query = std::move(query);
    impl.crowd = std::move(crowd);
    // Patches raise this count too; the next one counts whole builds only.
    ++m_buildCount;
    ++m_wholeBuildCount;
    m_lastRebuiltTiles = tileCount;
    // Needs impl.crowd in place, since PlaceAgent gives up without it.
    for (NavMeshAgent* a : m_agents) PlaceAgent(*a);
    return true;
}

// Replaces one tile. False means the builder failed and the old tile still stands; true means the
// tile was processed, even if its place is now empty, so the caller must recount.
bool NavigationSystem::BuildTile(int tx, int tz) {
    Impl& impl = *m_impl;
    const NavMeshBuildSettings& s = m_settings;
    const NavTileBuilder builder(s);
    const float ts = impl.tileSize, border = builder.BorderWorldSize();
    const float minX = impl.originX + static_cast<float>(tx) * ts;
    const float minZ = impl.originZ + static_cast<float>(tz) * ts;
    // Everything within the tile's border shapes the tile.
    const float inf = std::numeric_limits<float>::infinity();
    // Unbounded in height: a tile covers its whole column, whatever the terrain's elevation.
    Vector3 lo{minX - border, -inf, minZ - border}, hi{minX + ts + border, inf, minZ + ts + border};
    const Bounds* limit = s.limitBounds ? &s.bounds : nullptr;
    NavGeometry g;
    const float walkableCos = std::cos(s.agentSlope * Mathf::kDeg2Rad);
    {
        // Only the terrain is clipped to the limit; obstacles are tested below against the
        // unclipped square.
        Vector3 tlo = lo, thi = hi;
        if (limit) {
            tlo = Vector3::Max(tlo, limit->Min());
            thi = Vector3::Min(thi, limit->Max());
        }
        if (thi.x > tlo.x && thi.z > tlo.z)
            if (Engine* e = Engine::CurrentOrNull())
                for (Terrain* t : Terrain::EnabledTerrains())
                    if (t->BelongsTo(*e)) g.AddTerrain(*t, walkableCos, tlo, thi);
    }
    // Obstacles matter only where there is terrain. Without any, the tile comes out empty and an
    // old one in its place is removed.
    const bool ground = !g.tris.empty();
    if (ground) {
        const std::vector<Collider*>& obstacles = impl.obstacles.Current();
        for (size_t i = 0; i < obstacles.size(); ++i) {
            const Bounds& b = impl.obstacles.BoundsOf(i);
            // Touching edges count as overlap, in step with the span test in UpdateChangedTiles.
            if (b.Max().x >= lo.x && b.Min().x <= hi.x && b.Max().z >= lo.z && b.Min().z <= hi.z)
                g.AddObstacle(*obstacles[i]);
        }
    }
    NavTileData tile = ground ? builder.Build(g, tx, tz, minX, minZ, limit) : NavTileData{};
    if (tile.failed) return false;  // keep the old tile: out of date beats a hole
    // Detour refuses a second tile in an occupied place, so the old one goes first, but only after
    // the new one was built.
    if (const dtTileRef old = impl.mesh->getTileRefAt(tx, tz, 0))
        impl.mesh->removeTile(old, nullptr, nullptr);
    if (!tile.data) return true;
    // With this flag the mesh frees the data itself, but only if the add succeeds; on failure
    // tile.data still owns it.
    if (dtStatusFailed(impl.mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        Log::Warning("Navigation mesh build failed: tile " + std::to_string(tx) + ", " + std::to_string(tz) +
                     " does not fit the mesh.");
        return true;
    }
    (void)tile.data.release();  // the mesh owns it now
    return true;
}

void NavigationSystem::CountTiles() {
    Impl& impl = *m_impl;
    impl.polygons = impl.tiles = 0;
    if (!impl.mesh) return;
    const dtNavMesh& mesh = *impl.mesh;
    // Slots without a header are unused, so the loop covers all slots and skips those.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header) {
            impl.polygons += t->header->polyCount;
            ++impl.tiles;
        }
}

void NavigationSystem::UpdateChangedTiles() {
    Impl& impl = *m_impl;
    if (!impl.mesh) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    std::vector<Bounds> changed;
    impl.obstacles.Update(world, changed);
    m_builtObstacleVersion = world ? world->ObstacleVersion() : 0;
    if (changed.empty()) return;

    // A tile reads geometry up to its border beyond its square, so a change reaches every
    // tile whose bordered square its bounds touch.
    const float ts = impl.tileSize, border = NavTileBuilder(m_settings).BorderWorldSize();
    // One flag per tile, row by row, so a tile touched by several changes is rebuilt once.
    std::vector<char> dirty(static_cast<size_t>(impl.tilesX) * static_cast<size_t>(impl.tilesZ), 0);
    auto span = [&](float from, float to, float origin, int count, int& first, int& last) {
        // With 32 m tiles, a 2 m border and origin 0, a box from 33 to 40 gives ceil(31 / 32 - 1)
        // = 0 and floor(42 / 32) = 1: tile 0 reads up to 34 and so sees it. Using ceil minus one
        // keeps a tile whose border is just touched.
        const double a = std::ceil((static_cast<double>(from) - border - origin) / ts - 1);
        const double b = std::floor((static_cast<double>(to) + border - origin) / ts);
        // Checked before the casts below, as converting a non-finite value to int is undefined.
        if (!std::isfinite(a) || !std::isfinite(b) || b < 0 || a > count - 1) return false;
        first = static_cast<int>(std::max(a, 0.0));
        last = static_cast<int>(std::min(b, static_cast<double>(count - 1)));
        return first <= last;
    };
    for (const Bounds& b : changed) {
        int x0, x1, z0, z1;
        if (!span(b.Min().x, b.Max().x, impl.originX, impl.tilesX, x0, x1) ||
            !span(b.Min().z, b.Max().z, impl.originZ, impl.tilesZ, z0, z1))
            continue;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) dirty[static_cast<size_t>(z) * impl.tilesX + x] = 1;
    }
    int rebuilt = 0;
    for (int z = 0; z < impl.tilesZ; ++z)
        for (int x = 0; x < impl.tilesX; ++x)
            if (dirty[static_cast<size_t>(z) * impl.tilesX + x] && BuildTile(x, z)) ++rebuilt;
    // When every dirty tile kept its old data the mesh is unchanged, so agents keep their paths.
    if (rebuilt == 0) return;
    CountTiles();
    ++m_buildCount;
    m_lastRebuiltTiles = rebuilt;
    ReplanAgents();
}

void NavigationSystem::ReplanAgents() {
    Impl& impl = *m_impl;
    dtCrowd* crowd = impl.crowd.get();
    if (!crowd || !impl.query) return;
    for (NavMeshAgent* a : m_agents) {
        if (a->m_index < 0) continue;
        dtCrowdAgent* ag = crowd->getEditableAgent(a->m_index);
        if (!ag || !ag->active) continue;
        // An agent whose polygon was rebuilt stands on the nearest new one (the crowd would
        // do this too, but only for walking agents and only at its next update).
        if (!impl.query->isValidPolyRef(ag->corridor.getFirstPoly(), &impl.filter)) {
            float nearest[3];
            if (const dtPolyRef ref = impl.Nearest(ag->npos, kSnapExtents, nearest)) {
                ag->corridor.reset(ref, nearest);  // a fresh path is asked for below
                dtVcopy(ag->npos, nearest);
            }
        }
        ag->boundary.reset();  // the walls around it may have moved
        // A new obstacle may block the path and a removed one may open a shorter one, also
        // where the current path does not pass: every walking agent plans again.
        if (a->m_hasDestination && !a->m_arrived && !a->m_stopped) a->RequestTarget();
    }
}

// Explicit requests and the first build come before the m_autoRebuild test, so they work with it
// off. A terrain change needs a whole build because it can alter the grid itself.
void NavigationSystem::EnsureBuilt() {
    if (m_rebuildRequested || !m_attempted) {
        Build();
        return;
    }
    if (!m_autoRebuild) return;
    if (TerrainVersion() != m_builtTerrainVersion) {
        Build();
        return;
    }
    if (!IsBuilt()) {
        // No mesh to patch: try a whole build again when obstacles changed, as before.
        PhysicsWorld* world = PhysicsWorld::Current();
        if ((world ? world->ObstacleVersion() : 0) != m_builtObstacleVersion) Build();
        return;
    }
    UpdateChangedTiles();
}

// Gives the agent a crowd slot at the mesh point nearest its object. On failure the slot stays -1
// and Simulate tries again at its next step.
void NavigationSystem::PlaceAgent(NavMeshAgent& a) {
    a.m_index = -1;
    if (!m_impl->crowd) return;
    const Vector3 pos = a.GetTransform().Position();
    const float p[3] = {pos.x, pos.y, pos.z};
    float nearest[3];
    if (!m_impl->Nearest(p, kSnapExtents, nearest)) {
        Log::Warning("Failed to place the agent on the navigation mesh: it is too far from it.", a.Name());
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = a.m_radius;
    params.height = a.m_height;
    params.maxAcceleration = a.m_acceleration;
    params.maxSpeed = a.m_speed;
    // The ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and walls
    // and 15 m ahead for shortcuts.
    params.collisionQueryRange = a.m_radius * 12;
    params.pathOptimizationRange = a.m_radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 3;
    // Gives -1 when the crowd is full.
    a.m_index = m_impl->crowd->addAgent(nearest, &params);
    if (a.m_index >= 0) {
        // A new slot knows no target, so the flags of the old one are cleared before the
        // destination is sent again.
        a.m_targetSent = false;
        a.m_retargeting = false;
        if (a.m_hasDestination) a.RequestTarget();
    }
}

void NavigationSystem::Register(NavMeshAgent& a) {
    if (std::find(m_agents.begin(), m_agents.end(), &a) != m_agents.end()) {
        if (a.m_index < 0 && m_impl->crowd) PlaceAgent(a);  // warped: place it again
        return;
    }
    m_agents.push_back(&a);
    a.m_system = this;
    // Without a crowd yet, the agent waits in the list until Build places it.
    if (m_impl->crowd) PlaceAgent(a);
}

void NavigationSystem::Unregister(NavMeshAgent& a) {
    std::erase(m_agents, &a);
    // The slot must be freed before the index is forgotten.
    if (a.m_index >= 0 && m_impl->crowd) m_impl->crowd->removeAgent(a.m_index);
    a.m_index = -1;
    a.m_system = nullptr;
}

bool NavigationSystem::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    // Also turns away NaN; zero is allowed.
    if (!(maxDistance >= 0)) return false;
    EnsureBuilt();
    const float p[3] = {point.x, point.y, point.z};
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    if (!m_impl->Nearest(p, ext, nearest)) return false;
    const Vector3 found{nearest[0], nearest[1], nearest[2]};
    const float distance = Vector3::Distance(point, found);
    // With a maxDistance of 2, a point 1.5 away on each axis lies inside the box but about 2.6
    // away.
    if (distance > maxDistance) return false;  // the search box reaches beyond the sphere
    hit.position = found;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

void NavigationSystem::PostUpdate() {
    // With no agents and no request there is no work per frame; SamplePosition builds on demand by
    // itself.
    if (m_agents.empty() && !m_rebuildRequested) return;
    EnsureBuilt();
    Simulate(Time::Delta());
}

void NavigationSystem::Simulate(float dt) {
    dtCrowd* crowd = m_impl->crowd.get();
    if (!crowd || dt <= 0) return;
    for (NavMeshAgent* a : m_agents)
        if (a->m_index < 0) PlaceAgent(*a);
    crowd->update(dt, nullptr);
    for (size_t i = 0; i < m_agents.size(); ++i) {
        NavMeshAgent& a = *m_agents[i];
        if (a.m_index < 0) continue;
        const dtCrowdAgent* ag = crowd->getAgent(a.m_index);
        if (!ag || !ag->active) continue;
        // Remaining distance along the corners, then straight on to the target.
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) a.m_retargeting = false;
        if (a.m_hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            a.m_retargeting = false;
            float d = 0;
            const float* from = ag->npos;
            for (int c = 0; c < ag->ncorners; ++c) {
                d += dtVdist(from, &ag->cornerVerts[c * 3]);
                from = &ag->cornerVerts[c * 3];
            }
            // The end flag marks a last corner that is the target itself. Otherwise the crowd sees
            // only part of the path, and the rest is taken as a straight line, which may be
            // shorter than the real way.
            if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
                d += dtVdist(from, ag->targetPos);
            a.m_remaining = d;
            // The floor of 0.01 lets an agent with no stopping distance arrive without hitting the
            // point exactly.
            if (!a.m_stopped && a.m_remaining <= std::max(a.m_stoppingDistance, 0.01f) && !a.m_arrived) {
                a.m_arrived = true;
                if (a.m_remaining <= 0.01f) a.m_remaining = 0;  // at the point, within rounding
                const float zero[3] = {0, 0, 0};
                // A velocity request replaces the target, so targetState is no longer valid and
                // the remaining distance keeps its value from here on.
                crowd->requestMoveVelocity(a.m_index, zero);
            }
        }
        Transform& t = a.GetTransform();
        const Vector3 pos{ag->npos[0], ag->npos[1], ag->npos[2]};
        if (a.m_updatePosition) t.SetPosition(pos);
        // Height is dropped so that the object turns about the vertical and does not tilt on
        // slopes.
        const Vector3 vel{ag->vel[0], 0, ag->vel[2]};
        // The square of 0.01 m/s; slower than that the direction is unsteady, so the object keeps
        // its facing.
        if (a.m_updateRotation && vel.SqrMagnitude() > 1e-4f) {
            const Quaternion want = Quaternion::LookRotation(vel.Normalized());
            // At 120 degrees per second and a 0.02 s step it turns by at most 2.4 degrees.
            t.SetRotation(Quaternion::RotateTowards(t.Rotation(), want, a.m_angularSpeed * dt));
        }
    }
}

void NavigationSystem::OnSceneUnloading(Scene&) {
    m_rebuildRequested = true;
}

}  // namespace cw
