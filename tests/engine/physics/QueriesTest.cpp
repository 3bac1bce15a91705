/*
 * Puts a few box and mesh colliders at known places and checks what raycasts, sphere casts and
 * overlap tests of Physics report about them. Expected distances and points are worked out by hand
 * from the boxes' centres and sizes. Several tests move or change a collider and query at once,
 * since a query has to bring the world up to date by itself, without a physics step. The world's
 * SyncedColliderCount then shows how many colliders that cost. The last test runs the queries on
 * an engine that has no physics world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

class QueriesTest : public PhysicsFixture {};

TEST_F(QueriesTest, RayHitsTheNearestOfTwoBoxes) {
    // The far box is made first, so reporting the first one created would fail.
    Box("Far", {0, 0, 10});
    Box("Near", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_NE(hit.GameObject(), nullptr);
    EXPECT_EQ(hit.GameObject()->Name(), "Near");
    // The box is 1 m wide by default, so its near face lies at 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Approximately(hit.point, {0, 0, 4.5f}, 1e-3f));
    EXPECT_TRUE(Approximately(hit.normal, {0, 0, -1}, 1e-3f));
    // A box has no triangles to name, hence -1.
    EXPECT_EQ(hit.triangleIndex, -1);
    // Too short to reach either box.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    // The same cast as a ray.
    RaycastHit viaRay;
    // The direction has length 3; which collider is hit must not depend on that.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 3}), viaRay, 20));
    EXPECT_EQ(viaRay.GetCollider(), hit.GetCollider());
}

TEST_F(QueriesTest, LayerMaskSkipsExcludedLayers) {
    Box("Far", {0, 0, 10}, {1, 1, 1}, 0);
    Box("Near", {0, 0, 5}, {1, 1, 1}, 8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~Layers::Bit(8)));
    EXPECT_EQ(hit.GameObject()->Name(), "Far");
    // Neither box is on layer 3, so the mask leaves nothing to hit although both stand in the
    // ray's way.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::Bit(3)));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1, ~Layers::Bit(8)).empty());
}

// A trigger rule and the name of the box that a cast along +z must then meet first.
struct TriggerCase {
    TriggerRule rule;
    const char* expected;
};

class TriggerRuleTest : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerRuleTest, QueriesHonourTheTriggerRule) {
    Box("Solid", {0, 0, 10});
    // The trigger stands in front of the solid box, so the name of the first hit tells whether
    // triggers counted.
    Box("Volume", {0, 0, 5}).SetTrigger(true);
    const TriggerCase& c = GetParam();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Layers::kAll, c.rule));
    EXPECT_EQ(hit.GameObject()->Name(), c.expected);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 100, Layers::kAll, c.rule));
    EXPECT_EQ(hit.GameObject()->Name(), c.expected);
    // The sphere ends at z = 5.5 and Solid begins at 9.5, so only the trigger can be found here.
    const auto found = Physics::OverlapSphere({0, 0, 5}, 0.5f, Layers::kAll, c.rule);
    EXPECT_EQ(found.size(), c.rule == TriggerRule::Include ? 1u : 0u);
    EXPECT_EQ(Physics::CheckSphere({0, 0, 5}, 0.5f, Layers::kAll, c.rule), c.rule == TriggerRule::Include);
}

INSTANTIATE_TEST_SUITE_P(Rules, TriggerRuleTest,
                         ::testing::Values(TriggerCase{TriggerRule::Ignore, "Solid"},
                                           TriggerCase{TriggerRule::Include, "Volume"}));

TEST_F(QueriesTest, RaycastAllReportsEachColliderOnceSortedByDistance) {
    // Created out of order, so the sorting has to come from the query.
    Box("C", {0, 0, 9});
    Box("A", {0, 0, 3});
    Box("B", {0, 0, 6});
    Box("Aside", {5, 0, 6});
    // The direction has length 2, yet distances stay in metres: A's near face is at 3 - 0.5 = 2.5,
    // not 1.25.
    const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 2});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].GameObject()->Name(), "A");
    EXPECT_EQ(hits[1].GameObject()->Name(), "B");
    EXPECT_EQ(hits[2].GameObject()->Name(), "C");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
    EXPECT_TRUE(Approximately(hits[1].point, {0, 0, 5.5f}, 1e-3f));
}

TEST_F(QueriesTest, SphereCastFindsWhatAThinRayMisses) {
    // The post spans x 0.3 to 0.5 and z 4.9 to 5.1, so a ray along x = 0 passes 0.3 m beside it.
    Box("Post", {0.4f, 0, 5}, {0.2f, 0.2f, 0.2f});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.GameObject()->Name(), "Post");
    // The sphere touches the post's near face corner region, a little before the face itself.
    EXPECT_GT(hit.distance, 4.0f);
    // The sphere meets the edge at x = 0.3, z = 4.9 when its centre has travelled about 4.9 -
    // sqrt(0.5² - 0.3²) = 4.5.
    EXPECT_LT(hit.distance, 4.9f);
    // A radius of 0.2 does not bridge the 0.3 m gap.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 20));
}

TEST_F(QueriesTest, OverlapBoxFindsTheBoxBesideItOnlyWhenRotatedIntoIt) {
    // The box begins at z = 1.2. Unrotated, the query box reaches only z = 0.1; turned 90 degrees
    // about y, its long half of 1.5 points along z and reaches it.
    Box("Beside", {0, 0, 1.3f}, {0.2f, 0.2f, 0.2f});
    const Vector3 half{1.5f, 0.1f, 0.1f};  // long along its own x
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, half).empty());
    const auto found = Physics::OverlapBox({0, 0, 0}, half, Quaternion::Euler(0, 90, 0));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Name(), "Beside");
}

TEST_F(QueriesTest, QueriesSeeACollidersNewPlaceWithoutAPhysicsStep) {
    BoxCollider& box = Box("Mover", {0, 0, 5});
    box.GetTransform().SetPosition({20, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
    EXPECT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 50));
    // A parent's move carries its children along too.
    SceneObject& parent = Make("Parent");
    box.GetTransform().SetParent(&parent.GetTransform());
    // The box goes from x = 20 to 20 - 30 = -10 without its own transform being set.
    parent.GetTransform().SetPosition({-30, 0, 0});
    EXPECT_TRUE(Physics::Raycast({-10, 0, 0}, {0, 0, 1}, 50));
}

TEST_F(QueriesTest, QueriesSyncOnlyTheCollidersThatMoved) {
    // The still boxes sit at y = 10, out of the way of the rays at y = 0; the one at (0, 10, 0)
    // serves the overlap test below.
    for (int i = 0; i < 200; ++i)
        Box("Still", {static_cast<float>(i % 20) * 3, 10, static_cast<float>(i / 20) * 3});
    BoxCollider& mover = Box("Mover", {0, 0, 5});
    SceneObject& parent = Make("Parent");
    BoxCollider& carried = Box("Carried", {-20, 0, 5});
    carried.GetTransform().SetParent(&parent.GetTransform());
    SceneObject& bone = Make("Bone", &parent.GetTransform());  // no collider at or below it
    // Gets the syncs caused by creating and parenting out of the way, so that the count read below
    // is a fair baseline.
    Steps(2);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
    const uint64_t before = world->SyncedColliderCount();

    // Nothing with a collider moves: steps and queries read no collider.
    for (int i = 0; i < 5; ++i) {
        // The bone shares its parent with a collider but carries none, so moving it must not mark
        // Carried as moved.
        bone.GetTransform().SetLocalPosition({0, static_cast<float>(i), 0});
        Steps(1);
        EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
        EXPECT_FALSE(Physics::OverlapSphere({0, 10, 0}, 1).empty());
        (void)mover.GetBounds();
    }
    EXPECT_EQ(world->SyncedColliderCount(), before);

    // A move is seen by the very next query, and costs that one collider.
    mover.GetTransform().SetPosition({20, 0, 5});
    EXPECT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 50));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
    // Two queries followed the move but only the first had anything to sync.
    EXPECT_EQ(world->SyncedColliderCount(), before + 1);
    // A parent's move carries the collider below it along.
    parent.GetTransform().SetPosition({30, 0, 0});
    // Carried went from x = -20 to -20 + 30 = 10.
    EXPECT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 50));
    EXPECT_EQ(world->SyncedColliderCount(), before + 2);
    // So does a new layer (queries filter by it).
    mover.GameObject().SetLayer(8);
    EXPECT_FALSE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 50, ~Layers::Bit(8)));
    EXPECT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 50, Layers::Bit(8)));
    EXPECT_EQ(world->SyncedColliderCount(), before + 3);
}

TEST_F(QueriesTest, DisabledAndDestroyedCollidersAreNotHit) {
    BoxCollider& box = Box("Box", {0, 0, 5});
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box.SetEnabled(true);
    RaycastHit hit;
    // This hit is kept on purpose, to be asked again once its collider is gone.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.GameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box.GameObject().SetActive(true);
    engine->Destroy(&box.GameObject());
    // Destroy takes effect at the end of the frame, so one has to run before the collider is gone.
    Frames(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(hit.GetCollider(), nullptr);  // the old hit no longer names the collider
    EXPECT_EQ(hit.GameObject(), nullptr);
}

TEST_F(QueriesTest, MeshHitsNameTheTriangle) {
    SceneObject& o = Make("Mesh");
    auto& mesh = o.AddComponent<MeshCollider>();
    // Two triangles side by side in the plane z = 5.
    mesh.SetMesh({{-2, -1, 5}, {0, -1, 5}, {0, 1, 5}, {2, -1, 5}, {2, 1, 5}}, {0, 1, 2, 1, 3, 4});
    RaycastHit hit;
    // Triangle 0 uses vertices 0, 1, 2 and covers x -2 to 0; triangle 1 uses 1, 3, 4 and covers x
    // 0 to 2. At x = 1.8 triangle 1 reaches up to y = 0.8, so y = -0.5 is inside it.
    ASSERT_TRUE(Physics::Raycast({1.8f, -0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    ASSERT_TRUE(Physics::Raycast({-0.2f, 0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

TEST_F(QueriesTest, DegenerateInputsFindNothing) {
    // The box lies straight ahead of the casts below, so a miss can only come from the bad
    // direction or length.
    Box("Box", {0, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, -1));
    // NaN fails every ordered comparison, so a plain test for a negative length would not catch
    // it.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, std::nanf("")));
    // An infinite ray still hits.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, Physics::kInfinity));
}

TEST(QueriesWithoutWorld, FindNothingAndDoNotCrash) {
    Engine engine;
    Scene& scene = engine.CreateScene("none");
    // The collider is enabled with no world to register in, and the queries and frames below must
    // cope with that.
    scene.CreateObject("Box").AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3).empty());
    engine.StepFrames(2, 0.02f);
}

}  // namespace
}  // namespace cw::test
