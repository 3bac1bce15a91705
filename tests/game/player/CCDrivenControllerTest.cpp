/*
 * Plays the player's movement frame by frame and checks where the body ends up and what it
 * reports. A test sets keys and axes on the simulated device, lets Frames advance the scene at
 * sixty frames to the second, then reads the feet position, the body's velocity and the activities
 * of the shared hub. Movement builds the rig and collects landing speeds; Downhill and SlopeLimit
 * repeat one walk over different ground. Frames to settle usually come first, because a start in
 * the air would count as a landing or block a jump.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "tests/game/player/PlayerRig.h"

namespace cw {
namespace {

class Movement : public test::PlayerRig {
protected:
    void SetUp() override {
        Floor();
        hub->Land.AddListener(Message<float>::Listener::Bind(onLand));
    }
    Movement() { BuildPlayer(); }

    std::vector<float> landings;
    std::function<void(const float&)> onLand = [this](const float& speed) { landings.push_back(speed); };
};

TEST_F(Movement, WalkingForwardForFiveSecondsCoversTheForwardSpeed) {
    Frames(10);
    const Vector3 start = Feet();
    device.SetAxis("Vertical", 1);  // a stick held fully forward: no key smoothing
    Frames(300);
    const Vector3 moved = Feet() - start;
    // 4 m/s for 5 s, less what the acceleration (rate 5/s) costs at the start: 4/5 m.
    EXPECT_NEAR(moved.z, 4 * 5 - 4.0f / 5, 0.3f);
    EXPECT_NEAR(moved.x, 0, 1e-3f);
    EXPECT_NEAR(Feet().y, 0, 0.05f);
    EXPECT_TRUE(hub->Walk.Active());
    EXPECT_TRUE(landings.empty());
}

TEST_F(Movement, AJumpFromFlatGroundLandsOnceAtAboutTheLaunchSpeed) {
    Frames(10);
    // sqrt(2 x 20 x 1) is about 6.32 m/s, the speed that carries the body 1 m up under a gravity
    // of 20.
    EXPECT_NEAR(body->CalculateJumpSpeed(1), std::sqrt(40.0f), 1e-5f);
    device.TapKey(KeyCode::Space);
    float top = 0;
    // The flight takes 2 x 6.32 / 20, about 0.63 s, so two seconds would also reveal a second
    // landing. The top has to be tracked in each frame, as the body is down again at the end.
    for (int i = 0; i < 120; ++i) {
        Frames();
        top = std::max(top, Feet().y);
    }
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_NEAR(landings[0], std::sqrt(40.0f), 0.4f);
    EXPECT_NEAR(top, 1.0f, 0.1f);
    EXPECT_FALSE(hub->Jump.Active());
    EXPECT_TRUE(hub->IsGrounded.Get());
}

TEST_F(Movement, FallingTenMetresLandsOnceAtTheFreeFallSpeed) {
    body->Warp({0, 10, 0});
    // Ten metres take one second at this gravity, ending at 20 m/s; the second half of the frames
    // would catch a bounce.
    Frames(120);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_NEAR(landings[0], std::sqrt(2 * 20 * 10.0f), 0.5f);
    EXPECT_NEAR(Feet().y, 0, 0.05f);
}

// Following the ground down is no landing; dropping off a ledge is one.
struct DownhillCase {
    const char* name;
    void (*build)(test::PlayerRig& rig);
    size_t landings;
};

// Makes Box public here: the builders are lambdas outside the class and need it for their calls.
// Their casts to Downhill hold because the test passes itself.
class Downhill : public Movement, public ::testing::WithParamInterface<DownhillCase> {
public:
    using PhysicsFixture::Box;
};

const DownhillCase kDownhillCases[] = {
    {"Stairs",
     [](test::PlayerRig& rig) {
         static_cast<Downhill&>(rig).Box("Top", {0, 1.5f, 0}, {3, 1, 4});
         // The platform's top is at y = 2 and ends at z = 2. Step i has its top at 2 - 0.25 x i:
         // the first is level with the platform, the eighth is at 0.25 and ends at z = 6.8.
         for (int i = 0; i < 8; ++i)
             static_cast<Downhill&>(rig).Box("Step", {0, 2.0f - 0.25f * i - 0.125f, 2.3f + 0.6f * i},
                                             {3, 0.25f, 0.6f});
     },
     0},
    {"Slope",
     [](test::PlayerRig& rig) {
         const float a = 25 * Mathf::kDeg2Rad;
         BoxCollider& ramp = static_cast<Downhill&>(rig).Box("Ramp", {0, 0, 0}, {3, 0.2f, 10});
         ramp.GetTransform().SetEulerAngles({25, 0, 0});
         // The centre lies 5 m down the slope from the platform's edge, and 0.1 / cos(a) is half
         // the thickness measured vertically. This puts the upper face right at the edge (y = 2, z
         // = 2), with no lip to drop from.
         ramp.GetTransform().SetPosition({0, 2 - std::sin(a) * 5 - 0.1f / std::cos(a), 2 + std::cos(a) * 5});
         static_cast<Downhill&>(rig).Box("Top", {0, 1.5f, 0}, {3, 1, 4});
     },
     0},
    {"Ledge",
     [](test::PlayerRig& rig) {
         static_cast<Downhill&>(rig).Box("Ledge", {0, 1.5f, 0}, {3, 1, 4});
     },
     1},
};

TEST_P(Downhill, WalkingDownLandsOnlyOffALedge) {
    GetParam().build(*this);
    body->Warp({0, 2.05f, 1.2f});
    Frames(30);
    landings.clear();  // settling on the top
    device.SetAxis("Vertical", 1);
    Frames(240);
    EXPECT_EQ(landings.size(), GetParam().landings);
    EXPECT_LT(Feet().y, 0.1f);  // it got down
    EXPECT_GT(Feet().z, 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, Downhill, ::testing::ValuesIn(kDownhillCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Movement, RunsOnlyWhileGroundedAndMovingForwardAndStopsAtOnceOnRelease) {
    // This tryer would refuse a stop. The count of 0 later shows that releasing the key ends the
    // run without asking.
    int stopAsked = 0;
    auto stopTryer = [&] { return ++stopAsked, false; };
    hub->Run.AddStopTryer(TryerDelegate::Bind(stopTryer));
    Frames(10);
    device.PressKey(KeyCode::LeftShift);
    Frames(5);
    EXPECT_FALSE(hub->Run.Active()) << "standing still";
    device.SetAxis("Vertical", -1);
    Frames(5);
    EXPECT_FALSE(hub->Run.Active()) << "backwards";
    device.SetAxis("Vertical", 1);
    Frames(1);
    EXPECT_TRUE(hub->Run.Active()) << "forward: on that frame";
    Frames(60);
    EXPECT_GT(hub->Velocity.Get().z, 4 * 1.5f);
    device.ReleaseKey(KeyCode::LeftShift);
    Frames(1);
    EXPECT_FALSE(hub->Run.Active()) << "released";
    EXPECT_EQ(stopAsked, 0);

    // In the air the run does not start, whatever is held.
    device.TapKey(KeyCode::Space);
    Frames(5);
    ASSERT_FALSE(hub->IsGrounded.Get());
    device.PressKey(KeyCode::LeftShift);
    Frames(5);
    EXPECT_FALSE(hub->Run.Active()) << "airborne";

    // Walking backwards while running ends the run.
    Frames(60);
    // The jump has ended within these frames, and with shift and forward still held the run
    // started without a new press.
    ASSERT_TRUE(hub->Run.Active());
    device.SetAxis("Vertical", -1);
    Frames(2);
    EXPECT_FALSE(hub->Run.Active()) << "turned back";
}

TEST_F(Movement, JumpNeedsMoreThanFiveStaminaAndGround) {
    Frames(10);
    struct Case {
        float stamina;
        bool grounded;
        bool jumps;
    };
    // The bound itself is too little: 5 fails and 5.01 passes. In the air even 100 does not help.
    const Case cases[] = {{5, true, false}, {5.01f, true, true}, {100, false, false}};
    for (const Case& c : cases) {
        body->Warp({0, c.grounded ? 0.0f : 3.0f, 0});
        // On the ground there is time to settle; in the air it is a single frame, as falling 3 m
        // takes only about 33.
        Frames(c.grounded ? 30 : 1);
        hub->Stamina.Set(c.stamina);
        EXPECT_EQ(hub->Jump.TryStart(), c.jumps) << c.stamina << " " << c.grounded;
        if (c.jumps) {
            EXPECT_NEAR(body->CurrentVelocity().y, std::sqrt(40.0f), 1e-4f);
        }
        hub->Jump.ForceStop();
    }
}

TEST_F(Movement, CrouchUnderALowCeilingStaysCrouched) {
    // The underside is at 1.5, between the crouched height of 1 and the standing height of 2, and
    // it spans z from 2.5 to 5.5.
    Box("Ceiling", {0, 1.5f + 0.1f, 4}, {3, 0.2f, 3});
    PassInventoryGuard();
    device.TapKey(KeyCode::C);
    Frames(30);
    ASSERT_TRUE(hub->Crouch.Active());
    EXPECT_NEAR(mover->Height(), 1, 1e-4f);
    EXPECT_NEAR(viewRoot->GetTransform().LocalPosition().y, 0.6f, 1e-4f);
    device.SetAxis("Vertical", 1);
    Frames(90);  // crouched at 4 x 0.7 m/s, under the ceiling
    device.SetAxis("Vertical", 0);
    Frames(40);
    ASSERT_GT(Feet().z, 3);
    ASSERT_LT(Feet().z, 5);
    device.TapKey(KeyCode::C);
    Frames(30);
    EXPECT_TRUE(hub->Crouch.Active()) << "the ceiling is in the way";
    EXPECT_NEAR(mover->Height(), 1, 1e-4f);

    device.SetAxis("Vertical", 1);
    Frames(60);
    device.SetAxis("Vertical", 0);
    Frames(40);
    ASSERT_GT(Feet().z, 6);
    device.TapKey(KeyCode::C);
    Frames(30);
    EXPECT_FALSE(hub->Crouch.Active()) << "in the open";
    EXPECT_NEAR(mover->Height(), 2, 1e-4f);
    EXPECT_NEAR(viewRoot->GetTransform().LocalPosition().y, 1.6f, 1e-4f);
}

// The mover climbs up to its slope limit (45 degrees); above the slide limit (32) the body
// slides back down what it could walk.
struct SlopeCase {
    float degrees;
    bool climbs;
};

class SlopeLimit : public Movement, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeLimit, OnlyGentleSlopesCanBeWalkedUp) {
    const float a = GetParam().degrees * Mathf::kDeg2Rad;
    BoxCollider& ramp = Box("Ramp", {0, 0, 0}, {3, 0.2f, 12});
    ramp.GetTransform().SetEulerAngles({-GetParam().degrees, 0, 0});
    // The upper face starts at floor level at z = 1, so the player walks onto it without a step.
    ramp.GetTransform().SetPosition({0, std::sin(a) * 6 - 0.1f / std::cos(a), 1 + std::cos(a) * 6});
    Frames(10);
    device.SetAxis("Vertical", 1);
    Frames(120);  // some 7 m along the ramp
    if (GetParam().climbs) {
        EXPECT_GT(Feet().y, 2.0f);
    } else {
        EXPECT_LT(Feet().y, 1.0f);
    }
    for (float v : {Feet().x, Feet().y, Feet().z}) EXPECT_TRUE(std::isfinite(v));
}

// 40 degrees lies between the two limits, so the body slides back; 60 is past both.
INSTANTIATE_TEST_SUITE_P(Angles, SlopeLimit,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{30, true}, SlopeCase{40, false},
                                           SlopeCase{60, false}),
                         [](const auto& param) {
                             // Test names may hold no dots, so 20.0 becomes 20 first.
                             return std::to_string(static_cast<int>(param.param.degrees));
                         });

TEST_F(Movement, ClimbsALadderAndStepsOffAtTheTop) {
    Box("Platform", {0, 1.5f, 4}, {4, 3, 4});  // its face at z = 2, its top at 3 m
    SceneObject& ladder = Make("Ladder");
    ladder.SetTag("Ladder");
    ladder.GetTransform().SetPosition({0, 1.75f, 1.6f});  // facing the wall (+z)
    BoxCollider& volume = ladder.AddComponent<BoxCollider>();
    volume.SetSize({1.2f, 3.5f, 0.8f});
    // A trigger, so the body can enter it. It reaches from the floor to 3.5 m, half a metre above
    // the platform, and touches the platform's face at z = 2.
    volume.SetTrigger(true);
    body->Warp({0, 0, 0.5f});
    Frames(10);
    device.SetAxis("Vertical", 1);
    float highest = 0;
    bool wasOnLadder = false;
    for (int i = 0; i < 360 && Feet().z < 3; ++i) {
        Frames();
        highest = std::max(highest, Feet().y);
        wasOnLadder = wasOnLadder || !hub->NearLadders.empty();
        if (!hub->NearLadders.empty()) {
            EXPECT_FALSE(hub->Walk.Active());
        }
    }
    EXPECT_TRUE(wasOnLadder);
    EXPECT_GT(Feet().z, 2.5f);
    Frames(30);
    EXPECT_NEAR(Feet().y, 3, 0.05f);
    EXPECT_TRUE(hub->IsGrounded.Get());
    EXPECT_TRUE(hub->NearLadders.empty());
    EXPECT_LT(highest, 4.0f);

    // Down again: turned round and looking down, forward goes down the ladder.
    look->SetLookAngles(60, 180);
    // The stick is still forward, so after the half turn it leads back over the edge and down. Ten
    // seconds is the limit.
    for (int i = 0; i < 600 && Feet().y > 0.05f; ++i) Frames();
    EXPECT_NEAR(Feet().y, 0, 0.05f);
    EXPECT_LT(Feet().z, 2);
}

// Standing still has no direction: the mover's velocity is zero and must not be divided by
// its own length.
TEST_F(Movement, StandingStillStaysFiniteAndInPlace) {
    Frames(5);
    const Vector3 at = Feet();
    for (int i = 0; i < 60; ++i) {
        Frames();
        ASSERT_TRUE(std::isfinite(body->DesiredVelocity().x) && std::isfinite(body->DesiredVelocity().z))
            << i;
    }
    EXPECT_TRUE(Approximately(Feet(), at, 1e-4f));
    EXPECT_EQ(hub->Velocity.Get(), Vector3::Zero());
}

TEST_F(Movement, AnOpenInventoryDampsTheBodyToRestAndSleepStopsItAtOnce) {
    PassInventoryGuard();
    device.SetAxis("Vertical", 1);
    Frames(60);
    ASSERT_GT(body->CurrentVelocity().z, 3.5f);
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Normal));
    Frames(1);
    const float first = body->CurrentVelocity().z;
    EXPECT_GT(first, 2.5f) << "no sudden stop";
    Frames(60);
    EXPECT_LT(body->CurrentVelocity().z, 0.01f);

    // The inventory refuses a second change too soon after the first.
    PassInventoryGuard();
    Frames(31);
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Closed));
    Frames(60);
    ASSERT_GT(body->CurrentVelocity().z, 3.5f);
    hub->Sleep.ForceStart();
    // Read without a frame in between: the stop happens inside ForceStart.
    EXPECT_EQ(body->CurrentVelocity(), Vector3::Zero());
}

}  // namespace
}  // namespace cw
