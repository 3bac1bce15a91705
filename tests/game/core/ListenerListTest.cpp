// Listener lists as seen through Message: order, duplicates, removal of the most recent
// registration, and the rule that a dispatch works on the list as it was when it began.

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ScopedLogCapture.h"
#include "game/core/Callback.h"
#include "game/core/Message.h"

namespace cw {
namespace {

using Trace = std::vector<std::string>;

struct Recorder {
    Recorder(Trace& t, std::string n) : trace(&t), name(std::move(n)) {}
    void On_Message() { trace->push_back(name); }
    void On_Other() { trace->push_back(name + "/other"); }
    void On_Value(float v) { trace->push_back(name + "=" + std::to_string(static_cast<int>(v))); }
    Trace* trace;
    std::string name;
};

Message<>::Listener L(Recorder& r) {
    return Message<>::Listener::Bind<&Recorder::On_Message>(&r);
}

struct Base {
    virtual ~Base() = default;
    int calls = 0;
    void Hit() { ++calls; }
};
struct Other {
    virtual ~Other() = default;
    int padding = 0;
};
struct Derived : Other, Base {};

TEST(Callback, IdentityIsReceiverAndFunction) {
    Trace t;
    Recorder a(t, "a"), b(t, "b");
    EXPECT_EQ(L(a), L(a));
    EXPECT_FALSE(L(a) == L(b));
    EXPECT_FALSE(L(a) == Message<>::Listener::Bind<&Recorder::On_Other>(&a));
    EXPECT_FALSE(static_cast<bool>(Message<>::Listener()));

    // Bound through a derived pointer or its base: the same callback (the receiver is
    // adjusted to the declaring class, which matters with multiple inheritance).
    Derived d;
    auto viaDerived = Callback<void()>::Bind<&Derived::Hit>(&d);
    auto viaBase = Callback<void()>::Bind<&Base::Hit>(static_cast<Base*>(&d));
    EXPECT_EQ(viaDerived, viaBase);
    viaDerived();
    EXPECT_EQ(d.calls, 1);
}

TEST(Callback, FunctorsAndFreeFunctionsHaveIdentity) {
    int n = 0;
    auto f = [&n] { ++n; };
    auto g = [&n] { n += 10; };
    Message<> m;
    m.AddListener(Message<>::Listener::Bind(f));
    m.AddListener(Message<>::Listener::Bind(g));
    m.RemoveListener(Message<>::Listener::Bind(f));
    m.Send();
    EXPECT_EQ(n, 10);
}

// Each case: registrations (by name, in order), removals, and the expected call trace.
struct ListCase {
    const char* name;
    std::vector<char> adds;
    std::vector<char> removes;
    Trace expected;
};
// Names the case in test listings (instead of a dump of its bytes).
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class ListenerListTable : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListenerListTable, CallsLiveRegistrationsInOrder) {
    const ListCase& c = GetParam();
    Trace t;
    Recorder a(t, "a"), b(t, "b"), x(t, "x");
    auto pick = [&](char ch) -> Recorder& { return ch == 'a' ? a : ch == 'b' ? b : x; };
    Message<> m;
    for (char ch : c.adds) m.AddListener(L(pick(ch)));
    for (char ch : c.removes) m.RemoveListener(L(pick(ch)));
    m.Send();
    EXPECT_EQ(t, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ListenerListTable,
    ::testing::Values(ListCase{"empty", {}, {}, {}},
                      ListCase{"registration_order", {'b', 'a'}, {}, {"b", "a"}},
                      ListCase{"duplicate_called_per_registration", {'a', 'a'}, {}, {"a", "a"}},
                      ListCase{"remove_once_leaves_one", {'a', 'a'}, {'a'}, {"a"}},
                      // The most recent 'a' goes: the first one keeps its place before 'b'.
                      ListCase{"removes_most_recent", {'a', 'b', 'a'}, {'a'}, {"a", "b"}},
                      ListCase{"remove_unknown_does_nothing", {'a', 'b'}, {'x'}, {"a", "b"}},
                      ListCase{"remove_more_than_added", {'a'}, {'a', 'a'}, {}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(ListenerList, ListenerRemovingItselfIsCalledOnceThenNoMore) {
    Message<> m;
    int calls = 0;
    struct SelfRemover {
        Message<>* m;
        int* calls;
        void On_Message() {
            ++*calls;
            m->RemoveListener(Message<>::Listener::Bind<&SelfRemover::On_Message>(this));
        }
    } self{&m, &calls};
    Trace t;
    Recorder after(t, "after");
    m.AddListener(Message<>::Listener::Bind<&SelfRemover::On_Message>(&self));
    m.AddListener(L(after));
    m.Send();
    m.Send();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t, (Trace{"after", "after"}));
    EXPECT_EQ(m.ListenerCount(), 1u);
}

TEST(ListenerList, ChangesDuringDispatchApplyToLaterDispatches) {
    Message<> m;
    Trace t;
    Recorder late(t, "late"), added(t, "added");
    int round = 0;
    auto editor = [&] {
        t.push_back("editor");
        if (round == 0) {
            m.RemoveListener(L(late));  // still called in this dispatch
            m.AddListener(L(added));    // not called in this dispatch
        }
    };
    m.AddListener(Message<>::Listener::Bind(editor));
    m.AddListener(L(late));
    m.Send();
    ++round;
    m.Send();
    EXPECT_EQ(t, (Trace{"editor", "late", "editor", "added"}));
}

TEST(ListenerList, NestedDispatchSeesTheListAsItWasWhenItBegan) {
    Message<> m;
    Trace t;
    Recorder tail(t, "tail"), fresh(t, "fresh");
    int depth = 0;
    auto reenter = [&] {
        t.push_back("reenter" + std::to_string(depth));
        if (depth == 0) {
            ++depth;
            m.AddListener(L(fresh));  // the nested dispatch began after this: it sees it
            m.Send();
            m.RemoveListener(L(tail));  // removed after both began: both still call it
        }
    };
    m.AddListener(Message<>::Listener::Bind(reenter));
    m.AddListener(L(tail));
    m.Send();
    EXPECT_EQ(t, (Trace{"reenter0", "reenter1", "tail", "fresh", "tail"}));
    t.clear();
    m.Send();
    EXPECT_EQ(t, (Trace{"reenter1", "fresh"}));
}

// A failing listener stays inside its call: the dispatch goes on to the next listener, the
// failure is logged, and changes made before it took effect.
TEST(ListenerList, FailureInListenerIsLoggedAndTheDispatchGoesOn) {
    ScopedLogCapture log;
    Message<float> m;
    Trace t;
    Recorder first(t, "first"), last(t, "last");
    auto thrower = [&](float) {
        m.RemoveListener(Message<float>::Listener::Bind<&Recorder::On_Value>(&first));
        throw std::runtime_error("boom");
    };
    m.AddListener(Message<float>::Listener::Bind<&Recorder::On_Value>(&first));
    m.AddListener(Message<float>::Listener::Bind(thrower));
    m.AddListener(Message<float>::Listener::Bind<&Recorder::On_Value>(&last));
    m.Send(7.0f);
    EXPECT_EQ(t, (Trace{"first=7", "last=7"}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, FailedCallMessage(nullptr, CallPhase::HubCall, "boom"));
    // The removal made before the failure took effect; the list works normally again.
    t.clear();
    m.Send(3.0f);
    EXPECT_EQ(t, (Trace{"last=3"}));
    EXPECT_EQ(m.ListenerCount(), 2u);
}

TEST(Message, PassesTheArgumentToEveryListener) {
    Message<std::string> m;
    std::vector<std::string> got;
    auto a = [&](const std::string& s) { got.push_back("a:" + s); };
    auto b = [&](std::string s) { got.push_back("b:" + s); };  // by value works too
    m.AddListener(Message<std::string>::Listener::Bind(a));
    m.AddListener(Message<std::string>::Listener::Bind(b));
    m.Send("hi");
    EXPECT_EQ(got, (std::vector<std::string>{"a:hi", "b:hi"}));
}

}  // namespace
}  // namespace cw
