// Attempts: who decides, when the listeners run, and what they receive.

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <vector>

#include "engine/core/ScopedLogCapture.h"
#include "game/core/Attempt.h"
#include "game/core/HealthEventData.h"

namespace cw {
namespace {

// Each case: whether a tryer is set and what it answers; the expected result and whether
// the listener ran. Plain and generic attempts differ only without a tryer.
struct TryCase {
    const char* name;
    bool hasTryer;
    bool tryerAnswer;
    bool plainResult;
    bool genericResult;
};
// Names the case in test listings (instead of a dump of its bytes).
void PrintTo(const TryCase& c, std::ostream* os) {
    *os << c.name;
}

class AttemptTable : public ::testing::TestWithParam<TryCase> {};

TEST_P(AttemptTable, ListenersRunExactlyWhenTheAttemptSucceeds) {
    const TryCase& c = GetParam();
    int tryerCalls = 0, listenerCalls = 0;
    float tried = 0, heard = 0;
    auto plainTryer = [&] {
        ++tryerCalls;
        return c.tryerAnswer;
    };
    auto plainListener = [&] { ++listenerCalls; };
    Attempt<> plain;
    if (c.hasTryer) plain.SetTryer(TryerDelegate::Bind(plainTryer));
    plain.AddListener(Attempt<>::Listener::Bind(plainListener));
    EXPECT_EQ(plain.Try(), c.plainResult);
    EXPECT_EQ(listenerCalls, c.plainResult ? 1 : 0);
    EXPECT_EQ(tryerCalls, c.hasTryer ? 1 : 0);

    tryerCalls = listenerCalls = 0;
    auto genericTryer = [&](float v) {
        ++tryerCalls;
        tried = v;
        return c.tryerAnswer;
    };
    auto genericListener = [&](float v) {
        ++listenerCalls;
        heard = v;
    };
    Attempt<float> generic;
    if (c.hasTryer) generic.SetTryer(Attempt<float>::GenericTryerDelegate::Bind(genericTryer));
    generic.AddListener(Attempt<float>::Listener::Bind(genericListener));
    EXPECT_EQ(generic.Try(-1.0f), c.genericResult);
    EXPECT_EQ(listenerCalls, c.genericResult ? 1 : 0);
    EXPECT_EQ(tryerCalls, c.hasTryer ? 1 : 0);
    if (c.hasTryer) {
        EXPECT_EQ(tried, -1.0f);
    }
    if (c.genericResult) {
        EXPECT_EQ(heard, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Attempts, AttemptTable,
                         ::testing::Values(TryCase{"no_tryer", false, false, true, false},
                                           TryCase{"tryer_refuses", true, false, false, false},
                                           TryCase{"tryer_agrees", true, true, true, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(Attempt, OnlyTheLastTryerSetIsConsulted) {
    std::vector<int> asked;
    auto first = [&] {
        asked.push_back(1);
        return false;
    };
    auto second = [&] {
        asked.push_back(2);
        return true;
    };
    Attempt<> a;
    a.SetTryer(TryerDelegate::Bind(first));
    a.SetTryer(TryerDelegate::Bind(second));
    EXPECT_TRUE(a.Try());
    EXPECT_EQ(asked, std::vector<int>{2});
}

// The vitals tryer scales damage by defense and the listeners must see the scaled record.
struct Vitals {
    float defense = 20;
    float health = 100;
    bool Try_ChangeHealth(HealthEventData& data) {
        data.Delta *= 1 - defense / 100;
        health += data.Delta;
        return true;
    }
};

TEST(Attempt, ListenersSeeWhatTheTryerWroteBack) {
    Vitals vitals;
    float heard = 0;
    auto listener = [&](const HealthEventData& d) { heard = d.Delta; };
    Attempt<HealthEventData> changeHealth;
    changeHealth.SetTryer(
        Attempt<HealthEventData>::GenericTryerDelegate::Bind<&Vitals::Try_ChangeHealth>(&vitals));
    changeHealth.AddListener(Attempt<HealthEventData>::Listener::Bind(listener));
    HealthEventData hit(-50.0f);
    EXPECT_TRUE(changeHealth.Try(hit));
    EXPECT_FLOAT_EQ(vitals.health, 60.0f);
    EXPECT_FLOAT_EQ(heard, -40.0f);
    EXPECT_FLOAT_EQ(hit.Delta, -50.0f);  // the caller's own record is untouched
}

TEST(Attempt, TwoArgumentsReachTryerAndListenersInOrder) {
    Attempt<int, bool> a;
    std::vector<int> heard;
    auto tryer = [&](int item, bool instantly) { return item > 0 && instantly; };
    auto listener = [&](int item, bool instantly) { heard.push_back(item * (instantly ? 1 : -1)); };
    a.SetTryer(Attempt<int, bool>::GenericTryerDelegate::Bind(tryer));
    a.AddListener(Attempt<int, bool>::Listener::Bind(listener));
    EXPECT_TRUE(a.Try(3, true));
    EXPECT_FALSE(a.Try(3, false));
    EXPECT_EQ(heard, std::vector<int>{3});
}

// A failing tryer stays inside the hub: the attempt counts as refused, nobody hears of a
// success, the failure is logged and the caller goes on.
TEST(Attempt, FailureInTryerIsARefusalLoggedOnceAndNoListenerRuns) {
    ScopedLogCapture log;
    Attempt<> a;
    int listenerCalls = 0;
    auto tryer = []() -> bool { throw std::logic_error("tryer failed"); };
    auto listener = [&] { ++listenerCalls; };
    a.SetTryer(TryerDelegate::Bind(tryer));
    a.AddListener(Attempt<>::Listener::Bind(listener));
    EXPECT_FALSE(a.Try());
    EXPECT_EQ(listenerCalls, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_NE(log.Entries()[0].message.find("tryer failed"), std::string::npos) << log.Entries()[0].message;
}

}  // namespace
}  // namespace cw
