// Activities: tryers in order with the first refusal winning, the warning without start
// tryers, and listeners exactly once per transition.

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ScopedLogCapture.h"
#include "game/core/Activity.h"

namespace cw {
namespace {

// Registers one start and one stop listener on a fresh activity for each test. Both count their
// calls and record what Active() returned while they ran, which lets tests check that the state
// changes before listeners are told.
class ActivityTest : public ::testing::Test {
protected:
    ActivityTest() {
        activity.AddStartListener(Activity::Listener::Bind(onStartFn));
        activity.AddStopListener(Activity::Listener::Bind(onStopFn));
    }
    ScopedLogCapture log;
    Activity activity;
    int starts = 0, stops = 0;
    // Shared by both listeners, so it holds the state seen at the latest transition and means
    // nothing until one has run.
    bool activeSeenByListener = false;
    std::function<void()> onStartFn = [this] {
        ++starts;
        activeSeenByListener = activity.Active();
    };
    std::function<void()> onStopFn = [this] {
        ++stops;
        activeSeenByListener = activity.Active();
    };
};

TEST_F(ActivityTest, StartWithoutTryerLogsTheWarningAndStaysInactive) {
    EXPECT_FALSE(activity.TryStart());
    EXPECT_FALSE(activity.Active());
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "[Activity] - You tried to start an activity which has no tryer (if no one checks if "
                     "the activity can start, it won't start)."));
}

// With no stop tryer registered, TryStop is refused like TryStart, but without a warning.
// ForceStop needs no consent and still notifies the stop listener.
TEST_F(ActivityTest, StopWithoutTryerRefusesSilentlyAndStaysActive) {
    // TryStart would be refused here because no start tryer is registered, so the activity has to
    // be forced on.
    activity.ForceStart();
    // Drops whatever was logged so far, so that the check for an empty log covers TryStop alone.
    log.Clear();
    EXPECT_FALSE(activity.TryStop());
    EXPECT_TRUE(activity.Active());
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(log.Entries().empty());
    activity.ForceStop();
    EXPECT_FALSE(activity.Active());
    EXPECT_EQ(stops, 1);
}

// Each case: the answers of three start tryers, how many get asked, and the outcome.
struct TryerCase {
    const char* name;
    std::vector<bool> answers;
    // Counts the tryers called up to and including the first that refuses, or all of them when
    // none does.
    int expectedAsked;
    bool expectedStarted;
};
// Names the case in test listings (instead of a dump of its bytes).
void PrintTo(const TryerCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter through WithParamInterface because ActivityTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class ActivityTryers : public ActivityTest, public ::testing::WithParamInterface<TryerCase> {};

TEST_P(ActivityTryers, FirstRefusalEndsTheCheck) {
    const TryerCase& c = GetParam();
    std::vector<int> asked;
    std::vector<std::function<bool()>> tryers;
    tryers.reserve(c.answers.size());
    // Each tryer notes its index before answering. The index is captured by value, since the loop
    // variable is gone by the time TryStart calls the tryers.
    for (size_t i = 0; i < c.answers.size(); ++i)
        tryers.emplace_back([&asked, &c, i] {
            asked.push_back(static_cast<int>(i));
            return static_cast<bool>(c.answers[i]);
        });
    for (auto& t : tryers) activity.AddStartTryer(TryerDelegate::Bind(t));
    EXPECT_EQ(activity.TryStart(), c.expectedStarted);
    EXPECT_EQ(static_cast<int>(asked.size()), c.expectedAsked);
    EXPECT_EQ(activity.Active(), c.expectedStarted);
    EXPECT_EQ(starts, c.expectedStarted ? 1 : 0);
    // The flag is only meaningful if the start listener ran; after a refusal it still has its
    // initial false.
    if (c.expectedStarted) {
        EXPECT_TRUE(activeSeenByListener);
    }
}

// In second_refuses, tryer 0 agrees and tryer 1 refuses, so tryer 2 is never reached and two were
// asked. The last argument turns each name into part of the test name, where GoogleTest accepts
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Activities, ActivityTryers,
                         ::testing::Values(TryerCase{"all_agree", {true, true, true}, 3, true},
                                           TryerCase{"second_refuses", {true, false, true}, 2, false},
                                           TryerCase{"first_refuses", {false, true, true}, 1, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// One counter serves both the start and the stop tryer, so it shows that a request in the wrong
// state is turned down before any tryer is consulted.
TEST_F(ActivityTest, RequestsInTheWrongStateAreIgnored) {
    int asked = 0;
    auto agree = [&] {
        ++asked;
        return true;
    };
    activity.AddStartTryer(TryerDelegate::Bind(agree));
    activity.AddStopTryer(TryerDelegate::Bind(agree));

    activity.ForceStop();  // inactive already
    EXPECT_FALSE(activity.TryStop());
    EXPECT_EQ(stops, 0);

    EXPECT_TRUE(activity.TryStart());
    EXPECT_FALSE(activity.TryStart());  // already active: nobody is asked again
    // Forcing an active activity is not a new transition, so starts stays at 1.
    activity.ForceStart();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(asked, 1);

    // The start listener left the flag true, so a false afterwards can only have been written by
    // the stop listener.
    EXPECT_TRUE(activity.TryStop());
    EXPECT_FALSE(activity.Active());
    EXPECT_FALSE(activeSeenByListener);  // Active was cleared before the listener ran
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(asked, 2);
}

TEST_F(ActivityTest, StopTryerRefusalKeepsItRunning) {
    auto agree = [] { return true; };
    auto refuse = [] { return false; };
    activity.AddStartTryer(TryerDelegate::Bind(agree));
    activity.AddStopTryer(TryerDelegate::Bind(refuse));
    // Stops the test at once if the start fails, because a refused TryStop would prove nothing on
    // an inactive activity.
    ASSERT_TRUE(activity.TryStart());
    EXPECT_FALSE(activity.TryStop());
    EXPECT_TRUE(activity.Active());
    EXPECT_EQ(stops, 0);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// A failing start tryer refuses: the activity stays inactive, the failure is logged, and the
// tryer list is intact afterwards.
TEST_F(ActivityTest, FailureInStartTryerRefusesAndLeavesItInactive) {
    // Hides the fixture's member of the same name, so the log check below reads this capture.
    ScopedLogCapture log;
    int later = 0;
    // Captured by reference, so clearing it later changes the answer of the tryer already
    // registered.
    bool fail = true;
    auto thrower = [&]() -> bool {
        if (fail) throw std::runtime_error("tryer failed");
        return true;
    };
    auto counter = [&] {
        ++later;
        return true;
    };
    activity.AddStartTryer(TryerDelegate::Bind(thrower));
    activity.AddStartTryer(TryerDelegate::Bind(counter));
    // The exception must not escape TryStart. It counts as a refusal and ends the round, which is
    // why the second tryer is not asked and later stays 0.
    EXPECT_FALSE(activity.TryStart());
    EXPECT_FALSE(activity.Active());
    EXPECT_TRUE(log.ContainsSubstring("tryer failed"));
    EXPECT_EQ(later, 0);
    EXPECT_EQ(starts, 0);
    fail = false;
    EXPECT_TRUE(activity.TryStart());  // the tryer list is intact
    EXPECT_EQ(later, 1);
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace cw
