/*
 * Drives a character controller through small scenes of floors, ramps, boxes and crates and checks
 * where it ends up and what it reports. Control runs through Walk, which steps the engine a frame,
 * works out a fall speed from the last grounded state and hands one combined displacement to Move.
 * Grounded state, flags and velocity thus describe the latest Move, so tests read them after
 * walking. Tests that start the player 0.05 m above its support first walk with zero velocity to
 * let it settle, since otherwise the first frames would be spent falling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

// Keeps a copy of each reported contact in order of arrival. The list grows until a test clears
// it, so contacts from settling on the floor stay in it unless removed.
class HitLog : public Component {
public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    std::vector<ControllerColliderHit> hits;
};

class CharacterControllerTest : public PhysicsFixture {
protected:
    // The capsule's centre is lifted 1 m, so a position given here is where the soles are. With
    // the 2 m height the ceiling test counts on, the head is at y + 2.
    CharacterController& Player(const Vector3& feet) {
        SceneObject& o = Make("Player");
        o.GetTransform().SetPosition(feet);
        auto& cc = o.AddComponent<CharacterController>();
        cc.SetCenter({0, 1, 0});  // feet at the object's position
        return cc;
    }
    // Walks for `seconds` with a simple gravity rule, moving horizontally at `velocity`.
    void Walk(CharacterController& cc, const Vector3& velocity, float seconds) {
        // Rounding rather than truncating matters for short walks: a duration of exactly kFrame
        // must give one frame, and a quotient just under a whole number must not lose one.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // On the ground the fall speed is reset to a constant 1 m/s downward, so Move keeps
            // pressing on the floor and can find it again. In the air it gains 20 m/s each second.
            // The grounded state read here comes from the previous Move.
            m_fall = cc.IsGrounded() ? -1.0f : m_fall - 20.0f * kFrame;
            cc.Move((velocity + Vector3{0, m_fall, 0}) * kFrame);
        }
    }
    // A ramp rising along +z from z0 at `degrees`, 4 m wide.
    void Ramp(float degrees, float z0, float length) {
        // The height follows from the horizontal length: 8 m at 30 degrees rises 8 * tan(30) =
        // 4.62 m. Both triangles list their corners so that the cross product of their first two
        // edges points up.
        const float h = length * std::tan(degrees * Mathf::kDeg2Rad);
        auto& mesh = Make("Ramp").AddComponent<MeshCollider>();
        mesh.SetMesh({{-2, 0, z0}, {2, 0, z0}, {-2, h, z0 + length}, {2, h, z0 + length}},
                     {0, 2, 1, 1, 2, 3});
    }
    // Vertical speed in m/s, negative when falling. It outlives a single Walk, so a run of
    // one-frame walks falls just like one long walk.
    float m_fall = 0;
};

TEST_F(CharacterControllerTest, FallsAndBecomesGroundedOnTheFloor) {
    Floor(0);
    CharacterController& cc = Player({0, 3, 0});
    EXPECT_FALSE(cc.IsGrounded());
    // Falling 3 m at 20 m/s² takes about 0.55 s, so 1.5 s leaves time to land and rest.
    Walk(cc, {}, 1.5f);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(cc.GetTransform().Position().y, 0, 0.02f);
    EXPECT_GE(cc.GetTransform().Position().y, 0);
    EXPECT_TRUE(HasFlag(cc.Flags(), CollisionFlags::Below));
    // Standing still on the ground: the small downward push keeps it grounded in place.
    const Vector3 at = cc.GetTransform().Position();
    Walk(cc, {}, 0.5f);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_TRUE(Approximately(cc.GetTransform().Position(), at, 1e-3f));
}

// One ramp angle and whether the controller should get up it. The values used put the limit
// somewhere between 40 and 55 degrees.
struct SlopeCase {
    float degrees;
    bool climbs;
};

class SlopeTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpSlopesUpToTheLimitOnly) {
    Floor(0);
    Ramp(GetParam().degrees, 1, 8);
    CharacterController& cc = Player({0, 0.05f, 0});
    Walk(cc, {}, 0.3f);
    // Two seconds at 3 m/s ask for 6 m, 5 m of them beyond the ramp's foot at z = 1. At 20 degrees
    // that is about 1.8 m of height, so 1.5 m is within reach of the gentlest ramp; a refused one
    // leaves the player near the foot.
    Walk(cc, {0, 0, 3}, 2.0f);
    const Vector3 p = cc.GetTransform().Position();
    if (GetParam().climbs) {
        EXPECT_GT(p.y, 1.5f);
        EXPECT_TRUE(cc.IsGrounded());
    } else {
        EXPECT_LT(p.y, 0.5f);
        EXPECT_LT(p.z, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}));

// A height in metres, used both as a step to climb and as a drop to walk off. For drops, climbs
// means that ground contact is never lost.
struct StepCase {
    float height;
    bool climbs;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsBelowTheStepOffset) {
    Floor(0);
    const float h = GetParam().height;
    // The step spans z = 2 to 4 with its top at h. The 3 m walk asked for below ends near z = 3,
    // on top of it and short of the far edge.
    Box("Step", {0, h / 2, 3}, {4, h, 2});
    CharacterController& cc = Player({0, 0.05f, 0});
    Walk(cc, {}, 0.3f);
    Walk(cc, {0, 0, 2}, 1.5f);
    const Vector3 p = cc.GetTransform().Position();
    if (GetParam().climbs) {
        EXPECT_NEAR(p.y, h, 0.03f);
        EXPECT_GT(p.z, 2.5f);
    } else {
        EXPECT_NEAR(p.y, 0, 0.03f);
        // The face is at z = 2 and the capsule's radius is 0.5, so a blocked player's centre rests
        // at 1.5, with 0.05 of tolerance.
        EXPECT_LT(p.z, 2.0f - 0.5f + 0.05f);  // stopped by the step's face
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.6f, false},
                                           StepCase{1.0f, false}));

// Walking down: a drop within the step offset keeps the ground contact in every frame;
// a deeper one is a fall.
class DropTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DropTest, FollowsDropsWithinTheStepOffsetDown) {
    Floor(0);
    const float h = GetParam().height;
    Box("Top", {0, h / 2, 0}, {4, h, 4});
    CharacterController& cc = Player({0, h + 0.05f, 0});
    Walk(cc, {}, 0.3f);
    int airborneFrames = 0;
    for (int i = 0; i < 90; ++i) {
        // Walking a frame at a time allows the grounded state to be sampled after each Move; a
        // longer walk would hide a brief loss of contact. The platform ends at z = 2, and even the
        // deep drop must end on the floor.
        Walk(cc, {0, 0, 4}, kFrame);
        if (!cc.IsGrounded()) ++airborneFrames;
    }
    EXPECT_NEAR(cc.GetTransform().Position().y, 0, 0.03f);
    if (GetParam().climbs) {
        EXPECT_EQ(airborneFrames, 0);
    } else {
        EXPECT_GT(airborneFrames, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, DropTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true},
                                           StepCase{1.5f, false}));

TEST_F(CharacterControllerTest, FollowsASlopeDownFasterThanItsDownwardPush) {
    Floor(0);
    Ramp(30, 1, 8);  // walked down from its top at 4 m/s: 2.3 m/s down, against a push of 1 m/s
    const float top = 8 * std::tan(30 * Mathf::kDeg2Rad);
    // The platform spans z = 9 to 11 and is level with the ramp's upper edge at z = 9, so the
    // player passes from one to the other without a step.
    Box("Top", {0, top / 2, 10}, {4, top, 2});
    CharacterController& cc = Player({0, top + 0.05f, 10.5f});
    Walk(cc, {}, 0.3f);
    int airborneFrames = 0;
    for (int i = 0; i < 150; ++i) {
        Walk(cc, {0, 0, -4}, kFrame);
        if (!cc.IsGrounded()) ++airborneFrames;
    }
    EXPECT_EQ(airborneFrames, 0);
    EXPECT_NEAR(cc.GetTransform().Position().y, 0, 0.03f);
}

TEST_F(CharacterControllerTest, ReportsAboveUnderALowCeiling) {
    Floor(0);
    Box("Ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});
    CharacterController& cc = Player({0, 0.05f, 0});
    Walk(cc, {}, 0.2f);
    // The ceiling's underside is at 2.5 - 0.1 = 2.4, leaving about 0.4 m of the requested 1 m. The
    // flags are those of this one upward Move.
    const CollisionFlags flags = cc.Move({0, 1, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(cc.GetTransform().Position().y + 2, 2.4f, 0.03f);  // head under the ceiling
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Floor(0);
    Box("Wall", {0, 1, 2}, {20, 2, 0.5f});  // faces -z at z = 1.75
    CharacterController& cc = Player({0, 0.05f, 0});
    Walk(cc, {}, 0.2f);
    // The diagonal asks for 3 m along each axis. The z part is used up at the wall, while x must
    // keep nearly all of its 3 m.
    Walk(cc, {2, 0, 2}, 1.5f);
    const Vector3 p = cc.GetTransform().Position();
    EXPECT_TRUE(HasFlag(cc.Flags(), CollisionFlags::Sides));
    EXPECT_NEAR(p.z, 1.75f - 0.5f, 0.03f);  // resting against the wall
    EXPECT_GT(p.x, 2.5f);                   // and still moving along it
    EXPECT_TRUE(cc.IsGrounded());
}

TEST_F(CharacterControllerTest, SetsOffTriggerVolumesItWalksThrough) {
    Floor(0);
    BoxCollider& volume = Box("Ladder Zone", {0, 1, 3}, {4, 2, 1});
    volume.SetTrigger(true);
    auto& volumeLog = volume.GameObject().AddComponent<TriggerLog>();
    CharacterController& cc = Player({0, 0.05f, 0});
    auto& log = cc.GameObject().AddComponent<TriggerLog>();
    Walk(cc, {}, 0.2f);
    // The volume spans z = 2.5 to 3.5. After one second the player is near z = 3, inside it, so an
    // enter is due but no exit; the next second takes it to about 6, clear of the far side.
    Walk(cc, {0, 0, 3}, 1.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Ladder Zone"}));
    // A solid box would have held the centre at 2.5 - 0.5 = 2.
    EXPECT_GT(cc.GetTransform().Position().z, 2.5f);  // it passed through the volume
    Walk(cc, {0, 0, 3}, 1.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Ladder Zone", "exit Ladder Zone"}));
    EXPECT_EQ(volumeLog.events, (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(CharacterControllerTest, ReportsContactsAndDoesNotPushBodies) {
    Floor(0);
    Rigidbody& crate = Crate("Crate", {0, 0.5f, 2});
    CharacterController& cc = Player({0, 0.05f, 0});
    auto& log = cc.GameObject().AddComponent<HitLog>();
    Walk(cc, {}, 0.5f);
    // Drops the contacts gathered while settling. The walk still touches the floor, which is why
    // the loop below skips whatever is not the crate.
    log.hits.clear();
    const Vector3 crateAt = crate.Position();
    Walk(cc, {0, 0, 2}, 1.0f);
    EXPECT_NEAR(crate.Position().z, crateAt.z, 0.01f);
    bool touchedCrate = false;
    for (const ControllerColliderHit& h : log.hits) {
        if (h.collider->Name() != "Crate") continue;
        touchedCrate = true;
        EXPECT_EQ(h.rigidbody, &crate);
        EXPECT_EQ(h.controller, &cc);
        // Each Move also carries the downward push, yet the direction reported for the crate is
        // expected to be purely horizontal.
        EXPECT_TRUE(Approximately(h.moveDirection, {0, 0, 1}, 1e-3f));
        EXPECT_NEAR(h.normal.z, -1, 0.05f);
    }
    EXPECT_TRUE(touchedCrate);
    EXPECT_NEAR(cc.GetTransform().Position().z, 1.5f - 0.5f, 0.03f);
}

TEST_F(CharacterControllerTest, VelocityIsTheDistanceMovedOverTheFrameTime) {
    Floor(0);
    Box("Wall", {0, 1, 1.1f}, {4, 2, 0.2f});
    CharacterController& cc = Player({0, 0.05f, 0});
    Walk(cc, {}, 0.2f);
    Walk(cc, {0, 0, 3}, 0.1f);
    EXPECT_NEAR(cc.Velocity().z, 3, 0.05f);
    // The wall's face is at z = 1, so the centre can get no further than 0.5. The first 0.1 s
    // covers 0.3 m freely; this walk asks for 1.5 m with 0.2 m left, so its last frames stand
    // still.
    Walk(cc, {0, 0, 3}, 0.5f);
    EXPECT_NEAR(cc.Velocity().z, 0, 0.01f);  // blocked: it asked for 3 m/s but did not move
}

TEST_F(CharacterControllerTest, RaysSeeTheMoverWhereItMovedTo) {
    Floor(0);
    CharacterController& cc = Player({0, 0.05f, 0});
    Walk(cc, {}, 0.2f);
    // No frame runs between this Move and the ray, so the query has to find the capsule at x = 5
    // at once.
    cc.Move({5, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 1, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.GameObject()->Name(), "Player");
}

}  // namespace
}  // namespace cw::test
