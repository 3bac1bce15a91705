/*
 * Runs the Recast steps that turn one tile's triangles into a block of Detour tile data. The
 * constructor converts settings in metres to voxel counts once, and Build uses them for each tile,
 * so neighbouring tiles share the same cell size and border. Triangles become a voxel height
 * field, then regions, contours, polygons and a detail mesh, each step reading the results of
 * earlier ones. Build keeps its working data in locals and leaves the builder unchanged.
 */
#include "engine/navigation/detail/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/detail/NavGeometry.h"

namespace cw {
namespace {

// A default dtQueryFilter accepts a polygon with any flag bit set, so one bit is enough.
constexpr unsigned short kWalkFlag = 1;

}  // namespace

// Detour allocates the tile data with dtAlloc, so it must go back through dtFree and not delete[].
void NavTileData::Free::operator()(unsigned char* p) const {
    dtFree(p);
}

NavTileBuilder::NavTileBuilder(const NavMeshBuildSettings& s) : m_settings(s) {
    m_cs = std::max(s.cellSize, 0.01f);
    m_ch = std::max(s.cellHeight, 0.01f);
    // Recast's own tiled samples stay within these sizes; beyond 1024 voxels the tile's
    // vertex count can overflow Detour's 16-bit indices.
    const float wanted = std::isfinite(s.tileSize) ? s.tileSize / m_cs : 128.0f;
    m_tileVoxels = std::clamp(static_cast<int>(std::lround(wanted)), 16, 1024);
    // Height and radius round up and climb rounds down, so voxel error leans towards less walkable
    // ground. With cells of 0.25 by 0.2, height 1.9 gives 10 voxels, climb 0.5 gives 2 and radius
    // 0.6 gives 3.
    m_walkableHeight = static_cast<int>(std::ceil(s.agentHeight / m_ch));
    m_walkableClimb = static_cast<int>(std::floor(s.agentClimb / m_ch));
    m_walkableRadius = static_cast<int>(std::ceil(s.agentRadius / m_cs));
    m_borderSize = std::max(m_walkableRadius, 0) + 3;
}

// There are three outcomes: data is set, data is null because nothing is walkable, or data is null
// with failed set. Callers must check failed to tell the last two apart.
NavTileData NavTileBuilder::Build(const NavGeometry& g, int tx, int tz, float minX, float minZ,
                                  const Bounds* limit) const {
    NavTileData out;
    float minY = 0, maxY = 0;
    if (!g.HeightRange(minY, maxY)) return out;  // nothing here
    if (limit) {
        minY = std::max(minY, limit->Min().y);
        maxY = std::min(maxY, limit->Max().y);
        if (maxY < minY) return out;
    }

    rcConfig cfg{};
    cfg.cs = m_cs;
    cfg.ch = m_ch;
    cfg.walkableSlopeAngle = m_settings.agentSlope;
    cfg.walkableHeight = m_walkableHeight;
    cfg.walkableClimb = m_walkableClimb;
    cfg.walkableRadius = m_walkableRadius;
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = m_tileVoxels;
    cfg.borderSize = m_borderSize;
    // The border lies on both sides: 128 tile voxels with a border of 6 make a field 140 wide,
    // which is 35 m at 0.25 m per voxel for a 32 m tile.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    const float border = BorderWorldSize(), side = TileWorldSize();
    cfg.bmin[0] = minX - border;
    cfg.bmin[1] = minY;
    cfg.bmin[2] = minZ - border;
    cfg.bmax[0] = minX + side + border;
    // The added agent height also gives level ground a box with some height: a tile flat at y = 5
    // with a 2 m agent spans 5 to 7.
    cfg.bmax[1] = maxY + m_settings.agentHeight;
    cfg.bmax[2] = minZ + side + border;

    rcContext ctx(false);
    // Frees the Recast objects on every return path; those not yet allocated are null, which the
    // free functions accept.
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
    auto fail = [&](const char* step) {
        Log::Warning(std::string("Navigation mesh build failed: ") + step + " (tile " + std::to_string(tx) +
                     ", " + std::to_string(tz) + ").");
        out.failed = true;
        // The explicit move is needed because out is captured by reference and its unique_ptr
        // cannot be copied.
        return std::move(out);
    };
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(g.areas.size());
    m.solid = rcAllocHeightfield();
    if (!m.solid ||
        !rcCreateHeightfield(&ctx, *m.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("height field");
    // Each triangle brings its own area, so steep terrain was already marked as blocked when the
    // geometry was gathered.
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, g.tris.data(), g.areas.data(), ntris, *m.solid,
                              cfg.walkableClimb))
        return fail("rasterising");
    // This filter can make a span walkable when it rises no more than the climb above walkable
    // ground. The next two only take walkability away, so they must follow it to have the last
    // word on ledges and low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *m.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *m.solid);
    m.chf = rcAllocCompactHeightfield();
    if (!m.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *m.solid, *m.chf))
        return fail("compact height field");
    // Pulls the walkable area in by the agent radius, so that an agent's centre can follow the
    // edge. The outer rim of the field is eroded as well; the border keeps that loss outside the
    // tile's own square.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *m.chf)) return fail("eroding");
    if (!rcBuildDistanceField(&ctx, *m.chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *m.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions");
    m.cset = rcAllocContourSet();
    if (!m.cset || !rcBuildContours(&ctx, *m.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *m.cset))
        return fail("contours");
    // A normal result, as when a building covers the whole tile, so failed stays false.
    if (m.cset->nconts == 0) return out;  // nothing walkable in this tile
    m.pmesh = rcAllocPolyMesh();
    if (!m.pmesh || !rcBuildPolyMesh(&ctx, *m.cset, cfg.maxVertsPerPoly, *m.pmesh)) return fail("polygons");
    m.dmesh = rcAllocPolyMeshDetail();
    if (!m.dmesh || !rcBuildPolyMeshDetail(&ctx, *m.pmesh, *m.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *m.dmesh))
        return fail("detail mesh");
    if (m.pmesh->npolys == 0) return out;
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
    // Detour takes these three in metres, unlike the voxel counts in cfg.
    p.walkableHeight = m_settings.agentHeight;
    p.walkableRadius = m_settings.agentRadius;
    p.walkableClimb = m_settings.agentClimb;
    p.tileX = tx;
    // Detour's tile y is the grid's z direction.
    p.tileY = tz;
    p.tileLayer = 0;
    // The contours dropped the border, so the mesh bounds are the tile's own square.
    rcVcopy(p.bmin, m.pmesh->bmin);
    rcVcopy(p.bmax, m.pmesh->bmax);
    // The polygon vertices are whole voxel steps from bmin, and Detour needs both cell sizes to
    // turn them into world positions.
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return fail("mesh data");
    // From here the result owns the buffer, and Free releases it unless the caller takes it over.
    out.data.reset(data);
    out.size = dataSize;
    out.polygons = p.polyCount;
    return out;
}

}  // namespace cw
