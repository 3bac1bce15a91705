#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace cw::test {
namespace {

// A 64 x 64 m terrain from (0, 0, 0), ground at y = 1, in 16 m tiles: tile borders lie at
// x and z = 16, 32 and 48. With the default agent (radius 0.5, 0.25 m voxels) a tile reads
// geometry up to 1.25 m beyond its square.
class NavigationTilesTest : public NavigationTest {
protected:
    NavigationTilesTest() {
        NavMeshBuildSettings s;
        s.tileSize = 16;
        nav->SetSettings(s);
        SceneObject& o = Make("Terrain");
        auto& t = o.AddComponent<Terrain>();
        t.Data().SetHeightmapResolution(33);
        t.Data().SetSize({64, 10, 64});
        t.Data().SetHeights(std::vector<float>(33 * 33, 0.1f));
    }
    bool OnMesh(const Vector3& p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition({p.x, 1, p.z}, 0.3f, hit);
    }
    // Runs one frame and lets the mesh catch up (queries update it when no agent does).
    void FrameAndUpdate() {
        Frames(1);
        nav->EnsureBuilt();
    }
};

TEST_F(NavigationTilesTest, TheWholeBuildCoversTheGridAndTilesMeetAtTheirBorders) {
    nav->Build();
    EXPECT_EQ(nav->LastRebuiltTileCount(), 16);
    EXPECT_EQ(nav->TileCount(), 16);
    for (const Vector3& p : {Vector3{16, 1, 8}, Vector3{32, 1, 32}, Vector3{47.99f, 1, 48.01f}})
        EXPECT_TRUE(OnMesh(p)) << p.x << ", " << p.z;
}

TEST_F(NavigationTilesTest, TerrainChangesRebuildTheWholeMesh) {
    nav->Build();
    Terrain* t = engine->FindObjectOfType<Terrain>();
    ASSERT_NE(t, nullptr);
    std::vector<float> heights(33 * 33, 0.1f);
    heights[16 * 33 + 16] = 0.5f;  // a 4 m spike at (32, 32)
    t->Data().SetHeights(heights);
    FrameAndUpdate();
    EXPECT_EQ(nav->WholeBuildCount(), 2);
    EXPECT_FALSE(OnMesh({32, 1, 32}));
    t->GetTransform().SetPosition({64, 0, 0});  // moved: the old place is bare
    FrameAndUpdate();
    EXPECT_EQ(nav->WholeBuildCount(), 3);
    EXPECT_FALSE(OnMesh({8, 1, 8}));
    EXPECT_TRUE(OnMesh({72, 1, 8}));
}

TEST_F(NavigationTilesTest, LimitedBoundsMeshOnlyTheirInside) {
    NavMeshBuildSettings s = nav->Settings();
    s.tileSize = 16;
    s.limitBounds = true;
    s.bounds = Bounds::FromMinMax({10, -5, 10}, {30, 5, 40});
    nav->SetSettings(s);
    nav->EnsureBuilt();
    EXPECT_TRUE(OnMesh({20, 1, 20}));
    EXPECT_TRUE(OnMesh({20, 1, 38}));
    EXPECT_FALSE(OnMesh({5, 1, 20}));
    EXPECT_FALSE(OnMesh({20, 1, 45}));
    EXPECT_FALSE(OnMesh({40, 1, 20}));
    EXPECT_EQ(nav->LastRebuiltTileCount(), 2 * 3);  // x 0..31, z 0..47 in whole tiles
}

struct TileCase {
    const char* name;
    Vector3 center;
    Vector3 size;
    int tiles;  // 0: outside the mesh, nothing is rebuilt
};

TEST_F(NavigationTilesTest, PlacingAndRemovingAnObstacleRebuildsOnlyTheTilesItTouches) {
    const TileCase cases[] = {
        {"inside one tile", {24, 2, 24}, {3, 2, 3}, 1},
        {"near the terrain's outer edge", {4, 2, 4}, {2, 2, 2}, 1},
        {"within the agent's reach of a border", {31, 2, 24}, {1, 2, 1}, 2},
        {"across a border", {32, 2, 24}, {2, 2, 3}, 2},
        {"across a corner", {32, 2, 32}, {2, 2, 2}, 4},
        {"along a whole row of tiles", {32, 2, 8}, {60, 2, 2}, 4},
        {"beside the mesh", {100, 2, 100}, {2, 2, 2}, 0},
    };
    nav->Build();
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int whole = nav->WholeBuildCount(), builds = nav->BuildCount();
        BoxCollider& wall = Wall(c.center, c.size);
        FrameAndUpdate();
        EXPECT_EQ(nav->WholeBuildCount(), whole);
        if (c.tiles == 0) {
            EXPECT_EQ(nav->BuildCount(), builds);
        } else {
            EXPECT_EQ(nav->BuildCount(), builds + 1);
            EXPECT_EQ(nav->LastRebuiltTileCount(), c.tiles);
            EXPECT_FALSE(OnMesh(c.center));
        }
        engine->Destroy(&wall.GameObject());
        FrameAndUpdate();
        EXPECT_EQ(nav->WholeBuildCount(), whole);
        if (c.tiles > 0) {
            EXPECT_EQ(nav->BuildCount(), builds + 2);
            EXPECT_EQ(nav->LastRebuiltTileCount(), c.tiles);
            EXPECT_TRUE(OnMesh(c.center));
        }
        EXPECT_EQ(nav->TileCount(), 16);
    }
}

