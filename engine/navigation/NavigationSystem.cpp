#include "engine/navigation/NavigationSystem.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/Detour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/terrain/Terrain.h"

namespace cw {
namespace {

constexpr unsigned short kWalkFlag = 1;

// Triangles for Recast, with an area per triangle.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;

    int Vertex(const Vector3& v) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
        return static_cast<int>(verts.size() / 3) - 1;
    }
    void Triangle(int a, int b, int c, unsigned char area) {
        tris.insert(tris.end(), {a, b, c});
        areas.push_back(area);
    }
    // A closed box; its faces block agents and its top is not walkable.
    void Box(const Vector3 corners[8]) {
        int v[8];
        for (int i = 0; i < 8; ++i) v[i] = Vertex(corners[i]);
        static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : kFaces) {
            Triangle(v[f[0]], v[f[1]], v[f[2]], RC_NULL_AREA);
            Triangle(v[f[0]], v[f[2]], v[f[3]], RC_NULL_AREA);
        }
    }
};

void AddTerrain(Geometry& g, const Terrain& t, float walkableCos) {
    const TerrainData& d = t.Data();
    const int n = d.HeightmapResolution();
    const Vector3 corner = t.GetPosition();
    const Vector3 size = d.Size();
    const int base = static_cast<int>(g.verts.size() / 3);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            g.Vertex(corner + Vector3(size.x * static_cast<float>(x) / static_cast<float>(n - 1), d.GetHeight(x, z),
                                      size.z * static_cast<float>(z) / static_cast<float>(n - 1)));
    auto at = [&](int x, int z) { return base + z * n + x; };
    auto area = [&](int a, int b, int c) {
        auto v = [&](int i) {
            const float* f = &g.verts[static_cast<size_t>(i) * 3];
            return Vector3{f[0], f[1], f[2]};
        };
        // Recast takes (b - a) x (c - a) as the normal.
        const Vector3 up = Vector3::Cross(v(b) - v(a), v(c) - v(a)).Normalized();
        return up.y > walkableCos ? RC_WALKABLE_AREA : RC_NULL_AREA;
    };
    // Same diagonal as the physics height field; wound so that Recast sees the normals up.
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            const int a = at(x, z), b = at(x, z + 1), c = at(x + 1, z), e = at(x + 1, z + 1);
            g.Triangle(a, b, c, area(a, b, c));
            g.Triangle(c, b, e, area(c, b, e));
        }
}

void AddObstacle(Geometry& g, const Collider& c) {
    const Transform& t = c.GetTransform();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vector3 corners[8];
        const Vector3 h = box->Size() * 0.5f;
        for (int i = 0; i < 8; ++i) {
            const Vector3 local{box->Center().x + ((i & 4) ? h.x : -h.x), box->Center().y + ((i & 2) ? h.y : -h.y),
                                box->Center().z + ((i & 1) ? h.z : -h.z)};
            corners[i] = t.TransformPoint(local);
        }
        g.Box(corners);
        return;
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&c); mesh && !mesh->IsConvex()) {
        const int base = static_cast<int>(g.verts.size() / 3);
        for (const Vector3& v : mesh->Vertices()) g.Vertex(t.TransformPoint(v));
        const int n = static_cast<int>(mesh->Vertices().size());
        const auto& idx = mesh->Indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            if (idx[i] >= 0 && idx[i + 1] >= 0 && idx[i + 2] >= 0 && idx[i] < n && idx[i + 1] < n && idx[i + 2] < n)
                g.Triangle(base + idx[i], base + idx[i + 1], base + idx[i + 2], RC_NULL_AREA);
        return;
    }
    // Other shapes block their bounding box.
    const Bounds b = c.GetBounds();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 4) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                      (i & 1) ? b.Max().z : b.Min().z};
    g.Box(corners);
}

}  // namespace

NavigationSystem::NavigationSystem(NavMeshBuildSettings settings)
    : m_settings(settings), m_impl(std::make_unique<Impl>()) {}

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

void NavigationSystem::SetSettings(const NavMeshBuildSettings& settings) {
    m_settings = settings;
    m_rebuildRequested = true;
}

bool NavigationSystem::IsBuilt() const { return m_impl->mesh != nullptr; }
int NavigationSystem::PolygonCount() const { return m_impl->polygons; }

