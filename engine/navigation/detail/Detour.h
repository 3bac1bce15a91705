#pragma once
// Private to engine/navigation: the Detour objects behind the navigation system.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/detail/NavObstacleTracker.h"

namespace cw {

struct NavigationSystem::Impl {
    struct NavMeshDeleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    // Destroyed in reverse: the crowd and query point into the mesh.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    int polygons = 0;
    int tiles = 0;  // tiles holding polygons

    // The tile grid: tile (x, z) covers originX + x * tileSize .. + tileSize (and z alike).
    float originX = 0, originZ = 0, tileSize = 0;
    int tilesX = 0, tilesZ = 0;
    NavObstacleTracker obstacles;

    void Reset() {
        crowd.reset();
        query.reset();
        mesh.reset();
        polygons = 0;
        tiles = 0;
        tilesX = tilesZ = 0;
    }
    ~Impl() { Reset(); }

    /// The nearest polygon to `p` within the box half extents; 0 when none.
    dtPolyRef Nearest(const float* p, const float* halfExtents, float* nearest) const {
        if (!query) return 0;
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(p, halfExtents, &filter, &ref, nearest))) return 0;
        return ref;
    }
};

}  // namespace cw
