/*
 * Builds terrains from small height functions and checks that physics agrees with them: rays, a
 * falling box and a character mover must meet the ground where the terrain says it is. The shared
 * helper fills the height data and syncs the collider, so a ray can be cast without running a
 * frame first. Later height edits are left to reach the collider through a physics step. Texture
 * weights and tree records are checked without physics queries, by reading back what was stored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/terrain/Terrain.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

class TerrainTest : public PhysicsFixture {
protected:
    // A terrain with its corner at `corner`, `size` metres, heights from `height(x, z)` (0..1).
    template <class F>
    Terrain& MakeTerrain(const Vector3& corner, const Vector3& size, int resolution, F height) {
        SceneObject& o = Make("Terrain");
        o.GetTransform().SetPosition(corner);
        auto& t = o.AddComponent<Terrain>();
        TerrainData& d = t.Data();
        // The resolution comes before the heights because SetHeights() refuses a list whose length
        // does not match it: 9 needs 9 * 9 = 81 values.
        d.SetHeightmapResolution(resolution);
        d.SetSize(size);
        std::vector<float> h(static_cast<size_t>(resolution * resolution));
        // Heights are stored row by row along x, so at resolution 17 the sample x = 3, z = 2 sits
        // at index 2 * 17 + 3 = 37.
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x) h[static_cast<size_t>(z * resolution + x)] = height(x, z);
        d.SetHeights(std::move(h));
        // Hands the heights to the collider at once; the ray test queries physics right after this
        // without a frame or step in between.
        t.SyncCollider();
        return t;
    }
};

TEST_F(TerrainTest, RayHitsReportTheTerrainColliderAndMatchSampledHeights) {
    // A fixed seed gives the same heights and the same ray positions on every run.
    Random::InitState(7);
    Terrain& t =
        MakeTerrain({-20, 1, -20}, {40, 10, 40}, 17, [](int, int) { return Random::Range(0.0f, 1.0f); });
    for (int i = 0; i < 20; ++i) {
        // The points stay a metre inside the edges at -20 and 20. The highest possible ground is 1
        // + 10 = 11, so a ray from 50 starts above it, and its length of 100 reaches below the
        // lowest ground at 1.
        const Vector3 p{Random::Range(-19.0f, 19.0f), 50, Random::Range(-19.0f, 19.0f)};
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(p, {0, -1, 0}, hit, 100));
        EXPECT_NEAR(hit.point.y, t.SampleWorldHeight(p), 1e-3f) << "at " << p.x << ", " << p.z;
        // SampleHeight() is measured from the terrain's own corner, which lies at y = 1, hence the
        // difference of 1.
        EXPECT_NEAR(t.SampleHeight(p), t.SampleWorldHeight(p) - 1, 1e-5f);
        EXPECT_NE(dynamic_cast<TerrainCollider*>(hit.GetCollider()), nullptr);
        EXPECT_EQ(Terrain::FromCollider(hit.GetCollider()), &t);
        EXPECT_GE(hit.triangleIndex, 0);
    }
    EXPECT_EQ(Terrain::FromCollider(nullptr), nullptr);
}

TEST_F(TerrainTest, ADroppedBoxComesToRestOnTheTerrain) {
    MakeTerrain({-50, 1, -50}, {100, 30, 100}, 33, [](int, int) { return 0.1f; });  // ground at y = 4
    Rigidbody& crate = Crate("Crate", {0, 8, 0});
    Steps(200);
    // The crate's centre rests half a metre above the ground, which is at 1 + 0.1 * 30 = 4.
    EXPECT_NEAR(crate.Position().y, 4.5f, 0.02f);
}

TEST_F(TerrainTest, TheMoverLandsOnTheTerrain) {
    Terrain& t = MakeTerrain({-50, 0, -50}, {100, 20, 100}, 33, [](int x, int z) {
        // Gentle waves between 0.08 and 0.12 of the 20 metre height, so the ground lies between
        // 1.6 and 2.4 and the player starts well above it.
        return 0.1f + 0.02f * std::sin(x * 0.5f) * std::cos(z * 0.5f);
    });
    SceneObject& o = Make("Player");
    o.GetTransform().SetPosition({3, 10, 4});
    auto& cc = o.AddComponent<CharacterController>();
    cc.SetCenter({0, 1, 0});
    float fall = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // In the air the downward speed grows by 20 * kFrame a frame. On the ground it is reset to
        // -1 rather than 0, so that each move still presses down and finds the ground again.
        fall = cc.IsGrounded() ? -1.0f : fall - 20 * kFrame;
        cc.Move({0, fall * kFrame, 0});
    }
    EXPECT_TRUE(cc.IsGrounded());
    // The capsule's rounded bottom touches the ground within a few centimetres of the sample.
    EXPECT_NEAR(o.GetTransform().Position().y, t.SampleWorldHeight(o.GetTransform().Position()), 0.05f);
}

TEST_F(TerrainTest, HeightChangesReachTheColliderByTheNextStep) {
    Terrain& t = MakeTerrain({-10, 0, -10}, {20, 10, 20}, 9, [](int, int) { return 0.0f; });
    Frames(1);  // the terrain starts
    std::vector<float> raised(81, 0.5f);
    // Only the data is changed and SyncCollider() is not called, so the hit below proves that the
    // step carried the new heights over: 0.5 * 10 = 5.
    ASSERT_TRUE(t.Data().SetHeights(raised));
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 5, 1e-3f);
    EXPECT_FALSE(t.Data().SetHeights(std::vector<float>(5, 0.0f)));  // wrong count: refused
}

TEST_F(TerrainTest, TextureWeightsAreReadAtTheCellUnderAPoint) {
    Terrain& t = MakeTerrain({100, 0, 100}, {40, 10, 40}, 9, [](int, int) { return 0.0f; });
    TerrainData& d = t.Data();
    d.SetLayers({{"Grass", "grass", {15, 15}}, {"Rock", "rock", {15, 15}}});
    // Four cells over 40 metres make each cell 10 metres wide. With the corner at 100, the point
    // (125, 115) gives (25 / 10, 15 / 10), which is cell (2, 1).
    d.SetAlphamapResolution(4, 4);
    EXPECT_EQ(d.GetAlphamap(3, 3), (std::vector<float>{1, 0}));  // everything starts on the first layer
    ASSERT_TRUE(d.SetAlphamap(2, 1, {0.2f, 0.8f}));
    struct Case {
        Vector3 point;
        std::vector<float> expected;
    } cases[] = {
        {{125, 0, 115}, {0.2f, 0.8f}},  // cell (2, 1): x in [120, 130), z in [110, 120)
        {{120, 0, 110}, {0.2f, 0.8f}},  // the cell's own corner
        {{119.9f, 0, 115}, {1, 0}},     // the cell to its left
        {{140, 0, 140}, {1, 0}},        // the far corner belongs to the last cell
        {{99, 0, 115}, {}},             // off the terrain
        {{141, 0, 115}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.GetAlphamapAt(c.point), c.expected) << c.point.x << ", " << c.point.z;
    // Valid cell indexes are 0 to 3; one past either end gives an empty list, not the nearest
    // cell.
    EXPECT_TRUE(d.GetAlphamap(4, 0).empty());
    EXPECT_TRUE(d.GetAlphamap(-1, 0).empty());
    EXPECT_FALSE(d.SetAlphamap(0, 0, {1}));  // one weight per layer
}

TEST_F(TerrainTest, TreeRecordsAreCopiedReplacedOneByOneAndRestoredWhole) {
    TerrainData d;
    d.SetTreePrototypes({{"Pine", "MineablePine"}, {"Birch", ""}});
    std::vector<TreeInstance> trees(3);
    for (int i = 0; i < 3; ++i)
        trees[static_cast<size_t>(i)].position = {0.1f * static_cast<float>(i + 1), 0, 0.5f};
    d.SetTreeInstances(trees);
    // Kept as the reference for the untouched records and for the restore at the end.
    const std::vector<TreeInstance> initial = d.TreeInstances();

    std::vector<TreeInstance> copy = d.TreeInstances();
    copy[0].widthScale = 7;
    EXPECT_EQ(d.GetTreeInstance(0).widthScale, 1);  // a copy: the terrain's record is untouched

    // The version is how a change to the trees can be noticed without comparing the records.
    const uint64_t before = d.TreesVersion();
    TreeInstance felled = d.GetTreeInstance(1);
    felled.widthScale = felled.heightScale = 0;
    ASSERT_TRUE(d.SetTreeInstance(1, felled));
    EXPECT_GT(d.TreesVersion(), before);
    EXPECT_EQ(d.GetTreeInstance(1).heightScale, 0);
    EXPECT_EQ(d.GetTreeInstance(0), initial[0]);
    EXPECT_EQ(d.GetTreeInstance(2), initial[2]);

    const uint64_t afterReplace = d.TreesVersion();
    // With three trees the valid indexes are 0 to 2. A refused write must leave the version alone
    // too, since nothing changed.
    EXPECT_FALSE(d.SetTreeInstance(3, felled));
    EXPECT_FALSE(d.SetTreeInstance(-1, felled));
    EXPECT_EQ(d.TreesVersion(), afterReplace);

    d.SetTreeInstances(initial);
    EXPECT_EQ(d.TreeInstances(), initial);
}

TEST_F(TerrainTest, SnappingTreesPutsThemOnTheGround) {
    Terrain& t =
        MakeTerrain({0, 0, 0}, {10, 20, 10}, 5, [](int x, int) { return 0.1f * static_cast<float>(x); });
    TreeInstance tree;
    // Positions are fractions of the terrain's size, so 0.5 of 10 is x = 5, on grid column 2 where
    // the height is 0.2. Passing true below replaces the 0.9 with that height.
    tree.position = {0.5f, 0.9f, 0.5f};
    t.Data().SetTreeInstances({tree}, true);
    EXPECT_NEAR(t.Data().GetTreeInstance(0).position.y, 0.2f, 1e-5f);  // height 4 m of 20
    // Columns are 10 / 4 = 2.5 metres apart and rise by 0.1 * 20 = 2 metres, a slope of 0.8 along
    // x, so the normal leans towards negative x.
    EXPECT_TRUE(Approximately(t.GetInterpolatedNormal({5, 0, 5}), Vector3(-0.8f, 1, 0).Normalized(), 1e-4f));
}

}  // namespace
}  // namespace cw::test