uint64_t NavigationSystem::GeometryVersion() const {
    uint64_t v = 0;
    if (PhysicsWorld* w = PhysicsWorld::Current()) v += w->ObstacleVersion();
    if (Engine* e = Engine::CurrentOrNull())
        for (Terrain* t : e->FindObjectsOfType<Terrain>()) v += t->Data().HeightsVersion() * 7919u;
    return v;
}

bool NavigationSystem::Build() {
    m_attempted = true;
    m_rebuildRequested = false;
    m_builtVersion = GeometryVersion();
    for (NavMeshAgent* a : m_agents) a->m_index = -1;
    m_impl->Reset();

    const NavMeshBuildSettings& s = m_settings;
    Geometry g;
    const float walkableCos = std::cos(s.agentSlope * Mathf::kDeg2Rad);
    if (Engine* e = Engine::CurrentOrNull())
        for (Terrain* t : e->FindObjectsOfType<Terrain>()) AddTerrain(g, *t, walkableCos);
    if (g.tris.empty()) return false;  // nothing to walk on
    if (PhysicsWorld* w = PhysicsWorld::Current())
        for (Collider* c : w->Colliders())
            if (c->IsNavigationObstacle() && !c->IsTrigger()) AddObstacle(g, *c);

    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(g.areas.size());
    rcCalcBounds(g.verts.data(), nverts, cfg.bmin, cfg.bmax);
    if (s.limitBounds) {
        const Vector3 lo = s.bounds.Min(), hi = s.bounds.Max();
        cfg.bmin[0] = std::max(cfg.bmin[0], lo.x);
        cfg.bmin[1] = std::max(cfg.bmin[1], lo.y);
        cfg.bmin[2] = std::max(cfg.bmin[2], lo.z);
        cfg.bmax[0] = std::min(cfg.bmax[0], hi.x);
        cfg.bmax[1] = std::min(cfg.bmax[1], hi.y);
        cfg.bmax[2] = std::min(cfg.bmax[2], hi.z);
    }
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return false;

    rcContext ctx(false);
    struct Cleanup {
        rcHeightfield* solid = nullptr;
        rcCompactHeightfield* chf = nullptr;
        rcContourSet* cset = nullptr;
        rcPolyMesh* pmesh = nullptr;
        rcPolyMeshDetail* dmesh = nullptr;
        ~Cleanup() {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } m;
    auto fail = [](const char* step) {
        Log::Warning(std::string("Navigation mesh build failed: ") + step + ".");
        return false;
    };
    m.solid = rcAllocHeightfield();
    if (!m.solid || !rcCreateHeightfield(&ctx, *m.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("height field");
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, g.tris.data(), g.areas.data(), ntris, *m.solid,
                              cfg.walkableClimb))
        return fail("rasterising");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *m.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *m.solid);
    m.chf = rcAllocCompactHeightfield();
    if (!m.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid, *m.chf))
        return fail("compact height field");
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *m.chf)) return fail("eroding");
    if (!rcBuildDistanceField(&ctx, *m.chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *m.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    m.cset = rcAllocContourSet();
    if (!m.cset || !rcBuildContours(&ctx, *m.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *m.cset))
        return fail("contours");
    m.pmesh = rcAllocPolyMesh();
    if (!m.pmesh || !rcBuildPolyMesh(&ctx, *m.cset, cfg.maxVertsPerPoly, *m.pmesh)) return fail("polygons");
    m.dmesh = rcAllocPolyMeshDetail();
    if (!m.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *m.pmesh, *m.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *m.dmesh))
        return fail("detail mesh");
    if (m.pmesh->npolys == 0) return false;
    // Detour's default filter rejects polygons without flags.
    for (int i = 0; i < m.pmesh->npolys; ++i)
        m.pmesh->flags[i] = m.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = m.pmesh->verts;
    p.vertCount = m.pmesh->nverts;
    p.polys = m.pmesh->polys;
    p.polyAreas = m.pmesh->areas;
    p.polyFlags = m.pmesh->flags;
    p.polyCount = m.pmesh->npolys;
    p.nvp = m.pmesh->nvp;
    p.detailMeshes = m.dmesh->meshes;
    p.detailVerts = m.dmesh->verts;
    p.detailVertsCount = m.dmesh->nverts;
    p.detailTris = m.dmesh->tris;
    p.detailTriCount = m.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, m.pmesh->bmin);
    rcVcopy(p.bmax, m.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return fail("mesh data");
    std::unique_ptr<dtNavMesh, Impl::NavMeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("mesh");
    }
    std::unique_ptr<dtNavMeshQuery, Impl::QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), 4096))) return fail("query");
    std::unique_ptr<dtCrowd, Impl::CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(std::max(s.maxAgents, 1), std::max(4.0f, s.agentRadius * 2), mesh.get()))
        return fail("crowd");
    m_impl->filter.setIncludeFlags(kWalkFlag);
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    m_impl->mesh = std::move(mesh);
    m_impl->query = std::move(query);
    m_impl->crowd = std::move(crowd);
    m_impl->polygons = p.polyCount;
    ++m_buildCount;
    for (NavMeshAgent* a : m_agents) PlaceAgent(*a);
    return true;
}