TEST_F(NavigationTilesTest, MovingDisablingAndUnmarkingAnObstacleRebuildsItsOldAndNewTiles) {
    BoxCollider& wall = Wall({8, 2, 8}, {3, 2, 3});
    nav->Build();
    ASSERT_FALSE(OnMesh({8, 1, 8}));

    wall.GetTransform().SetPosition({56, 2, 56});  // from tile (0, 0) to tile (3, 3)
    FrameAndUpdate();
    EXPECT_EQ(nav->LastRebuiltTileCount(), 2);
    EXPECT_TRUE(OnMesh({8, 1, 8}));
    EXPECT_FALSE(OnMesh({56, 1, 56}));

    // Turning it in place changes its footprint: its own tile only.
    wall.SetSize({8, 2, 1});
    FrameAndUpdate();
    EXPECT_EQ(nav->LastRebuiltTileCount(), 1);
    EXPECT_FALSE(OnMesh({59, 1, 56}));
    wall.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    FrameAndUpdate();
    EXPECT_EQ(nav->LastRebuiltTileCount(), 1);
    EXPECT_TRUE(OnMesh({59, 1, 56}));
    EXPECT_FALSE(OnMesh({56, 1, 59}));

    const int builds = nav->BuildCount();
    wall.SetEnabled(false);
    FrameAndUpdate();
    EXPECT_EQ(nav->BuildCount(), builds + 1);
    EXPECT_TRUE(OnMesh({56, 1, 59}));
    wall.SetEnabled(true);
    FrameAndUpdate();
    EXPECT_FALSE(OnMesh({56, 1, 59}));
    wall.SetNavigationObstacle(false);
    FrameAndUpdate();
    EXPECT_TRUE(OnMesh({56, 1, 59}));
    EXPECT_EQ(nav->BuildCount(), builds + 3);
    EXPECT_EQ(nav->LastRebuiltTileCount(), 1);

    // Frames in which nothing about the obstacles changes rebuild nothing.
    Frames(5);
    nav->EnsureBuilt();
    EXPECT_EQ(nav->BuildCount(), builds + 3);
    EXPECT_EQ(nav->WholeBuildCount(), 1);
}

