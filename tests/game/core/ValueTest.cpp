// Value<T>: which sets notify, what GetLastValue reports, the equality rules per kind of
// content, and the filter.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/ScopedLogCapture.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/ET.h"
#include "game/core/Value.h"

namespace cw {
namespace {

// Counts notifications and remembers what the listener saw.
template <class T>
struct Watch {
    explicit Watch(Value<T>& v) : value(&v) {
        v.AddChangeListener(Value<T>::Listener::template Bind<&Watch::OnChanged>(this));
    }
    void OnChanged() {
        ++calls;
        seenCurrent = value->Get();
        seenLast = value->GetLastValue();
    }
    Value<T>* value;
    int calls = 0;
    T seenCurrent{};
    T seenLast{};
};

enum class SetKind { Set, Force, DontUpdate };

struct SetCase {
    const char* name;
    SetKind kind;
    float to;
    int expectedCalls;
};
// Names the case in test listings (instead of a dump of its bytes).
void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class ValueSetTable : public ::testing::TestWithParam<SetCase> {};

TEST_P(ValueSetTable, NotifiesOnlyAsTheSetKindSays) {
    const SetCase& c = GetParam();
    Value<float> v(5.0f);
    Watch<float> w1(v), w2(v);
    switch (c.kind) {
        case SetKind::Set:
            v.Set(c.to);
            break;
        case SetKind::Force:
            v.SetAndForceUpdate(c.to);
            break;
        case SetKind::DontUpdate:
            v.SetAndDontUpdate(c.to);
            break;
    }
    EXPECT_EQ(w1.calls, c.expectedCalls);
    EXPECT_EQ(w2.calls, c.expectedCalls);
    EXPECT_EQ(v.Get(), c.to);
    EXPECT_EQ(v.GetLastValue(), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Floats, ValueSetTable,
                         ::testing::Values(SetCase{"set_same", SetKind::Set, 5.0f, 0},
                                           SetCase{"set_different", SetKind::Set, 6.0f, 1},
                                           SetCase{"force_same", SetKind::Force, 5.0f, 1},
                                           SetCase{"force_different", SetKind::Force, 6.0f, 1},
                                           SetCase{"dont_update_different", SetKind::DontUpdate, 6.0f, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(Value, SettingTheSameValueTwiceNotifiesOnceAndRemembersIt) {
    Value<float> v(0.0f);
    Watch<float> w(v);
    v.Set(2.5f);
    v.Set(2.5f);
    EXPECT_EQ(w.calls, 1);
    EXPECT_EQ(v.GetLastValue(), 2.5f);
    EXPECT_EQ(w.seenLast, 0.0f);  // the listener saw the previous value while notified
    EXPECT_EQ(w.seenCurrent, 2.5f);
}

TEST(Value, VectorsCompareExactlyComponentByComponent) {
    const float z = 1.0f;
    const float zNext = std::nextafter(z, 2.0f);
    Value<Vector3> v3(Vector3(0, 0, z));
    Watch<Vector3> w3(v3);
    v3.Set(Vector3(0, 0, zNext));
    EXPECT_EQ(w3.calls, 1);
    v3.Set(Vector3(0, 0, zNext));
    EXPECT_EQ(w3.calls, 1);
    EXPECT_FALSE(v3.Is(Vector3(0, 0, z)));

    Value<Vector2> v2(Vector2(z, 0));
    Watch<Vector2> w2(v2);
    v2.Set(Vector2(zNext, 0));
    EXPECT_EQ(w2.calls, 1);
}

TEST(Value, EnumerationsCompareByTheirNumber) {
    Value<ET::InventoryState> v(ET::InventoryState::Closed);
    Watch<ET::InventoryState> w(v);
    v.Set(ET::InventoryState::Closed);
    EXPECT_EQ(w.calls, 0);
    v.Set(static_cast<ET::InventoryState>(6));
    EXPECT_EQ(w.calls, 1);
    EXPECT_TRUE(v.Is(ET::InventoryState::Campfire));
}

struct Thing {};

TEST(Value, EmptyReferenceNeverEqualsAnythingAndAlwaysCountsAsChanged) {
    Value<std::shared_ptr<Thing>> v(nullptr);
    Watch<std::shared_ptr<Thing>> w(v);
    EXPECT_FALSE(v.Is(nullptr));
    v.Set(nullptr);  // empty to empty: still a change
    EXPECT_EQ(w.calls, 1);

    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    v.Set(a);
    EXPECT_EQ(w.calls, 2);
    EXPECT_TRUE(v.Is(a));
    v.Set(a);  // the same object: no change
    EXPECT_EQ(w.calls, 2);
    v.Set(b);  // another object, even of equal content: a change
    EXPECT_EQ(w.calls, 3);
    v.Set(nullptr);
    EXPECT_EQ(w.calls, 4);
    EXPECT_FALSE(v.Is(nullptr));
}

TEST(Value, FilterRewritesEveryIncomingValue) {
    Value<int> v(10);
    Watch<int> w(v);
    int filterCalls = 0;
    int seenLast = -1, seenNew = -1;
    auto clampTo20 = [&](const int& last, const int& next) {
        ++filterCalls;
        seenLast = last;
        seenNew = next;
        return next > 20 ? 20 : next;
    };
    v.SetFilter(Value<int>::Filter::Bind(clampTo20));
    v.Set(50);
    EXPECT_EQ(v.Get(), 20);
    EXPECT_EQ(seenLast, 10);
    EXPECT_EQ(seenNew, 50);
    EXPECT_EQ(w.calls, 1);
    v.Set(99);  // filtered to the value it already has: no change
    EXPECT_EQ(w.calls, 1);
    v.SetAndDontUpdate(30);  // every set kind goes through the filter
    EXPECT_EQ(v.Get(), 20);
    EXPECT_EQ(filterCalls, 3);

    v.SetFilter({});
    v.Set(30);
    EXPECT_EQ(v.Get(), 30);
    EXPECT_EQ(filterCalls, 3);
}

// Set skips its filter and listener work for values with neither; every way of gaining
// or losing them must be noticed.
TEST(Value, FilterAndListenersCountHoweverTheyCameAndWent) {
    Value<int> v(0);
    auto clampTo20 = [](const int&, const int& next) { return next > 20 ? 20 : next; };
    v.SetFilter(Value<int>::Filter::Bind(clampTo20));
    v.Set(50);  // a filter with no listener at all
    EXPECT_EQ(v.Get(), 20);
    v.SetFilter({});
    v.Set(50);
    EXPECT_EQ(v.Get(), 50);

    int calls = 0;
    struct Once {
        Value<int>* v;
        int* calls;
        void OnChanged() {
            ++*calls;
            v->RemoveChangeListener(Value<int>::Listener::Bind<&Once::OnChanged>(this));
        }
    } once{&v, &calls};
    const auto listener = Value<int>::Listener::Bind<&Once::OnChanged>(&once);
    v.AddChangeListener(listener);
    v.Set(1);  // removes itself while called
    v.Set(2);
    EXPECT_EQ(calls, 1);
    v.AddChangeListener(listener);  // back after the list emptied
    v.Set(3);
    EXPECT_EQ(calls, 2);
}

TEST(Value, RemovedListenerIsNoLongerNotified) {
    Value<bool> v(false);
    Watch<bool> w(v);
    v.RemoveChangeListener(Value<bool>::Listener::Bind<&Watch<bool>::OnChanged>(&w));
    v.Set(true);
    EXPECT_EQ(w.calls, 0);
    EXPECT_EQ(v.ListenerCount(), 0u);
}

// A failing change listener stays inside its call: the value is stored, the other
// listeners hear of the change, and the failure is logged.
TEST(Value, FailureInListenerIsLoggedAfterTheValueIsStoredAndTheOthersHearIt) {
    ScopedLogCapture log;
    Value<int> v(1);
    auto thrower = [] { throw std::runtime_error("listener failed"); };
    int later = 0;
    auto counter = [&] { ++later; };
    v.AddChangeListener(Value<int>::Listener::Bind(thrower));
    v.AddChangeListener(Value<int>::Listener::Bind(counter));
    v.Set(2);
    EXPECT_EQ(v.Get(), 2);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.sink->ContainsSubstring(LogLevel::Error, "listener failed"));
}

}  // namespace
}  // namespace cw
