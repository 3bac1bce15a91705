/*
 * Checks that terrain geometry built in parts matches the geometry built in one go, for the ground
 * grid and for the trees. HillyData makes an uneven terrain, BuildGround or BuildTrees fills
 * meshes from it both whole and split, and the two results are compared. Ground is compared
 * triangle by triangle through Triangles, trees by triangle count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/gl/TerrainDrawer.h"
#include "engine/render/Mesh.h"
#include "engine/terrain/TerrainData.h"

namespace cw {
namespace {

using Triangle = std::array<float, 9>;

// Resolves the indices to positions and sorts the result, so two meshes compare equal whatever
// order their triangles come in and however they share vertices. Corner order within a triangle is
// kept, so a different winding or starting corner counts as a difference.
std::vector<Triangle> Triangles(const Mesh& mesh) {
    std::vector<Triangle> out;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const Vector3& p = v[idx[i + k]];
            t[k * 3] = p.x, t[k * 3 + 1] = p.y, t[k * 3 + 2] = p.z;
        }
        out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Heights stay between 0.1 and 0.9, and the wave runs at different rates along x and z, so swapped
// axes would give other vertices.
TerrainData HillyData(int resolution) {
    TerrainData data;
    data.SetHeightmapResolution(resolution);
    data.SetSize({120, 30, 90});
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x)
            data.SetHeight(x, z, 0.5f + 0.4f * std::sin(x * 0.3f + z * 0.17f));
    return data;
}

// The pieces the renderer draws are exactly the whole grid cut up: every triangle once, at
// the same place, with no seam and nothing lost at an uneven last piece.
TEST(TerrainDrawerTest, GroundPiecesTogetherAreTheWholeGround) {
    for (const int resolution : {33, 65, 70, 129}) {
        const TerrainData data = HillyData(resolution);
        Mesh whole;
        TerrainDrawer::BuildGround(data, whole);
        std::vector<Triangle> pieces;
        const int step = TerrainDrawer::kPieceCells;
        for (int z = 0; z < resolution - 1; z += step)
            for (int x = 0; x < resolution - 1; x += step) {
                Mesh piece;
                // The far corner is passed unclamped: 70 samples make 69 cells, so unless the
                // piece size divides 69 the last piece reaches past the edge and BuildGround has
                // to stop there.
                TerrainDrawer::BuildGround(data, x, z, x + step, z + step, piece);
                const std::vector<Triangle> t = Triangles(piece);
                pieces.insert(pieces.end(), t.begin(), t.end());
            }
        std::sort(pieces.begin(), pieces.end());
        EXPECT_EQ(pieces, Triangles(whole)) << resolution;
    }
}

TEST(TerrainDrawerTest, TreesSplitByRecordAddUpToTheWholeWood) {
    TerrainData data = HillyData(65);
    data.SetTreePrototypes({TreePrototype{"Pine", ""}, TreePrototype{"Oak", ""}});
    for (int i = 0; i < 12; ++i) {
        TreeInstance tree;
        tree.position = {(i % 4) / 4.0f + 0.1f, 0, (i / 4) / 3.0f + 0.1f};
        // Prototypes alternate with the record number, so the even list is six Pines and the odd
        // list six Oaks, of which record 5 has zero width.
        tree.prototypeIndex = i % 2;
        if (i == 5) tree.widthScale = 0;  // felled
        data.AddTreeInstance(tree);
    }
    Mesh trunks, crowns;
    TerrainDrawer::BuildTrees(data, trunks, crowns);
    Mesh evenTrunks, evenCrowns, oddTrunks, oddCrowns;
    std::vector<size_t> even, odd;
    for (size_t i = 0; i < 12; ++i) (i % 2 ? odd : even).push_back(i);
    odd.push_back(99);  // an index past the records is skipped
    TerrainDrawer::BuildTrees(data, even, evenTrunks, evenCrowns);
    TerrainDrawer::BuildTrees(data, odd, oddTrunks, oddCrowns);
    // Keeps the sums below from matching merely because nothing was drawn.
    EXPECT_GT(trunks.TriangleCount(), 0u);
    EXPECT_EQ(evenTrunks.TriangleCount() + oddTrunks.TriangleCount(), trunks.TriangleCount());
    EXPECT_EQ(evenCrowns.TriangleCount() + oddCrowns.TriangleCount(), crowns.TriangleCount());
    EXPECT_LT(oddTrunks.TriangleCount(), evenTrunks.TriangleCount()) << "the felled tree draws nothing";
}

}  // namespace
}  // namespace cw