TEST_F(NavigationTilesTest, AStillBaseCostsNoObstacleChecksWhileOtherThingsMove) {
    // 400 pieces in a square, and a body walking through the scene every frame.
    for (int i = 0; i < 400; ++i)
        Wall({8 + static_cast<float>(i % 20) * 2.4f, 2, 8 + static_cast<float>(i / 20) * 2.4f}, {1, 2, 1});
    BoxCollider& walker = Box("Walker", {2, 2, 2});
    nav->Build();
    FrameAndUpdate();
    const uint64_t visits = nav->ObstacleVisitCount();
    const int builds = nav->BuildCount();
    for (int i = 0; i < 10; ++i) {
        walker.GetTransform().SetPosition({2, 2, 2 + static_cast<float>(i)});
        FrameAndUpdate();
    }
    EXPECT_EQ(nav->ObstacleVisitCount(), visits);
    EXPECT_EQ(nav->BuildCount(), builds);

    // One piece moved: that one is looked at, and its tiles are rebuilt.
    Collider* piece = Physics::OverlapSphere({8, 2, 8}, 0.3f).at(0);
    piece->GetTransform().SetPosition({60, 2, 60});
    FrameAndUpdate();
    EXPECT_EQ(nav->ObstacleVisitCount(), visits + 1);
    EXPECT_EQ(nav->BuildCount(), builds + 1);
    EXPECT_TRUE(OnMesh({8, 1, 8}));
    EXPECT_FALSE(OnMesh({60, 1, 60}));
    // Destroyed: its tile opens again without a walk over the others.
    engine->Destroy(&piece->GameObject());
    FrameAndUpdate();
    EXPECT_EQ(nav->ObstacleVisitCount(), visits + 1);
    EXPECT_TRUE(OnMesh({60, 1, 60}));
    EXPECT_EQ(nav->WholeBuildCount(), 1);
}

TEST_F(NavigationTilesTest, ChangesTooManyToNoteOneByOneAreStillAllFound) {
    BoxCollider& wall = Wall({8, 2, 8}, {3, 2, 3});
    nav->Build();
    ASSERT_FALSE(OnMesh({8, 1, 8}));
    // Thousands of obstacles come and go beside the mesh within one frame, while the wall moves.
    for (int i = 0; i < 2500; ++i) engine->DestroyImmediate(&Wall({200, 2, 200}, {1, 1, 1}).GameObject());
    wall.GetTransform().SetPosition({40, 2, 40});
    FrameAndUpdate();
    EXPECT_TRUE(OnMesh({8, 1, 8}));
    EXPECT_FALSE(OnMesh({40, 1, 40}));
    EXPECT_EQ(nav->WholeBuildCount(), 1);
}

TEST_F(NavigationTilesTest, AnAgentOnARebuiltTileWalksAroundAWallPlacedAcrossItsPath) {
    NavMeshAgent& a = Agent({18, 1, 24});
    a.SetSpeed(4);
    a.SetStoppingDistance(0.3f);
    ASSERT_TRUE(a.SetDestination({56, 1, 24}));
    Frames(30);  // half a second: it walks inside tile (1, 1)
    const int whole = nav->WholeBuildCount();
    const Vector3 before = a.GetTransform().Position();
    ASSERT_GT(before.x, 19);
    ASSERT_LT(before.x, 28);

    // A wall straddling the border x = 32 from z = 12 to 36, right across the path.
    Wall({32, 2, 24}, {2, 2, 24});
    Frames(1);
    EXPECT_EQ(nav->WholeBuildCount(), whole);
    EXPECT_EQ(nav->LastRebuiltTileCount(), 6);  // tiles x 1..2, z 0..2
    // The agent's own tile was rebuilt under it: it neither jumps nor stops.
    EXPECT_LT(Vector3::Distance(a.GetTransform().Position(), before), 4 * kFrame * 2 + 0.01f);
    EXPECT_TRUE(a.IsOnNavMesh());

    bool arrived = false, wentAround = false, crossedWall = false;
    for (float t = 0; t < 30 && !arrived; t += kFrame) {
        Frames(1);
        const Vector3 p = a.GetTransform().Position();
        if (std::fabs(p.x - 32) < 1.2f && std::fabs(p.z - 24) < 12.2f) crossedWall = true;
        if (std::fabs(p.z - 24) > 12) wentAround = true;
        if (!a.PathPending() && a.RemainingDistance() <= a.StoppingDistance()) arrived = true;
    }
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_TRUE(wentAround);
    EXPECT_LE(Vector3::Distance(a.GetTransform().Position(), a.Destination()), 0.3f + 0.05f);
    EXPECT_EQ(nav->WholeBuildCount(), whole);
}

