#pragma once
// Turns a terrain into GPU meshes: the height map as a grid whose vertex colours carry the
// weights of the first four texture layers, and its tree records as simple trees (a trunk
// and a crown: a cone for prototypes named like conifers, a ball otherwise), scaled by
// each record's width and height scale; a record scaled to 0 draws nothing. The trees are
// copies of three unit shapes (trunk, cone, ball), each with its matrix and tint, which the
// renderer draws in one call per shape. Meshes and copies are rebuilt only when the
// terrain data's versions change.
//
// The ground and the trees are cut into square pieces of kPieceCells x kPieceCells grid
// cells (a tree belongs to the piece its foot stands in), each with its box, so that the
// renderer can skip the pieces a camera does not see. The pieces share their edge
// vertices' exact positions, so the cut leaves no seams.
//
// The ground's four layers are drawn from one texture over the whole terrain (about a
// quarter metre per texel) that the renderer bakes from the layers whenever the weights or
// layers change: one look-up per pixel instead of four.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <vector>

#include "engine/gl/GlTexture.h"
#include "engine/gl/GpuMesh.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace cw {

class Terrain;
class TerrainData;

class TerrainDrawer {
public:
    static constexpr int kPieceCells = 32;

    // The unit shapes the trees are made of.
    enum TreeShape { kTrunk, kCone, kBall, kTreeShapes };
    /// One part of one tree: a unit shape scaled and moved (terrain-local), tinted.
    struct TreeCopy {
        TreeShape shape;
        Vector3 scale, offset;
        Color tint;
        Matrix4x4 Model() const;
    };

    struct Piece {
        GpuMesh* ground = nullptr;
        const std::vector<GpuInstance>* trees = nullptr;  // kTreeShapes lists, terrain-local
        Bounds bounds;  // terrain-local box around the piece's ground and trees
    };
    struct Meshes {
        std::vector<Piece> pieces;
        GpuMesh* treeShapes[kTreeShapes] = {};
        const char* treeTextures[kTreeShapes] = {"bark", "leaves", "leaves"};
        std::string layerTextures[4];
        float layerTiles[4][2] = {{15, 15}, {15, 15}, {15, 15}, {15, 15}};
        unsigned albedo = 0;  // the baked layer texture (albedoSize texels a side)
        int albedoSize = 0;
        bool albedoStale = false;  // true once after a change: the caller bakes it now
    };

    /// Texels a side of the baked layer texture of a terrain `size` metres across: a
    /// power of two near a quarter metre per texel, within [64, 2048].
    static int AlbedoSize(const Vector3& size);

    /// Up-to-date meshes of `terrain`.
    Meshes Get(const Terrain& terrain);
    /// Forgets terrains that no longer exist.
    void Collect();

    /// Builds the tree meshes of `data` in the terrain's local space (for tests too).
    static void BuildTrees(const TerrainData& data, Mesh& trunks, Mesh& crowns);
    /// Builds the ground grid of `data` in the terrain's local space.
    static void BuildGround(const TerrainData& data, Mesh& ground);
    /// Builds the part of the ground grid between samples [fromX, toX] x [fromZ, toZ]
    /// (clamped to the grid).
    static void BuildGround(const TerrainData& data, int fromX, int fromZ, int toX, int toZ, Mesh& ground);
    /// Builds the tree meshes of the records listed in `trees` (indices into the records):
    /// their copies placed into one trunk and one crown mesh.
    static void BuildTrees(const TerrainData& data, const std::vector<size_t>& trees, Mesh& trunks,
                           Mesh& crowns);
    /// The parts of the trees listed in `trees` (indices into the records; felled records
    /// and indices past the end give none).
    static std::vector<TreeCopy> TreeCopies(const TerrainData& data, const std::vector<size_t>& trees);
    /// The unit mesh of a tree shape.
    static const Mesh& ShapeMesh(TreeShape shape);

private:
    struct PieceMeshes {
        std::unique_ptr<GpuMesh> ground;
        std::vector<GpuInstance> trees[kTreeShapes];
        Bounds groundBounds, treeBounds;
        bool hasTrees = false;
    };
    struct Entry {
        std::weak_ptr<TerrainData> data;
        uint64_t heights = 0, alpha = 0, trees = 0;
        int piecesX = 0, piecesZ = 0;
        std::vector<PieceMeshes> pieces;
        GlTexture albedo;
        int albedoSize = 0;
        uint64_t bakedAlpha = 0;
        std::string bakedLayers;  // the layer textures and tiles the albedo was baked from
        bool seen = false;
    };
    std::unordered_map<const Terrain*, Entry> m_entries;
    std::unique_ptr<GpuMesh> m_shapes[kTreeShapes];
};

}  // namespace cw
