/*
 * Drives the day clock, the lamps that follow it and a fire's light by running frames of chosen
 * lengths and reading the lights and render settings afterwards. The clock keeps its time as a
 * fraction of a day, from which the hour, the day or night state, both lights, the fog and the sky
 * blend are derived. Lamps listen to that state, so their fixture extends the clock's, and a clock
 * is built before a lamp is added. The fire needs no clock and has a small fixture of its own.
 * Render settings are shared by the whole program, so the clock fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/world/Firelight.h"
#include "game/world/Lamp.h"
#include "game/world/TimeOfDay.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

class Clock : public EngineFixture {
protected:
    // Reset on both sides: fog and ambient values left by an earlier test must not reach this one,
    // nor this one's the next.
    Clock() { RenderSettings::Reset(); }
    ~Clock() override { RenderSettings::Reset(); }

    /// A clock with both lights and simple curves: the sun's intensity is the time itself.
    TimeOfDay& Build(int hour = 6, bool withLights = true) {
        engine->Build([&] {
            Light& sunLight = Make("Sun").AddComponent<Light>();
            Light& moonLight = Make("Moon").AddComponent<Light>();
            // Remembered even when the clock is not given them, so a test can build a clock
            // without lights from the same scene.
            sun = &sunLight;
            moon = &moonLight;
            clock = &Make("Clock").AddComponent<TimeOfDay>();
            if (withLights) {
                clock->m_Sun = Handle<Light>(sun);
                clock->m_Moon = Handle<Light>(moon);
            }
            // Set inside the build so that the clock starts from it; hour 6 becomes 6 / 24 = 0.25.
            clock->m_CurrentHour = hour;
            // Straight lines make the expected values easy to work out: at 0.8 the sun is 0.8, the
            // moon 0.2 and the fog 0.008.
            clock->m_SunIntensity = AnimationCurve::Linear(0, 0, 1, 1);
            clock->m_MoonIntensity = AnimationCurve::Linear(0, 1, 1, 0);
            clock->m_FogIntensity = AnimationCurve::Linear(0, 0, 1, 0.01f);
            clock->m_SkyboxBlend = AnimationCurve::Linear(0, 1, 1, 0);
            clock->m_FogColor = Gradient::Between(Color::Black(), Color::White());
            clock->m_Skybox = std::make_shared<Material>("Sky", "Skybox/Blended");
            // Attached before the clock has started, so changes published at the start may be
            // counted too. Tests therefore compare with a count taken after the build.
            clock->State.AddChangeListener(Value<ET::TimeOfDay>::Listener::Bind(counter));
        });
        return *clock;
    }

    struct Counter {
        int calls = 0;
        void operator()() { ++calls; }
    } counter;
    Light* sun = nullptr;
    Light* moon = nullptr;
    TimeOfDay* clock = nullptr;
};

TEST_F(Clock, TheStateIsDayStrictlyBetweenSixAndEighteen) {
    const struct {
        float time;
        // The limits 0.25 and 0.75 are 06:00 and 18:00, and both still belong to the night.
        ET::TimeOfDay state;
    } cases[] = {{0, ET::TimeOfDay::Night},    {0.25f, ET::TimeOfDay::Night}, {0.2501f, ET::TimeOfDay::Day},
                 {0.5f, ET::TimeOfDay::Day},   {0.7499f, ET::TimeOfDay::Day}, {0.75f, ET::TimeOfDay::Night},
                 {0.99f, ET::TimeOfDay::Night}};
    for (const auto& c : cases) EXPECT_EQ(TimeOfDay::StateAt(c.time), c.state) << c.time;
}

TEST_F(Clock, SettingTheTimeWrapsIntoOneDayAndSetsTheHour) {
    TimeOfDay& time = Build();
    // Whole days are dropped and negative times count back from midnight, so -0.25 becomes 0.75,
    // hour 18. The hour is cut off, not rounded: 0.999 * 24 = 23.98 gives 23. Values that are not
    // finite fall back to midnight.
    const struct {
        float set, time;
        int hour;
    } cases[] = {{1.25f, 0.25f, 6},
                 {-0.25f, 0.75f, 18},
                 {0.5f, 0.5f, 12},
                 {2.0f, 0, 0},
                 {0.999f, 0.999f, 23},
                 {std::numeric_limits<float>::quiet_NaN(), 0, 0},
                 {std::numeric_limits<float>::infinity(), 0, 0}};
    for (const auto& c : cases) {
        time.SetNormalizedTime(c.set);
        EXPECT_NEAR(time.NormalizedTime(), c.time, 1e-5f) << c.set;
        EXPECT_EQ(time.CurrentHour(), c.hour) << c.set;
    }
}

TEST_F(Clock, StartingAtSixIsNightAndTurnsDayOnceTheTimePassesSix) {
    TimeOfDay& time = Build(6);
    EXPECT_EQ(time.State.Get(), ET::TimeOfDay::Night);
    EXPECT_FLOAT_EQ(time.NormalizedTime(), 0.25f);
    const int atStart = counter.calls;
    // 0.5 / 900 adds about 0.0006 to 0.25, just enough to leave the limit that still counts as
    // night.
    Frames(1, 0.5f);  // 0.5 s of a 900 s day: just past 06:00
    EXPECT_GT(time.NormalizedTime(), 0.25f);
    EXPECT_EQ(time.State.Get(), ET::TimeOfDay::Day);
    EXPECT_EQ(counter.calls, atStart + 1);
    // The controller's shared time has to follow the clock, since other code can read it without a
    // clock at hand.
    EXPECT_FLOAT_EQ(GameController::NormalizedTime(), time.NormalizedTime());
}

TEST_F(Clock, AFullDayPublishesEachChangeExactlyOnce) {
    TimeOfDay& time = Build(0);
    // At 100 s a day, a frame of 0.1 s moves the time by 0.001, so 1000 frames go round once.
    time.SetDayDuration(100);
    const int atStart = counter.calls;
    Frames(1000, 0.1f);                     // exactly one day
    // Passing midnight adds no call, because the state is night on both sides of it.
    EXPECT_EQ(counter.calls, atStart + 2);  // day at 06:00+, night at 18:00
    EXPECT_EQ(time.State.Get(), ET::TimeOfDay::Night);
}

TEST_F(Clock, AStoppedClockStillLightsTheWorldFromTheSetTime) {
    TimeOfDay& time = Build(6);
    // Stops only the advance of time; lights, fog and sky are still worked out each frame.
    time.m_StopTime = true;
    time.SetNormalizedTime(0.5f);
    // More than one frame, because the ambient light lags a frame behind the sun.
    Frames(3);
    EXPECT_FLOAT_EQ(time.NormalizedTime(), 0.5f);
    EXPECT_EQ(time.State.Get(), ET::TimeOfDay::Day);
    EXPECT_FLOAT_EQ(sun->Intensity(), 0.5f);
    EXPECT_FLOAT_EQ(moon->Intensity(), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::AmbientIntensity(), 0.5f);
    // Half of the curve's end value of 0.01.
    EXPECT_NEAR(RenderSettings::FogDensity(), 0.005f, 1e-6f);
    EXPECT_NEAR(RenderSettings::FogColor().r, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(time.m_Skybox->GetFloat("_Blend"), 0.5f);
    // At noon the sun shines straight down, the moon straight up from below the ground.
    const Vector3 sunForward = sun->GetTransform().Rotation() * Vector3::Forward();
    const Vector3 moonForward = moon->GetTransform().Rotation() * Vector3::Forward();
    EXPECT_NEAR(sunForward.y, -1, 1e-4f);
    EXPECT_NEAR(moonForward.y, 1, 1e-4f);
}

TEST_F(Clock, ALightIsOnExactlyWhileItsIntensityIsAboveZero) {
    TimeOfDay& time = Build(6);
    time.m_StopTime = true;
    time.SetNormalizedTime(0);  // sun 0, moon 1
    Frames(1);
    EXPECT_FALSE(sun->Enabled());
    EXPECT_TRUE(moon->Enabled());
    // The ambient follows the sun of the frame before.
    time.SetNormalizedTime(0.8f);
    Frames(1);
    EXPECT_TRUE(sun->Enabled());
    // The sun was at 0 in the frame before, and the ambient still shows that; the next frame
    // brings it to 0.8.
    EXPECT_FLOAT_EQ(RenderSettings::AmbientIntensity(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(RenderSettings::AmbientIntensity(), 0.8f);
}

TEST_F(Clock, WithoutTheSunOrMoonTheClockSaysSoAndNeverRuns) {
    TimeOfDay& time = Build(12, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, TimeOfDay::kMissingLightsError));
    EXPECT_FALSE(time.Enabled());
    // Noon still gives day: the state comes from the starting hour, even though the clock has
    // switched itself off.
    EXPECT_EQ(time.State.Get(), ET::TimeOfDay::Day);
    const float before = time.NormalizedTime();
    Frames(10, 1);
    EXPECT_EQ(time.NormalizedTime(), before);
}

TEST_F(Clock, ADayLengthOfZeroSecondsIsHeldAtOne) {
    TimeOfDay& time = Build();
    // The increment is one day divided by its length in seconds, so a length of 0 would divide by
    // zero. Held at 1, the increment is 1 per second.
    time.SetDayDuration(0);
    EXPECT_EQ(time.m_DayDuration, 1);
    EXPECT_FLOAT_EQ(time.TimeIncrement(), 1);
}

TEST_F(Clock, TheOverlayLabelGivesTheHourWithAmOrPm) {
    // AM or PM depends on the day fraction, with PM from 0.5 on, while the hour is printed on the
    // 24-hour scale, hence "23 PM".
    EXPECT_EQ(TimeOfDay::TimeLabel(11, 0.49f), "Time: 11 AM");
    EXPECT_EQ(TimeOfDay::TimeLabel(12, 0.5f), "Time: 12 PM");
    EXPECT_EQ(TimeOfDay::TimeLabel(23, 0.99f), "Time: 23 PM");
    EXPECT_EQ(TimeOfDay::TimeLabel(0, 0), "Time: 0 AM");
}

// Lamps.
class Lamps : public Clock {
protected:
    // Without the handle the lamp counts as having no light, even though a Light sits on the same
    // object.
    Lamp& AddLamp(Lamp::Mode mode, bool withLight = true) {
        Lamp* made = nullptr;
        engine->Build([&] {
            SceneObject& owner = Make("Lamp");
            Light& light = owner.AddComponent<Light>();
            made = &owner.AddComponent<Lamp>();
            made->m_Mode = mode;
            if (withLight) made->m_Light = Handle<Light>(&light);
        });
        Frames(1);  // its start
        return *made;
    }
};

TEST_F(Lamps, EachModeStartsFromTheClockButOnlyTheDependentOnesFollowIt) {
    const struct {
        Lamp::Mode mode;
        bool follows;
    } cases[] = {
        {Lamp::Mode::TimeOfDay_Dependent, true}, {Lamp::Mode::Manual, false}, {Lamp::Mode::Both, true}};
    TimeOfDay& time = Build(0);
    // With the clock stopped, the state changes only when the test sets the time.
    time.m_StopTime = true;
    for (const auto& c : cases) {
        // The case before ended at noon, so each one has to go back to night before its lamp
        // starts.
        time.SetNormalizedTime(0);
        Frames(1);
        Lamp& lamp = AddLamp(c.mode);
        EXPECT_TRUE(lamp.State()) << static_cast<int>(c.mode);  // night: lit
        time.SetNormalizedTime(0.5f);
        Frames(1);
        // The manual lamp stays lit at noon, while the other two have gone out with the change to
        // day.
        EXPECT_EQ(lamp.State(), !c.follows) << static_cast<int>(c.mode);
        engine->Destroy(&lamp.GameObject());
        Frames(1);
    }
}

TEST_F(Lamps, InteractingFlipsTheLightInEveryModeAndALampWithoutOneComplains) {
    Build(12);
    Lamp& lamp = AddLamp(Lamp::Mode::TimeOfDay_Dependent);
    PlayerEventHandler& player = Make("Player").AddComponent<PlayerEventHandler>();
    EXPECT_FALSE(lamp.State());
    // The clock stands in the day and publishes no change here, so nothing overrides the flipped
    // light, even in the dependent mode.
    lamp.OnInteract(player);
    EXPECT_TRUE(lamp.State());
    lamp.OnInteract(player);
    EXPECT_FALSE(lamp.State());

    Lamp& broken = AddLamp(Lamp::Mode::Manual, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, Lamp::kNoLightError));
    broken.OnInteract(player);
    EXPECT_FALSE(broken.State());
}

TEST_F(Lamps, ADestroyedLampNoLongerListens) {
    TimeOfDay& time = Build(12);
    // The fixture's own counter is listening already, so the lamp is measured as a difference.
    const size_t before = time.State.ListenerCount();
    Lamp& lamp = AddLamp(Lamp::Mode::Both);
    EXPECT_EQ(time.State.ListenerCount(), before + 1);
    engine->Destroy(&lamp.GameObject());
    Frames(1);
    // A listener left behind would be called on the next change of state, after its lamp is gone.
    EXPECT_EQ(time.State.ListenerCount(), before);
}

// The fire's light.
class FireLight : public EngineFixture {
protected:
    // The light starts dark with no range, so whatever the tests read later was put there by the
    // fire.
    FireLight() {
        engine->Build([&] {
            SceneObject& owner = Make("Fire");
            light = &owner.AddComponent<Light>();
            light->SetIntensity(0);
            light->SetRange(0);
            fire = &owner.AddComponent<Firelight>();
        });
    }
    Light* light = nullptr;
    Firelight* fire = nullptr;
};

TEST_F(FireLight, ATogglePassesFromDarkToFullLightOverItsDurationThenFlickers) {
    fire->Toggle(true);
    EXPECT_TRUE(fire->IsInTransition());
    Frames(15, 0.02f);  // 0.3 s of 0.5 s
    EXPECT_GT(light->Intensity(), 0.3f);
    EXPECT_LT(light->Intensity(), 1);
    // Continues from the 15 frames already run. The limit of 100 ends the loop if the fade never
    // does.
    int frames = 15;
    while (fire->IsInTransition() && frames < 100) Frames(1, 0.02f), ++frames;
    // 25 frames of 0.02 s are exactly the fade's 0.5 s.
    EXPECT_EQ(frames, 25);
    EXPECT_FLOAT_EQ(light->Intensity(), 1);
    EXPECT_FLOAT_EQ(light->Range(), 2);
    // Lit: the noise moves it around its intensity.
    fire->m_IntensityNoise = 0.5f;
    // Both start outside the possible range, so the first reading replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 60; ++i) {
        Frames(1, 0.05f);
        lowest = std::min(lowest, light->Intensity());
        highest = std::max(highest, light->Intensity());
    }
    EXPECT_GT(highest - lowest, 0.05f);
    // An intensity of 1 plus noise of 0.5 can reach 1.5 at most.
    EXPECT_LE(highest, 1.5f);
}

TEST_F(FireLight, AToggleDuringAFadeRestartsItFromWhereTheLightIs) {
    fire->Toggle(true);
    // 0.2 s into a fade of 0.5 s, so the light is only partly up when it is turned round.
    Frames(10, 0.02f);
    const float reached = light->Intensity();
    fire->Toggle(false);
    EXPECT_FALSE(fire->TargetState());
    Frames(1, 0.02f);
    // A fade-out that began at full light would still be brighter than this after a single frame.
    EXPECT_LT(light->Intensity(), reached);
    // 41 frames make 0.82 s, longer than a whole fade, so the light must be fully out.
    Frames(40, 0.02f);
    EXPECT_FLOAT_EQ(light->Intensity(), 0);
    EXPECT_FLOAT_EQ(light->Range(), 0);
}

}  // namespace
}  // namespace cw::test