TEST_F(NavigationTilesTest, RemovingTheWallReopensTheStraightPath) {
    BoxCollider& wall = Wall({32, 2, 24}, {2, 2, 24});
    NavMeshAgent& a = Agent({20, 1, 24});
    a.SetSpeed(2);
    ASSERT_TRUE(a.SetDestination({44, 1, 24}));
    Frames(30);
    ASSERT_TRUE(a.HasPath());
    // Around the wall's end: well over the straight 24 m.
    EXPECT_GT(a.RemainingDistance(), 30);

    engine->Destroy(&wall.GameObject());
    Frames(10);
    ASSERT_TRUE(a.HasPath());
    const Vector3 p = a.GetTransform().Position();
    EXPECT_NEAR(a.RemainingDistance(), Vector3::Distance(p, {44, 1, 24}), 0.3f);
    EXPECT_LT(std::fabs(p.z - 24), 2);
    EXPECT_TRUE(WalkUntilArrived(a, 20));
    EXPECT_EQ(nav->WholeBuildCount(), 1);
}

TEST_F(NavigationTilesTest, RemovingAWallAwayFromAnAgentsDetourOpensTheShorterWay) {
    // A wall at x = 32 from z = 0 to 60 with one gap, z 20..28, closed by a third piece:
    // the way round is by the gap at the north edge (z 60..64).
    Wall({32, 2, 10}, {2, 2, 20});
    BoxCollider& plug = Wall({32, 2, 24}, {2, 2, 8});
    Wall({32, 2, 44}, {2, 2, 32});
    NavMeshAgent& a = Agent({8, 1, 24});
    a.SetSpeed(4);
    ASSERT_TRUE(a.SetDestination({56, 1, 24}));
    Frames(30);
    ASSERT_TRUE(a.HasPath());
    EXPECT_GT(a.RemainingDistance(), 70);

    // The plug's tiles, (1, 1) and (2, 1), are nowhere on the agent's way round.
    engine->Destroy(&plug.GameObject());
    Frames(10);
    EXPECT_EQ(nav->LastRebuiltTileCount(), 2);
    ASSERT_TRUE(a.HasPath());
    const Vector3 p = a.GetTransform().Position();
    EXPECT_LT(a.RemainingDistance(), Vector3::Distance(p, {32, 1, 24}) + 24 + 1);
    EXPECT_TRUE(WalkUntilArrived(a, 20));
}

TEST_F(NavigationTilesTest, AnAgentUnderANewObstacleIsPutBesideItAndWalksOn) {
    NavMeshAgent& a = Agent({24, 1, 24});
    a.SetSpeed(6);
    ASSERT_TRUE(a.SetDestination({56, 1, 56}));
    Frames(2);
    // A slab from 12 to 36 in x and z lands on the agent.
    Wall({24, 2, 24}, {24, 2, 24});
    Frames(1);
    ASSERT_TRUE(a.IsOnNavMesh());
    const Vector3 p = a.GetTransform().Position();
    EXPECT_TRUE(std::fabs(p.x - 24) > 12 || std::fabs(p.z - 24) > 12) << p.x << ", " << p.z;
    EXPECT_TRUE(WalkUntilArrived(a, 20));
}

}  // namespace
}  // namespace cw::test
