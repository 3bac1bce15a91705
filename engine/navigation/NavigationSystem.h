#pragma once
// Navigation for one engine, on Recast/Detour: add it with engine.AddSystem<NavigationSystem>().
// It builds a tiled navigation mesh from the terrains and the colliders marked as navigation
// obstacles (Collider::SetNavigationObstacle) of the loaded scenes, the first time agents need
// it. When an obstacle joins, leaves, moves or changes, only the tiles around its old and new
// place are rebuilt (agents keep walking and re-plan); a terrain change, new settings or a
// scene unload rebuild the whole mesh (agents keep their destinations). After each frame's
// updates it moves the crowd of NavMeshAgents.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/scene/EngineSystem.h"

namespace cw {

class NavMeshAgent;

class NavigationSystem : public EngineSystem {
public:
    struct Impl;

    explicit NavigationSystem(NavMeshBuildSettings settings = {});
    ~NavigationSystem() override;

    /// The navigation system of the current engine, or null.
    static NavigationSystem* Current();

    const NavMeshBuildSettings& Settings() const { return m_settings; }
    /// Changes the settings; the mesh is rebuilt when next needed.
    void SetSettings(const NavMeshBuildSettings& settings);

    /// Builds the mesh now from the current scenes; false (and no mesh) when there is no
    /// walkable geometry or the build fails.
    bool Build();
    /// True while a mesh exists.
    bool IsBuilt() const;
    /// Asks for a rebuild at the end of this frame's updates.
    void RequestRebuild() { m_rebuildRequested = true; }
    /// Rebuild automatically when obstacles or terrains change (on by default).
    void SetAutoRebuild(bool on) { m_autoRebuild = on; }
    /// Number of builds so far: whole builds and tile updates.
    int BuildCount() const { return m_buildCount; }
    /// Number of whole builds so far.
    int WholeBuildCount() const { return m_wholeBuildCount; }
    /// Tiles built by the last whole build or tile update (the whole grid for a whole build).
    int LastRebuiltTileCount() const { return m_lastRebuiltTiles; }
    /// Number of mesh tiles that hold polygons.
    int TileCount() const;
    /// Number of mesh polygons.
    int PolygonCount() const;
    /// Obstacles looked at so far by builds and by the checks for changed obstacles (only
    /// the obstacles that changed are looked at between builds).
    uint64_t ObstacleVisitCount() const;

    /// The nearest mesh point within maxDistance of `point` (builds the mesh if needed).
    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit);

    void PostUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

    // --- used by agents ---
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    Impl& GetImpl() { return *m_impl; }
    /// Builds the mesh when it is missing or out of date; rebuilds the tiles that changed obstacles touch.
    void EnsureBuilt();

private:
    uint64_t TerrainVersion() const;
    void UpdateChangedTiles();
    bool BuildTile(int tx, int tz);
    void ReplanAgents();
    void CountTiles();
    void PlaceAgent(NavMeshAgent& agent);
    void Simulate(float dt);

    NavMeshBuildSettings m_settings;
    std::unique_ptr<Impl> m_impl;
    std::vector<NavMeshAgent*> m_agents;
    bool m_rebuildRequested = false;
    bool m_autoRebuild = true;
    bool m_attempted = false;
    uint64_t m_builtTerrainVersion = 0;
    uint64_t m_builtObstacleVersion = 0;
    int m_buildCount = 0;
    int m_wholeBuildCount = 0;
    int m_lastRebuiltTiles = 0;
};

}  // namespace cw
