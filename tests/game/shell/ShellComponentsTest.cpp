/*
 * Exercises the small shell components: number formatting under a foreign locale, ad callbacks,
 * text parsing, start-up switches, a flickering light, key rebinding and the pause menu. Most
 * tests create a component on a scene object, drive it with Frames() and a virtual input device,
 * then read the log, the scene or the store. The fixtures build on one another: StartComponents
 * supplies input, Bindings adds configured keys and a manager that reads them, and Pause reuses
 * both to see whether named inputs still answer. Locale, ad platform and store are process-wide,
 * so the order of setting them up and clearing them matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/render/Light.h"
#include "engine/scene/Routine.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/LocalAdMediation.h"
#include "game/player/InputManager.h"
#include "game/shell/DisableAtStart.h"
#include "game/shell/FixCultureRuntime.h"
#include "game/shell/KeyBindings.h"
#include "game/shell/Lightflicker.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/meine_ads.h"
#include "game/shell/testconvert.h"
#include "game/shell/testinput.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

// A language that writes one half as "0,5" and groups thousands with ".".
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A char of value 3 means groups of three digits, so under this locale the integer 1234567
    // would be written 1.234.567. Without a grouping the thousands separator would not be used.
    std::string do_grouping() const override { return "\3"; }
};

// A stream picks up the global locale when it is constructed, so a new one for each call shows the
// locale in force at that moment.
std::string Written(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(FixCulture, ADecimalCommaMachineWritesAndReadsOneHalfWithAPoint) {
    // The locale object takes ownership of the facet, so the plain new needs no matching delete.
    std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    ASSERT_EQ(Written(0.5), "0,5");  // the machine's language is in force
    // A C locale with decimal commas, where the machine has one.
    const bool commaC =
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");

    FixCultureRuntime::FixCulture();
    EXPECT_EQ(Written(0.5), "0.5");
    // The default precision is six digits, so a value with seven before the point switches to
    // exponent form. The mantissa shows that the decimal point is back.
    EXPECT_EQ(Written(1234567.0), "1.23457e+06");
    std::istringstream in("0.5");
    double read = 0;
    in >> read;
    EXPECT_EQ(read, 0.5);
    char buffer[32];
    // snprintf and strtod follow the C locale while streams follow the C++ one, so a fix to one
    // alone would not satisfy both groups of checks.
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    EXPECT_STREQ(buffer, "0.5") << (commaC ? "with a comma C locale" : "");
    EXPECT_EQ(std::strtod("0.5", nullptr), 0.5);

    // The saved value itself, through the store.
    KeyValueStore& store = Prefs();
    store.SetFloat("half", 0.5f);
    for (const StoreEntry& entry : store.Keys())
        if (entry.key == "half") {
            // Looks at the raw stored text, because a round trip through GetFloat would also
            // succeed if writer and reader both used a comma.
            EXPECT_EQ(entry.value, "0.5");
        }
    EXPECT_EQ(store.GetFloat("half"), 0.5f);
    float parsed = 0;
    EXPECT_TRUE(TryParseFloat(FormatFloat(0.5f), parsed));
    EXPECT_EQ(parsed, 0.5f);
    store.DeleteAll();
}

class Ads : public test::EngineFixture {
protected:
    // The platform is installed before the component is made, because the component initialises
    // whichever platform is current when it first becomes active. Ownership moves to
    // SetAdMediation, so ads is only a borrowed pointer, valid until the platform is replaced.
    Ads() {
        auto local = std::make_unique<LocalAdMediation>();
        ads = local.get();
        SetAdMediation(std::move(local));
        component = &Make("Ads").AddComponent<meine_ads>();
    }
    // Runs before the base fixture is torn down and leaves no platform behind for later tests.
    ~Ads() override { SetAdMediation(nullptr); }

    LocalAdMediation* ads = nullptr;
    meine_ads* component = nullptr;
};

TEST_F(Ads, TheCallbacksLogTheirTextsOnlyWithTheDebugSwitchOn) {
    EXPECT_TRUE(ads->Initialized());  // on first becoming active
    struct Case {
        bool debug;
        bool rewarded;
        float watched;
        const char* text;
    };
    // A rewarded ad watched for 1 second ends as not completed, one watched for 6 seconds as
    // completed. The last two rows repeat texts from above with debugging off, where they must not
    // appear.
    const Case cases[] = {
        {true, false, 0, "Interstitial closed from: Local -> Resume Game "},
        {true, true, 1, "Closed rewarded from: Local -> Completed False"},
        {true, true, 6, "Closed rewarded from: Local -> Completed True"},
        {false, false, 0, "Interstitial closed from: Local -> Resume Game "},
        {false, true, 6, "Closed rewarded from: Local -> Completed True"},
    };
    for (const Case& c : cases) {
        log.Clear();
        ads->SetDebugEnabled(c.debug);
        // Screen lines accumulate over the cases, unlike the log, so the check is on growth and
        // not on a total.
        const std::size_t linesBefore = ads->ScreenLines().size();
        c.rewarded ? component->reward() : component->Interstitial();
        ASSERT_TRUE(ads->Showing()) << c.text;
        // A second request while one is up is not ready: nothing more is shown.
        component->Interstitial();
        // Converts seconds to frames at sixty a second: 6 seconds become 361 frames, and 0 seconds
        // still give the one frame.
        Frames(static_cast<int>(c.watched * 60) + 1);
        ads->CloseAd();
        EXPECT_FALSE(ads->Showing());
        EXPECT_EQ(log.Contains(LogLevel::Info, c.text), c.debug) << c.text;
        EXPECT_EQ(ads->ScreenLines().size(), linesBefore + (c.debug ? 1 : 0)) << c.text;
        if (c.debug) {
            EXPECT_EQ(ads->ScreenLines().back(), c.text);
        }
        EXPECT_EQ(log.Count(LogLevel::Info), c.debug ? 2u : 1u) << c.text;  // "would show" and the callback
    }
}

TEST_F(Ads, TheBannerIsASmartOneAtTheBottomAndACallbackAfterItsComponentDiedCallsNothing) {
    component->banner();
    EXPECT_TRUE(log.ContainsSubstring("smart banner at the bottom"));
    // With debugging on, a callback that still ran would write a line, so the empty log at the end
    // proves that it did not.
    ads->SetDebugEnabled(true);
    component->Interstitial();
    engine->DestroyImmediate(&component->GameObject());
    // Cleared after the component is destroyed, so that only what CloseAd itself causes is
    // counted.
    log.Clear();
    ads->CloseAd();
    EXPECT_EQ(log.Count(LogLevel::Info), 0u);
}

TEST_F(Ads, NothingIsShownBeforeThePlatformIsInitialised) {
    // The component initialised the fixture's platform when it was created and does not do so
    // again for this one. The ads pointer must not be used from here on, since its platform has
    // been replaced.
    SetAdMediation(std::make_unique<LocalAdMediation>());  // a fresh platform nobody initialised
    // Qualified with cw:: because inside this test the plain name Ads means the fixture class.
    auto& fresh = static_cast<LocalAdMediation&>(cw::Ads());
    component->Interstitial();
    component->reward();
    EXPECT_FALSE(fresh.Showing());
}

TEST(TestConvert, LogsEachTextAsItParses) {
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"", "'' -> 0"},
        {"160.519", "'160.519' -> 160.519"},
        {"9432.0", "'9432.0' -> 9432"},
        {"16,667", "'16,667' -> not a number"},
        {"   -322   ", "'   -322   ' -> -322"},
        {"+43.02", "'+43.02' -> 43.02"},
    };
    // Has to be an ASSERT: the loop indexes both lists with one counter and would run past the
    // shorter one.
    ASSERT_EQ(cases.size(), testconvert::kTexts.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(testconvert::kTexts[i], cases[i].first);
        // The text is quoted as it was given, blanks included, while the result is the parsed
        // value written anew, so "9432.0" comes out as 9432 and "+43.02" loses its sign.
        EXPECT_EQ(testconvert::ResultLine(cases[i].first), "[testconvert] - " + cases[i].second);
    }
}

class StartComponents : public test::EngineFixture {
protected:
    // Members are initialised in the order they are declared, so input has to stay above device,
    // which is constructed from it.
    StartComponents() : input(engine->AddSystem<Input>()), device(input) {}
    Input& input;
    VirtualInputDevice device;
};

TEST_F(StartComponents, TestInputLogsOnTheTabKeysRelease) {
    Make().AddComponent<testinput>();
    device.PressKey(KeyCode::Tab);
    // Two frames with the key held show that neither the press nor the holding logs anything.
    Frames(2);
    EXPECT_FALSE(log.Contains(LogLevel::Info, testinput::kReleasedText));
    device.ReleaseKey(KeyCode::Tab);
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, testinput::kReleasedText));
}

TEST_F(StartComponents, DisableAtStartSwitchesItsObjectsOffOnce) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    SceneObject& holder = Make("holder");
    // The holder is switched off before the component is added, so that its list can be filled
    // before the first activation acts on it.
    holder.SetActive(false);
    auto& disable = holder.AddComponent<DisableAtStart>();
    // The null entry checks that an empty slot in the list is passed over.
    disable.m_Objects = {Handle<SceneObject>(&a), Handle<SceneObject>(&b), nullptr};
    EXPECT_TRUE(a.ActiveSelf());
    holder.SetActive(true);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    // Switched on again by hand, so that a second run of the component would be visible.
    a.SetActive(true);
    holder.SetActive(false);
    holder.SetActive(true);  // only when it first becomes active
    EXPECT_TRUE(a.ActiveSelf());
}

TEST_F(StartComponents, TheFlickeringLightStaysWithinItsBoundsAndMovesAlongGameTime) {
    SceneObject& lamp = Make("lamp");
    Light& light = lamp.AddComponent<Light>();
    auto& flicker = lamp.AddComponent<Lightflicker>();
    EXPECT_GE(flicker.randomintensity, 0.0f);
    EXPECT_LT(flicker.randomintensity, 6.0f);
    std::vector<float> seen;
    // Sixty samples three frames apart cover 180 frames, enough for the spread checked below to
    // show that the light really moves and does not merely sit within its bounds.
    for (int i = 0; i < 60; ++i) {
        Frames(3);
        EXPECT_EQ(flicker.mylight, &light);
        EXPECT_GE(light.Intensity(), flicker.minFlickerIntensity);
        EXPECT_LE(light.Intensity(), flicker.maxFlickerIntensity);
        seen.push_back(light.Intensity());
    }
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()) - *std::min_element(seen.begin(), seen.end()),
              0.2f);
    // Without its light it does nothing.
    engine->Destroy(&light);
    // Destroy does not have to act at once, unlike DestroyImmediate; the frames let the removal
    // happen and let the component run without its light.
    Frames(2);
    EXPECT_EQ(flicker.mylight, nullptr);
}

class Bindings : public StartComponents {
protected:
    // The test, the bindings and the manager all share one InputData, so a rebinding made through
    // bindings is what the manager reads next. The store is emptied before Attach, which lays
    // stored bindings over the configured keys.
    Bindings() {
        auto data = std::make_shared<InputData>();
        data->m_Buttons.emplace_back("Jump", KeyCode::Space);
        data->m_Buttons.emplace_back("Open Inventory", KeyCode::Tab);
        data->m_Buttons.back().m_AlternateKey = KeyCode::I;
        data->m_Buttons.emplace_back("Attack", KeyCode::Mouse0);
        data->m_Axes.emplace_back("Rotate Object", ET::StandaloneAxisType::Custom, KeyCode::R, KeyCode::Q,
                                  "");
        data->m_Axes.emplace_back("Mouse X", ET::StandaloneAxisType::Engine, std::string("Mouse X"));
        configured = data;
        Prefs().DeleteAll();
        bindings.Attach(data);
        manager = &Make("input").AddComponent<InputManager>();
        manager->m_InputData = data;
    }
    ~Bindings() override { Prefs().DeleteAll(); }

    // Finds an entry by its label, so tests do not depend on list positions. ADD_FAILURE does not
    // stop the test; the returned SIZE_MAX lies outside any list, and such an index is refused by
    // Rebind, as index 99 is.
    std::size_t Index(const std::string& label) const {
        const auto entries = bindings.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Label() == label) return i;
        ADD_FAILURE() << "no entry " << label;
        return SIZE_MAX;
    }
    // Reads the button one frame after the press, as GetButtonDown reports the change and not the
    // holding. The frame after the release lets the next call start from a key that is up.
    bool JumpDownOn(KeyCode key) {
        device.PressKey(key);
        Frames(1);
        const bool down = manager->GetButtonDown("Jump");
        device.ReleaseKey(key);
        Frames(1);
        return down;
    }

    std::shared_ptr<InputData> configured;
    KeyBindings bindings;
    InputManager* manager = nullptr;
};

TEST_F(Bindings, EveryNamedInputIsListedAndOnlyThePlatformAxesAreFixed) {
    std::vector<std::string> labels;
    // An alternate key adds a second entry for its button, and a custom axis gives one entry for
    // each direction. An Engine axis has no keys to change and is listed as fixed.
    for (const auto& e : bindings.Entries()) labels.push_back(e.Label() + (e.Rebindable() ? "" : " [fixed]"));
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Jump", "Open Inventory", "Open Inventory (second key)", "Attack",
                                        "Rotate Object +", "Rotate Object -", "Mouse X [fixed]"}));
    EXPECT_FALSE(bindings.Rebind(Index("Mouse X"), KeyCode::M));
    EXPECT_FALSE(bindings.Rebind(99, KeyCode::M));
}

TEST_F(Bindings, ARebindingChangesWhatTheNamedInputReadsAndSurvivesARestart) {
    EXPECT_TRUE(JumpDownOn(KeyCode::Space));
    ASSERT_TRUE(bindings.Rebind(Index("Jump"), KeyCode::J));
    ASSERT_TRUE(bindings.Rebind(Index("Rotate Object -"), KeyCode::Z));
    EXPECT_TRUE(JumpDownOn(KeyCode::J));
    EXPECT_FALSE(JumpDownOn(KeyCode::Space));
    EXPECT_EQ(Prefs().GetString("settings.key.Jump"), "J");
    EXPECT_EQ(Prefs().GetString("settings.key.Rotate Object.negative"), "Z");

    // A restart: the configured data again, the stored bindings over it.
    auto fresh = std::make_shared<InputData>(*configured);
    // Rebind changed the shared data in place, so the copy already carries J and Z. The configured
    // keys are put back by hand; otherwise the checks after Attach would pass without the store
    // being read.
    fresh->m_Buttons[0].m_Key = KeyCode::Space;
    fresh->m_Axes[0].m_NegativeKey = KeyCode::Q;
    KeyBindings again;
    again.Attach(fresh);
    EXPECT_EQ(fresh->m_Buttons[0].m_Key, KeyCode::J);
    EXPECT_EQ(fresh->m_Axes[0].m_NegativeKey, KeyCode::Z);

    // Back to the configured keys, in the data and in the store.
    again.ResetToDefaults();
    EXPECT_EQ(fresh->m_Buttons[0].m_Key, KeyCode::Space);
    EXPECT_EQ(fresh->m_Axes[0].m_NegativeKey, KeyCode::Q);
    EXPECT_FALSE(Prefs().HasKey("settings.key.Jump"));
    // The other object reset only its own copy and the store; this one's data still says J until
    // it is reset too.
    bindings.ResetToDefaults();
    EXPECT_TRUE(JumpDownOn(KeyCode::Space));
}

TEST_F(Bindings, AConflictNamesTheOtherInputsOnThatKey) {
    EXPECT_TRUE(bindings.ConflictsWith(Index("Jump"), KeyCode::J).empty());
    EXPECT_EQ(bindings.ConflictsWith(Index("Jump"), KeyCode::I),
              std::vector<std::string>{"Open Inventory (second key)"});
    EXPECT_EQ(bindings.ConflictsWith(Index("Jump"), KeyCode::Space), std::vector<std::string>{});  // itself
    // A conflict is reported, not forbidden: Rebind accepts R although an axis already uses it.
    ASSERT_TRUE(bindings.Rebind(Index("Attack"), KeyCode::R));
    EXPECT_EQ(bindings.ConflictsWith(Index("Attack"), KeyCode::R),
              std::vector<std::string>{"Rotate Object +"});
    // A stored name that is no key leaves the configured key.
    Prefs().SetString("settings.key.Jump", "NoSuchKey");
    bindings.ApplyStored();
    EXPECT_EQ(configured->m_Buttons[0].m_Key, KeyCode::Space);
}

class Pause : public Bindings {};

// Counts half seconds of game time and never finishes. The counter is taken by reference, so it
// must outlive every resumption of the routine.
Routine Ticks(int& ticks) {
    while (true) {
        co_await WaitForSeconds{0.5f};
        ++ticks;
    }
}

TEST_F(Pause, EscapeStopsGameTimeRoutinesAndInputsAndEscapeGoesOn) {
    SceneObject& screen = Make("screen");
    SceneObject& holder = Make("pause");
    auto& pause = holder.AddComponent<PauseMenu>();
    pause.m_Screen = Handle<SceneObject>(&screen);
    int ticks = 0;
    pause.StartRoutine(Ticks(ticks), "ticks");
    // One second of frames gives the routine time to tick before the pause, so a count that stands
    // still later means something.
    Frames(60);
    const int ticksBefore = ticks;
    EXPECT_GE(ticksBefore, 1);

    device.TapKey(KeyCode::Escape);
    Frames(1);
    ASSERT_TRUE(PauseMenu::IsPaused());
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_FALSE(Input::CursorLocked());
    EXPECT_TRUE(Input::CursorKeptFree());  // clicks on the menu do not capture it
    // Taken after the pause has begun; 120 frames later the time must be exactly equal, not merely
    // close.
    const float now = Time::Now();
    Frames(120);
    EXPECT_EQ(Time::Now(), now);
    EXPECT_EQ(ticks, ticksBefore);
    // The device still delivers the key press here, but the named input must not report it while
    // paused.
    EXPECT_FALSE(JumpDownOn(KeyCode::Space));

    device.TapKey(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(PauseMenu::IsPaused());
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_TRUE(Input::CursorLocked());
    EXPECT_FALSE(Input::CursorKeptFree());
    EXPECT_TRUE(JumpDownOn(KeyCode::Space));
    Frames(60);
    EXPECT_GT(Time::Now(), now);
    EXPECT_GT(ticks, ticksBefore);
}

TEST_F(Pause, AScreenThatWantsEscapeKeepsTheGameRunningAndLeavingWhilePausedUnfreezesTime) {
    auto& pause = Make("pause").AddComponent<PauseMenu>();
    bool consoleOpen = true;
    // Captures a local by reference, which holds because the component is destroyed before the
    // test ends.
    pause.m_CanPause = [&] { return !consoleOpen; };
    device.TapKey(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(pause.Paused());
    consoleOpen = false;
    // Calls Pause directly, since the Escape above was refused and nothing is frozen yet.
    pause.Pause();
    EXPECT_EQ(Time::Scale(), 0.0f);
    // Time scale is global, so a pause menu that dies while paused has to restore it, or game time
    // would stay stopped with no menu left to resume it.
    engine->DestroyImmediate(&pause.GameObject());
    EXPECT_EQ(Time::Scale(), 1.0f);
}

}  // namespace
}  // namespace cw
