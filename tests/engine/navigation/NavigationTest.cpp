#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace cw::test {
namespace {

TEST_F(NavigationTest, AnAgentWalksAroundAnObstacleToItsDestination) {
    Ground();
    Wall({0, 2, 0}, {2, 2, 16});  // a long wall between start and goal
    NavMeshAgent& a = Agent({-6, 1, 0});
    a.SetSpeed(4);
    a.SetStoppingDistance(0.3f);
    ASSERT_TRUE(a.SetDestination({6, 1, 0}));
    EXPECT_TRUE(a.PathPending() || a.HasPath());
    EXPECT_GT(a.RemainingDistance(), 0.3f);  // never "arrived" before the path is known
    Frames(1);
    // Round the wall's end: a corner beyond its tip first, the destination last.
    const std::vector<Vector3> corners = a.PathCorners();
    ASSERT_GE(corners.size(), 2u);
    EXPECT_GT(std::fabs(corners.front().z), 8);
    EXPECT_LT(Vector3::Distance(corners.back(), {6, 1, 0}), 0.3f);

    float closestToWall = 1e9f;
    bool arrived = false;
    for (float t = 0; t < 20 && !arrived; t += kFrame) {
        Frames(1);
        const Vector3 p = a.GetTransform().Position();
        if (std::fabs(p.z) < 8) closestToWall = std::min(closestToWall, std::fabs(p.x));
        if (!a.PathPending() && a.RemainingDistance() <= a.StoppingDistance()) arrived = true;
    }
    ASSERT_TRUE(arrived);
    const Vector3 end = a.GetTransform().Position();
    EXPECT_TRUE(a.PathCorners().empty());
    EXPECT_LE(Vector3::Distance(end, {6, 1, 0}), 0.3f + 0.05f);
    EXPECT_GT(closestToWall, 1.0f);  // it never crossed the wall's footprint
    EXPECT_TRUE(a.HasPath());
    EXPECT_NEAR(end.y, 1, 0.25f);  // the mesh lies within a voxel of the ground
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinTheRadiusOnly) {
    Ground();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 2.5f, 4}, 2, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 3, 0.05f);
    EXPECT_NEAR(hit.position.z, 4, 0.05f);
    EXPECT_NEAR(hit.position.y, 1, 0.25f);
    EXPECT_NEAR(hit.distance, Vector3::Distance({3, 2.5f, 4}, hit.position), 1e-4f);
    // 4 m above the ground: not within 2 m, though inside the search box's corner region.
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 4}, 2, hit));
    EXPECT_FALSE(hit.hit);
    // Beside the mesh: the nearest point is on its edge, if near enough.
    ASSERT_TRUE(NavMesh::SamplePosition({21, 1, 0}, 3, hit));
    EXPECT_LT(hit.position.x, 20);
    EXPECT_FALSE(NavMesh::SamplePosition({30, 1, 0}, 3, hit));
}

TEST_F(NavigationTest, ObstaclesAreNotWalkableAndRebuildsFollowNewObstacles) {
    Ground();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 1, 5}, 0.5f, hit));
    const int builds = nav->BuildCount();
    Wall({5, 2, 5}, {3, 2, 3});
    Frames(1);
    // The box's top is not walkable and the ground under it is gone.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 1, 5}, 0.5f, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({5, 3, 5}, 0.5f, hit));
    EXPECT_GT(nav->BuildCount(), builds);
}

TEST_F(NavigationTest, StoppedAgentsHoldStillAndWarpedOnesJump) {
    Ground();
    NavMeshAgent& a = Agent({-5, 1, -5});
    ASSERT_TRUE(a.SetDestination({5, 1, 5}));
    Frames(10);
    a.SetIsStopped(true);
    Frames(30);  // let it brake
    const Vector3 held = a.GetTransform().Position();
    Frames(10);
    EXPECT_LT(Vector3::Distance(a.GetTransform().Position(), held), 0.05f);
    a.SetIsStopped(false);
    EXPECT_TRUE(WalkUntilArrived(a, 10));

    ASSERT_TRUE(a.Warp({-10, 1, 10}));
    EXPECT_NEAR(a.GetTransform().Position().x, -10, 0.05f);
    EXPECT_NEAR(a.NextPosition().z, 10, 0.05f);
    EXPECT_FALSE(a.Warp({100, 1, 100}));  // off the mesh: refused
}

TEST_F(NavigationTest, WithoutUpdatePositionTheBodyStaysAndNextPositionCanBePulledBack) {
    Ground();
    NavMeshAgent& a = Agent({0, 1, 0});
    a.SetUpdatePosition(false);
    ASSERT_TRUE(a.SetDestination({10, 1, 0}));
    Frames(60);
    EXPECT_NEAR(a.GetTransform().Position().x, 0, 1e-4f);
    EXPECT_GT(a.NextPosition().x, 1.0f);
    a.SetNextPosition({0.5f, 1, 0});
    EXPECT_NEAR(a.NextPosition().x, 0.5f, 0.05f);
}

TEST_F(NavigationTest, DestinationsOffTheMeshAreRefused) {
    Ground();
    NavMeshAgent& a = Agent({0, 1, 0});
    EXPECT_FALSE(a.SetDestination({100, 1, 100}));
    EXPECT_FALSE(a.HasPath());
    EXPECT_EQ(a.RemainingDistance(), 0);
}

TEST(NavigationWithoutGround, FindsNothingAndDoesNotCrash) {
    Engine engine;
    engine.CreateScene("empty");
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavigationSystem>();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5, hit));
    engine.StepFrames(3, 0.02f);
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// A chaser sets its moving target's position as the destination every frame: the path stays
// known between frames, so an arrival test asked right after the new destination can fire.
TEST_F(NavigationTest, ADestinationMovedALittleEveryFrameStaysKnownAndTheAgentArrives) {
    Ground();
    NavMeshAgent& a = Agent({-8, 1, 0});
    a.SetSpeed(5);
    a.SetStoppingDistance(1);
    Vector3 target{6, 1, -3};
    ASSERT_TRUE(a.SetDestination(target));
    Frames(2);
    ASSERT_FALSE(a.PathPending());
    bool arrivedRightAfterSetting = false;
    for (float t = 0; t < 10 && !arrivedRightAfterSetting; t += kFrame) {
        target.z += 0.02f;  // the target walks slowly
        ASSERT_TRUE(a.SetDestination(target));
        EXPECT_FALSE(a.PathPending());
        EXPECT_TRUE(a.HasPath());
        // Never below the true distance left, so arrival never comes early.
        EXPECT_GE(a.RemainingDistance() + 0.05f,
                  Vector3::Distance(a.GetTransform().Position(), target) - 0.3f);
        arrivedRightAfterSetting = a.RemainingDistance() <= a.StoppingDistance();
        Frames(1);
    }
    EXPECT_TRUE(arrivedRightAfterSetting);
    EXPECT_TRUE(a.PathCorners().empty());  // arrived: nothing left to walk
    // The same point again changes nothing once there.
    const float left = a.RemainingDistance();
    ASSERT_TRUE(a.SetDestination(target));
    EXPECT_EQ(a.RemainingDistance(), left);
    // A far jump is a new path.
    ASSERT_TRUE(a.SetDestination({-10, 1, 10}));
    EXPECT_TRUE(a.PathPending());
}

}  // namespace
}  // namespace cw::test
