#pragma once
// Private to engine/navigation: runs Recast for one tile of a tiled Detour mesh. Tiles are
// squares of whole voxels on a grid whose origin the navigation system chooses; each tile is
// built from the geometry within its border (the agent radius plus a few voxels) so that
// the walkable area of neighbouring tiles meets exactly at the shared edge.

#include <memory>

#include "engine/navigation/NavMeshBuildSettings.h"

namespace cw {

struct NavGeometry;

struct NavTileData {
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> data;  // Detour tile data (dtAlloc'd)
    int size = 0;
    int polygons = 0;
    bool failed = false;  // a Recast step failed (logged); an empty tile is not a failure
};

class NavTileBuilder {
public:
    /// Derives the voxel configuration from the settings.
    explicit NavTileBuilder(const NavMeshBuildSettings& settings);

    /// Side of a tile in metres (the requested size rounded to whole voxels, 16..1024 of them).
    float TileWorldSize() const { return static_cast<float>(m_tileVoxels) * m_cs; }
    /// How far outside its square a tile reads geometry (at least the agent radius).
    float BorderWorldSize() const { return static_cast<float>(m_borderSize) * m_cs; }

    /// Builds tile (tx, tz) whose square starts at (minX, minZ) from `geometry` (which should
    /// hold what lies within the tile's border); empty data when nothing there is walkable.
    /// `limit` (when non-null) clips the height range.
    NavTileData Build(const NavGeometry& geometry, int tx, int tz, float minX, float minZ,
                      const Bounds* limit) const;

private:
    NavMeshBuildSettings m_settings;
    float m_cs = 0.25f;
    float m_ch = 0.2f;
    int m_tileVoxels = 128;
    int m_walkableHeight = 0;
    int m_walkableClimb = 0;
    int m_walkableRadius = 0;
    int m_borderSize = 0;
};

}  // namespace cw
