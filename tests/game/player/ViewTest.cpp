/*
 * Checks the player's view on a full rig and the numbers it settles on. Input goes in through the
 * virtual device or the hub's activities, frames advance the engine, and results are read from the
 * look angles, the view root's height or the camera holder's pose. The last two tests build no
 * player and step the shake and bob arithmetic directly. A frame is 1/60 s unless given, while
 * crouching and shake fades advance in physics steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/storage/Prefs.h"
#include "game/player/ShakeInstance.h"
#include "game/player/TrigonometricBob.h"
#include "game/player/WeaponShake.h"
#include "tests/game/player/PlayerRig.h"

namespace cw {
namespace {

class View : public test::PlayerRig {
protected:
    // The store is emptied before the player is built, so a sensitivity or inversion left by
    // another test cannot change the angles expected here.
    View() {
        Prefs().DeleteAll();
        Floor();
        BuildPlayer();
        Frames(2);
    }
};

TEST_F(View, PitchStopsAtItsLimitsAndYawTurnsWithoutLimit) {
    struct Case {
        const char* axis;
        float value;
        float pitch, yaw;
    };
    // 0.4 degrees of look input per frame times the sensitivity of 5, for a second.
    const Case cases[] = {
        {"Mouse Y", 20, -60, 0},  // up: stops at the upper limit
        {"Mouse Y", -20, 90, 0},  // down: stops at the lower limit
        {"Mouse X", 20, 0, 6000},
    };
    for (const Case& c : cases) {
        // Starting from zero keeps the limit reached by one case out of the next.
        look->SetLookAngles(0, 0);
        device.SetAxis(c.axis, c.value);
        Frames(60);
        device.SetAxis(c.axis, 0);
        Frames(12);  // the smoothing window empties
        EXPECT_NEAR(look->LookAngles().x, c.pitch, 1e-3f) << c.axis << " " << c.value;
        // A positive yaw in the table only selects this lower bound. Passing 1000 degrees shows
        // that yaw is neither clamped nor wrapped at 360.
        if (c.yaw > 0) {
            EXPECT_GT(look->LookAngles().y, 1000);
        } else {
            EXPECT_NEAR(look->LookAngles().y, c.yaw, 1e-3f);
        }
    }
    // No frame runs before the check, so the hub's look direction has to be current as soon as the
    // angles are set.
    look->SetLookAngles(30, 90);
    EXPECT_TRUE(
        Approximately(hub->LookDirection.Get(), Quaternion::Euler(30, 90, 0) * Vector3::Forward(), 1e-4f));
}

TEST_F(View, SmoothingIsAWeightedMeanWhoseRatioFollowsTheFrameRate) {
    struct Case {
        float dt;
        float ratio;
    };
    // The ratio is 0.4 at 60 frames per second and scales with the rate: half the rate gives 0.2,
    // double gives 0.8.
    for (const Case c : {Case{1 / 60.0f, 0.4f}, Case{1 / 30.0f, 0.2f}, Case{1 / 120.0f, 0.8f}}) {
        look->SetEnabled(false);  // driven by hand below
        // A new probe per case starts with no samples from the previous frame rate.
        MouseLook& probe = player->AddComponent<MouseLook>();
        probe.m_LookRoot = Handle<SceneObject>(lookRoot);
        std::vector<float> samples;
        for (int i = 1; i <= 14; ++i) {
            device.SetAxis("Mouse X", static_cast<float>(i));
            Frames(1, c.dt);
            samples.push_back(static_cast<float>(i));
            probe.CalculateMouseInput(c.dt);  // once per frame: the probe's own Update did it already
        }
        // The newest sample weighs 1 and the one before it `ratio`, and so on over ten samples.
        // After inputs 1 to 14 the window holds 14 down to 5, so 1 to 4 must have dropped out.
        // With a ratio of 0.4 the mean is about 13.33.
        float sum = 0, weights = 0, w = 1;
        for (int k = 0; k < 10; ++k, w *= c.ratio) {
            sum += samples[samples.size() - 1 - k] * w;
            weights += w;
        }
        EXPECT_NEAR(probe.CurrentMouseLook().y, sum / weights, 1e-3f) << c.dt;
        probe.SetEnabled(false);
    }
}

TEST_F(View, TheViewIsLockedWhileChoosingABuildingPieceAndTurnsAgainTheNextFrame) {
    auto allow = [] { return true; };
    hub->SelectBuildable.AddStartTryer(TryerDelegate::Bind(allow));
    hub->SelectBuildable.AddStopTryer(TryerDelegate::Bind(allow));
    ASSERT_TRUE(hub->SelectBuildable.TryStart());
    Frames();
    EXPECT_TRUE(hub->ViewLocked.Get());
    device.SetAxis("Mouse X", 10);
    Frames(5);
    EXPECT_EQ(look->LookAngles().y, 0);
    ASSERT_TRUE(hub->SelectBuildable.TryStop());
    Frames();  // this frame's look still sees the lock; it is lifted at its end
    EXPECT_FALSE(hub->ViewLocked.Get());
    // The axis is still held at 10, so the first unlocked frame already turns the view.
    Frames();
    EXPECT_GT(look->LookAngles().y, 0);
}

TEST_F(View, SensitivityAndInvertedLookComeFromTheStore) {
    Prefs().SetFloat(std::string(MouseLook::kSensitivityKey), 2);
    Prefs().SetInt(std::string(MouseLook::kInvertKey), 1);
    // The keys were written after the rig woke, so they are read again here.
    look->ReadSettings();
    EXPECT_EQ(look->m_Sensitivity, 2);
    EXPECT_TRUE(look->m_Invert);
    device.SetAxis("Mouse Y", 1);
    Frames(30);
    EXPECT_GT(look->LookAngles().x, 0) << "inverted: up looks down";
    Prefs().SetFloat(std::string(MouseLook::kSensitivityKey), -3);  // nonsense keeps the last value
    look->ReadSettings();
    EXPECT_EQ(look->m_Sensitivity, 2);
}

TEST_F(View, CrouchingLowersTheViewRootByOneAtFiveUnitsPerSecond) {
    PassInventoryGuard();
    ASSERT_TRUE(hub->Crouch.TryStart());
    Frames(6);  // 0.1 s: five physics steps of 0.02 s
    // Five steps of 0.1 lower the root by 0.5; the tolerance of 0.11 admits one step more or less.
    EXPECT_NEAR(viewRoot->GetTransform().LocalPosition().y, 1.6f - 0.5f, 0.11f);
    Frames(12);
    // By now 0.3 s have passed, enough for 1.5 units at this speed, so the exact 0.6 shows that
    // the motion stops at its target.
    EXPECT_NEAR(viewRoot->GetTransform().LocalPosition().y, 0.6f, 1e-4f);
    Frames(20);
    ASSERT_TRUE(hub->Crouch.TryStop());
    Frames(20);
    EXPECT_NEAR(viewRoot->GetTransform().LocalPosition().y, 1.6f, 1e-4f);
}

TEST_F(View, HeavyHitsAndHardLandingsShakeTheCameraAndEveryShakeDecaysToNothing) {
    struct Case {
        float delta;
        size_t shakes;
        float scale;
    };
    for (const Case c : {Case{-8, 0, 0}, Case{-20, 1, 0.5f}, Case{-80, 1, 0.8f}, Case{30, 0, 0}}) {
        // The event goes straight to the camera's handler, so no vitals component is needed.
        // Damage of 8 and healing of 30 add no shake; damage of 80 scales to 0.8, not to four
        // times the 0.5 of damage 20.
        camera->OnSuccess_PlayerHealthChanged(HealthEventData(c.delta, nullptr, {}, {}, 0));
        ASSERT_EQ(camera->ShakeInstances().size(), c.shakes) << c.delta;
        if (c.shakes) {
            EXPECT_NEAR(camera->ShakeInstances().back().ScaleMagnitude(), c.scale, 1e-5f);
        }
        // The list must be empty before the next case, because the size check counts all live
        // shakes.
        Frames(20);
        EXPECT_TRUE(camera->ShakeInstances().empty()) << "gone after its fades";
    }
    hub->Land.Send(2.5f);
    EXPECT_TRUE(camera->ShakeInstances().empty());
    hub->Land.Send(6);
    ASSERT_EQ(camera->ShakeInstances().size(), 1u);
    EXPECT_TRUE(camera->ShakeInstances()[0].IsWeapon);
    Frames(2);
    EXPECT_NE(holder->GetTransform().LocalEulerAngles(), Vector3::Zero());
    Frames(20);
    EXPECT_TRUE(camera->ShakeInstances().empty());
    EXPECT_TRUE(Approximately(camera->RotationAddShake(), Vector3::Zero(), 1e-6f));
    EXPECT_TRUE(Approximately(holder->GetTransform().LocalPosition(), Vector3::Zero(), 1e-6f));
}

TEST(Shake, FadesInOverItsTimeHoldsAWeaponKickAndFadesOutToInactive) {
    Engine engine;  // the physics step (0.02 s) paces the fades
    WeaponShake settings;
    ShakeInstance shake = settings.GetShakeInstance();
    EXPECT_EQ(shake.CurrentState(), ShakeState::FadingIn);
    std::vector<float> kicks;
    int updates = 0;
    // The cap of 100 updates ends the loop even if the shake never becomes inactive.
    while (shake.IsShaking() && updates < 100) {
        kicks.push_back(shake.UpdateShake().x);
        ++updates;
    }
    // 0.2 s in (10 steps), then 0.3 s out (15 steps; one more where the sums fall short).
    EXPECT_NEAR(updates, 10 + 15, 1);
    EXPECT_EQ(shake.CurrentState(), ShakeState::Inactive);
    // The first axis kicks one way only, by the magnitude times the fade.
    for (size_t i = 0; i + 1 < kicks.size(); ++i) EXPECT_LE(kicks[i], 0) << i;
    EXPECT_NEAR(*std::min_element(kicks.begin(), kicks.end()), -15, 0.01f);
    // One fade-out step is 0.02 / 0.3, about 0.067 of the magnitude, so the last kick may still be
    // one step away from zero.
    EXPECT_NEAR(kicks.back(), 0, 15 * 0.07f);

    // A fade of zero length has to change the state in the call itself, as no update runs between
    // these checks.
    ShakeInstance held(1, 1);
    held.StartFadeIn(0);
    EXPECT_EQ(held.CurrentState(), ShakeState::Sustained);
    held.StartFadeOut(0);
    EXPECT_EQ(held.CurrentState(), ShakeState::Inactive);
    ShakeInstance abrupt(1, 1, 0, 0);  // no fades at all: one frame, never infinite
    const Vector3 v = abrupt.UpdateShake();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_FALSE(abrupt.IsShaking());
}

TEST(Bob, RestsAtTheNearestZeroOfTheSwayAndAdvancesWithSpeed) {
    struct Case {
        float time, rest;
    };
    // The sway is zero at 0, 0.5 and 1. In this table 0.3 and 0.7 go to 0.5 and 0.8 goes to 1,
    // while the exact marks 0.25, 0.5 and 0.75 answer 0.
    for (const Case c : {Case{0, 0}, Case{0.25f, 0}, Case{0.3f, 0.5f}, Case{0.5f, 0}, Case{0.7f, 0.5f},
                         Case{0.75f, 0}, Case{0.8f, 1}})
        EXPECT_EQ(TrigonometricBob::GetBestCooldownValue(c.time), c.rest) << c.time;
    TrigonometricBob bob;
    EXPECT_EQ(bob.CalculateBob(4, 0.5f), Vector3::Zero());  // offset before the advance
    EXPECT_NEAR(bob.Time(), 0.36f, 1e-6f);
    const Vector3 swayed = bob.CalculateBob(0, 0.1f);
    // The offset uses the 0.36 reached by the call before: x is about 0.154 and y about 0.237. The
    // vertical part runs at twice the sway's frequency and never drops below zero.
    EXPECT_NEAR(swayed.x, std::sin(2 * Mathf::kPi * 0.36f) * 0.2f, 1e-5f);
    EXPECT_NEAR(swayed.y, (1 - std::cos(4 * Mathf::kPi * 0.36f)) * 0.2f, 1e-5f);
    for (int i = 0; i < 200; ++i) bob.Cooldown(1 / 60.0f);
    // The rest point nearest to 0.36 is 0.5, where both the sway and the vertical part are zero.
    EXPECT_NEAR(bob.Time(), 0.5f, 1e-3f);
    EXPECT_TRUE(Approximately(bob.m_Vector, Vector3::Zero(), 1e-2f));
}

}  // namespace
}  // namespace cw
