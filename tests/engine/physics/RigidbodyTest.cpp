/*
 * Lets rigid bodies run for a set number of fixed steps of 0.02 s and checks where they end up and
 * how fast they move. Scenes are built from the fixture's floors, static boxes and crates, and a
 * change such as a force, a kinematic switch or an ignored pair is made between steps and judged
 * after later ones. Resting heights get a small tolerance because contacts settle only
 * approximately, while bodies that must not move at all are compared exactly or nearly so. Some
 * tests also cast rays to confirm that the collider is where the body is. The last test leaves out
 * the physics world and reads the log instead.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, ADroppedBoxComesToRestOnTheFloor) {
    Floor(0);
    Rigidbody& crate = Crate("Crate", {0, 5, 0});
    // 150 steps are 3 s, enough to fall and settle; the 1 m crate then has its centre at 0.5 and
    // its top at 1.
    Steps(150);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.Velocity().Magnitude(), 0, 0.05f);
    // Its collider went along: a ray from above meets the crate's top.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.GameObject()->Name(), "Crate");
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
    EXPECT_EQ(hit.GetRigidbody(), &crate);
}

// A crate set on a 20 degree slope: with the default grip of both (0.5 x 0.5) it slides, with
// its own friction of 1 (0.5 together) it stays, also after its collider is rebuilt.
TEST_F(RigidbodyTest, FrictionDecidesWhetherACrateSlidesDownASlope) {
    BoxCollider& slope = Box("Slope", {0, 0, 0}, {40, 1, 40});
    slope.GetTransform().SetEulerAngles({0, 0, 20});
    const Vector3 up = slope.GetTransform().Up();
    // The slope's surface lies 0.5 along its up direction and the crate's half height adds 0.5, so
    // 1.0 sets the crate right on it. The offsets in z keep the two crates in separate lanes, as
    // sliding goes along x and y.
    Rigidbody& slider = Crate("Slider", up * 1.0f + Vector3{0, 0, -5});
    Rigidbody& gripper = Crate("Gripper", up * 1.0f + Vector3{0, 0, 5});
    slider.GameObject().GetTransform().SetEulerAngles({0, 0, 20});
    gripper.GameObject().GetTransform().SetEulerAngles({0, 0, 20});
    BoxCollider& grip = *gripper.GameObject().GetComponent<BoxCollider>();
    // A body holds while the combined friction is at least tan 20° = 0.36: the default 0.5 x 0.5 =
    // 0.25 slides, 1 x 0.5 = 0.5 stays.
    grip.SetFriction(1.0f);
    EXPECT_EQ(grip.Friction(), 1.0f);
    const Vector3 sliderStart = slider.Position(), gripperStart = gripper.Position();
    Steps(100);
    EXPECT_GT((slider.Position() - sliderStart).Magnitude(), 1.0f) << "slid down";
    EXPECT_LT((gripper.Position() - gripperStart).Magnitude(), 0.1f) << "stayed";
    // One centimetre is enough to force the rebuild without disturbing the crate's rest. The
    // distance below is still measured from the first start.
    grip.SetSize({1, 1, 1.01f});  // rebuilt: the friction goes along
    Steps(100);
    EXPECT_LT((gripper.Position() - gripperStart).Magnitude(), 0.1f);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedSpeed;  // right after one step of 0.02 s
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ForceKindsChangeVelocityAsTheirRulesSay) {
    const ForceCase& c = GetParam();
    Rigidbody& body = Crate("Body", {0, 10, 0}, c.mass);
    // Without gravity the force is the only thing that changes the velocity.
    body.SetUseGravity(false);
    body.AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-3f);
    EXPECT_GT(body.Position().x, 0);
}

// The mass of 2 tells the modes apart: an impulse is divided by it, 10 / 2 = 5, while a velocity
// change ignores it and gives 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Impulse, 2, 5},
                                           ForceCase{ForceMode::VelocityChange, 2, 10},
                                           ForceCase{ForceMode::Force, 2, 0.1f},  // 10 N / 2 kg * 0.02 s
                                           ForceCase{ForceMode::Acceleration, 2, 0.2f}));  // 10 m/s² * 0.02 s

TEST_F(RigidbodyTest, AnImpulseMovesARestingBox) {
    Floor(0);
    Rigidbody& crate = Crate("Crate", {0, 0.5f, 0});
    // Lets the crate settle on the floor first, so that the impulse acts on a resting body.
    Steps(20);
    crate.AddForce({0, 0, 4}, ForceMode::Impulse);
    // 25 steps are 0.5 s; at 4 m/s that is 2 m without friction, so the bound of 0.5 leaves room
    // for braking.
    Steps(25);
    EXPECT_GT(crate.Position().z, 0.5f);
}

TEST_F(RigidbodyTest, ForceAtAnOffsetPointTurnsTheBody) {
    Rigidbody& body = Crate("Body", {0, 10, 0});
    body.SetUseGravity(false);
    // The point lies 0.5 m beside the centre, so the push also turns the body about y. The offset
    // takes nothing from the linear part: 5 along z, as for a push through the centre.
    body.AddForceAtPosition({0, 0, 5}, {0.5f, 10, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(body.AngularVelocity().Magnitude(), 0.5f);
    EXPECT_NEAR(body.Velocity().z, 5, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForcesUntilSwitchedToDynamic) {
    Rigidbody& body = Crate("Body", {0, 10, 0});
    body.SetIsKinematic(true);
    body.AddForce({0, 0, 100}, ForceMode::Impulse);
    Steps(30);
    EXPECT_TRUE(Approximately(body.Position(), {0, 10, 0}, 1e-5f));
    body.SetIsKinematic(false);
    Steps(30);
    EXPECT_LT(body.Position().y, 9);
    // The body is falling at this moment; turning kinematic must stop it dead rather than let it
    // coast on.
    body.SetIsKinematic(true);
    const float held = body.Position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(body.Position().y, held);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndMovePosition) {
    Rigidbody& body = Crate("Body", {0, 10, 0});
    body.SetIsKinematic(true);
    body.MovePosition({3, 10, 0});
    Steps(1);
    EXPECT_TRUE(Approximately(body.Position(), {3, 10, 0}, 1e-5f));
    // The ray comes down on the new place, which shows that the collider moved with the body.
    EXPECT_TRUE(Physics::Raycast({3, 20, 0}, {0, -1, 0}, 20));
}

// Trunks standing in the ground and a kinematic body among them have nothing to resolve
// between them: Bullet pairs only what a dynamic body touches.
TEST_F(RigidbodyTest, OnlyDynamicBodiesArePairedWithWhatTheyTouch) {
    Floor(0);
    // The trunks reach from y = -0.5 to 2.5, so they cut into the floor, and the kinematic Lift
    // stands inside the first one. These overlaps must yield no pairs.
    for (int i = 0; i < 50; ++i) Box("Trunk", {static_cast<float>(i) * 2, 1, 0}, {0.5f, 3, 0.5f});
    Crate("Lift", {0, 1, 0}).SetIsKinematic(true);
    Steps(3);
    EXPECT_EQ(world->ContactPairCount(), 0u);
    // At z = 2 the crate clears the trunk at x = 10, which ends at z = 0.25, so its one pair is
    // with the floor.
    Rigidbody& crate = Crate("Crate", {10, 3, 2});
    Steps(100);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);  // it still lands on the floor
    EXPECT_EQ(world->ContactPairCount(), 1u);
}

TEST_F(RigidbodyTest, VelocitySetBeforeTheBodyExistsIsKept) {
    SceneObject& o = Make("Late");
    // Switched off before the components are added, so the velocity is set while the body is not
    // yet in the world and has to be carried over on activation.
    o.SetActive(false);
    o.GetTransform().SetPosition({0, 10, 0});
    auto& rb = o.AddComponent<Rigidbody>();
    o.AddComponent<BoxCollider>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 3});
    o.SetActive(true);
    Steps(1);
    EXPECT_NEAR(rb.Velocity().z, 3, 1e-4f);
}

TEST_F(RigidbodyTest, SleepingBodiesStayPutUntilWoken) {
    Rigidbody& body = Crate("Body", {0, 10, 0});
    Steps(1);
    // Asleep in mid-air, where an awake body would fall, so an unchanged height proves the sleep.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    const float y = body.Position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(body.Position().y, y);
    body.WakeUp();
    Steps(10);
    EXPECT_LT(body.Position().y, y);
}

TEST_F(RigidbodyTest, IgnoringCollisionsLetsOneColliderPassThroughAnother) {
    Floor(-20, "Deep");
    BoxCollider& shelf = Box("Shelf", {0, 0, 0}, {4, 0.2f, 4});
    Rigidbody& kept = Crate("Kept", {-1, 2, 0});
    Rigidbody& dropped = Crate("Dropped", {1, 2, 0});
    Physics::IgnoreCollision(*dropped.BodyCollider(), shelf);
    // Asked with the two colliders swapped: the ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(shelf, *dropped.BodyCollider()));
    Steps(100);
    // The shelf's top is at 0.1 and the crate's half height is 0.5, which makes 0.6.
    EXPECT_NEAR(kept.Position().y, 0.6f, 0.03f);
    EXPECT_LT(dropped.Position().y, -10);
    // Queries still see the shelf from below.
    EXPECT_TRUE(Physics::Raycast({1, -5, 0}, {0, 1, 0}, 10));
}

TEST_F(RigidbodyTest, IgnoredPairsSurviveSwitchingKinematic) {
    BoxCollider& shelf = Box("Shelf", {0, 0, 0}, {4, 0.2f, 4});
    Rigidbody& dropped = Crate("Dropped", {0, 2, 0});
    Physics::IgnoreCollision(*dropped.BodyCollider(), shelf);
    // Switching to kinematic and back must not lose the ignored pair; if it did, the crate would
    // come to rest on the shelf at about 0.6.
    dropped.SetIsKinematic(true);
    dropped.SetIsKinematic(false);
    Steps(60);
    EXPECT_LT(dropped.Position().y, -1);
}

TEST_F(RigidbodyTest, LayersThatDoNotCollidePassThrough) {
    Box("Shelf", {0, 0, 0}, {4, 0.2f, 4}, 9);
    Rigidbody& body = Crate("Body", {0, 2, 0});
    // The layer is changed after the crate was made, so its collision filter has to follow.
    body.GameObject().SetLayer(10);
    Physics::IgnoreLayerCollision(9, 10);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    Steps(60);
    EXPECT_LT(body.Position().y, -1);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesAStaticCollider) {
    Rigidbody& body = Crate("Body", {0, 5, 0});
    // Fetched before the body is destroyed, as it is reached through the body.
    Collider* box = body.BodyCollider();
    // Destroys the component only; the object and its box collider stay.
    engine->Destroy(&body);
    Steps(1);  // destruction happens at the end of the frame
    const Vector3 left = box->GetTransform().Position();
    Steps(20);
    // Compared exactly: a collider without a body is static and must not fall any further.
    EXPECT_EQ(box->GetTransform().Position(), left);
    EXPECT_TRUE(box->IsInWorld());
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 10));
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
}

// Without a physics world nothing would fall or collide; the first collider says so once.
class NoPhysicsWorldTest : public EngineFixture {};

TEST_F(NoPhysicsWorldTest, AColliderEnabledWithoutAWorldLogsOneClearError) {
    for (const char* name : {"Rock", "Crate", "Pebble"}) Make(name).AddComponent<BoxCollider>();
    // Three colliders but one entry, which names the first of them. The assertion also guards the
    // reads of entry 0 below.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, Collider::kNoPhysicsWorldError);
    EXPECT_EQ(log.Entries()[0].context, "Rock");
}

}  // namespace
}  // namespace cw::test