void NavigationSystem::EnsureBuilt() {
    if (m_rebuildRequested || !m_attempted || (m_autoRebuild && GeometryVersion() != m_builtVersion)) Build();
}

void NavigationSystem::PlaceAgent(NavMeshAgent& a) {
    a.m_index = -1;
    if (!m_impl->crowd) return;
    const Vector3 pos = a.GetTransform().Position();
    const float p[3] = {pos.x, pos.y, pos.z};
    const float ext[3] = {2, 4, 2};
    float nearest[3];
    if (!m_impl->Nearest(p, ext, nearest)) {
        Log::Warning("Failed to place the agent on the navigation mesh: it is too far from it.", a.Name());
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = a.m_radius;
    params.height = a.m_height;
    params.maxAcceleration = a.m_acceleration;
    params.maxSpeed = a.m_speed;
    params.collisionQueryRange = a.m_radius * 12;
    params.pathOptimizationRange = a.m_radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 3;
    a.m_index = m_impl->crowd->addAgent(nearest, &params);
    if (a.m_index >= 0) {
        a.m_targetSent = false;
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
    if (m_impl->crowd) PlaceAgent(a);
}

void NavigationSystem::Unregister(NavMeshAgent& a) {
    std::erase(m_agents, &a);
    if (a.m_index >= 0 && m_impl->crowd) m_impl->crowd->removeAgent(a.m_index);
    a.m_index = -1;
    a.m_system = nullptr;
}

bool NavigationSystem::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    if (!(maxDistance >= 0)) return false;
    EnsureBuilt();
    const float p[3] = {point.x, point.y, point.z};
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    if (!m_impl->Nearest(p, ext, nearest)) return false;
    const Vector3 found{nearest[0], nearest[1], nearest[2]};
    const float distance = Vector3::Distance(point, found);
    if (distance > maxDistance) return false;  // the search box reaches beyond the sphere
    hit.position = found;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

void NavigationSystem::PostUpdate() {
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
        if (a.m_hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            float d = 0;
            const float* from = ag->npos;
            for (int c = 0; c < ag->ncorners; ++c) {
                d += dtVdist(from, &ag->cornerVerts[c * 3]);
                from = &ag->cornerVerts[c * 3];
            }
            if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
                d += dtVdist(from, ag->targetPos);
            a.m_remaining = d;
            if (!a.m_stopped && a.m_remaining <= std::max(a.m_stoppingDistance, 0.01f) && !a.m_arrived) {
                a.m_arrived = true;
                if (a.m_remaining <= 0.01f) a.m_remaining = 0;  // at the point, within rounding
                const float zero[3] = {0, 0, 0};
                crowd->requestMoveVelocity(a.m_index, zero);
            }
        }
        Transform& t = a.GetTransform();
        const Vector3 pos{ag->npos[0], ag->npos[1], ag->npos[2]};
        if (a.m_updatePosition) t.SetPosition(pos);
        const Vector3 vel{ag->vel[0], 0, ag->vel[2]};
        if (a.m_updateRotation && vel.SqrMagnitude() > 1e-4f) {
            const Quaternion want = Quaternion::LookRotation(vel.Normalized());
            t.SetRotation(Quaternion::RotateTowards(t.Rotation(), want, a.m_angularSpeed * dt));
        }
    }
}

void NavigationSystem::OnSceneUnloading(Scene&) { m_rebuildRequested = true; }

}  // namespace cw
