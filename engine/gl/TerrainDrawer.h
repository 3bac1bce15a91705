#pragma once
// Turns a terrain into GPU meshes: the height map as a grid whose vertex colours carry the
// weights of the first four texture layers, and its tree records as simple trees (a trunk
// and a crown: a cone for prototypes named like conifers, a ball otherwise), scaled by
// each record's width and height scale; a record scaled to 0 draws nothing. Meshes are
// rebuilt only when the terrain data's versions change.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/gl/GpuMesh.h"

namespace cw {

class Terrain;
class TerrainData;

class TerrainDrawer {
public:
    struct Meshes {
        GpuMesh* ground = nullptr;
        GpuMesh* trunks = nullptr;
        GpuMesh* crowns = nullptr;
        std::string layerTextures[4];
        float layerTiles[4][2] = {{15, 15}, {15, 15}, {15, 15}, {15, 15}};
    };

    /// Up-to-date meshes of `terrain`.
    Meshes Get(const Terrain& terrain);
    /// Forgets terrains that no longer exist.
    void Collect();

    /// Builds the tree meshes of `data` in the terrain's local space (for tests too).
    static void BuildTrees(const TerrainData& data, Mesh& trunks, Mesh& crowns);
    /// Builds the ground grid of `data` in the terrain's local space.
    static void BuildGround(const TerrainData& data, Mesh& ground);

private:
    struct Entry {
        std::weak_ptr<TerrainData> data;
        uint64_t heights = 0, alpha = 0, trees = 0;
        std::unique_ptr<GpuMesh> ground, trunks, crowns;
        bool seen = false;
    };
    std::unordered_map<const Terrain*, Entry> m_entries;
};

}  // namespace cw
