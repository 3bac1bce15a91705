// A receiver that dies is never called: every primitive drops what was bound to it, also
// in the middle of a dispatch, and a list or slot that goes first leaves the receiver clean.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/ScopedLogCapture.h"
#include "game/core/Activity.h"
#include "game/core/Attempt.h"
#include "game/core/CallbackSlot.h"
#include "game/core/HealthEventData.h"
#include "game/core/Message.h"
#include "game/core/Value.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

// Counts its calls in a place that outlives it, so that a call after death shows (and asan
// reports the use of freed memory).
struct Mortal : Lifetime {
    explicit Mortal(int& c) : calls(&c) {}
    int* calls;
    void On() { ++*calls; }
    void OnFloat(float) { ++*calls; }
    void OnHealth(const HealthEventData&) { ++*calls; }
    bool Agree() {
        ++*calls;
        return true;
    }
    // Refusing makes a leftover binding visible in results as well as in the counter: a plain
    // attempt with no tryer succeeds, so false from it would mean this method was still asked.
    bool Refuse() {
        ++*calls;
        return false;
    }
    bool TryHealth(HealthEventData&) {
        ++*calls;
        return true;
    }
    // Doubling marks the value it passes on: with this filter still bound, Set(30) would store 60
    // instead of 30.
    float Filter(const float&, const float& v) {
        ++*calls;
        return v * 2;
    }
};

// One of each primitive. Every case gets a new Hub, so nothing bound in one case can reach
// another.
struct Hub {
    Message<> death;
    Message<float> land;
    // Starting at 100 makes the later Set(50) and Set(30) real changes, which a listener or filter
    // would notice.
    Value<float> health{100.0f};
    Attempt<HealthEventData> changeHealth;
    Attempt<> jump;
    Activity run;
};

// Each case binds the receiver somewhere, then dispatches after it died and checks what
// the primitive does without it.
struct DeathCase {
    // Also becomes the end of the generated test name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(Hub&, Mortal&)> bind;
    // Runs after the receiver is freed and is given only the hub, so a case cannot touch the dead
    // object by accident.
    std::function<void(Hub&)> dispatchAndCheck;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class DeadReceiver : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeadReceiver, IsDroppedAndNeverCalled) {
    const DeathCase& c = GetParam();
    ScopedLogCapture log;  // an activity left without start tryers warns
    Hub hub;
    int calls = 0;
    auto mortal = std::make_unique<Mortal>(calls);
    c.bind(hub, *mortal);
    // Proves that the bind step really tied something. Without this check, a case that bound
    // nothing would still end with zero calls and pass.
    EXPECT_TRUE(mortal->HasLinks());
    mortal.reset();
    c.dispatchAndCheck(hub);
    EXPECT_EQ(calls, 0);
}

// The cases are built before the tests run, so their lambdas capture nothing and get the hub and
// receiver as arguments.
INSTANTIATE_TEST_SUITE_P(
    Primitives, DeadReceiver,
    ::testing::Values(
        DeathCase{"message_listener",
                  [](Hub& h, Mortal& m) { h.death.AddListener(Message<>::Listener::Bind<&Mortal::On>(&m)); },
                  [](Hub& h) {
                      // The count is read before the first Send, so the list may not need a
                      // dispatch to notice the death.
                      EXPECT_EQ(h.death.ListenerCount(), 0u);
                      h.death.Send();
                  }},
        DeathCase{"message_listener_twice",
                  [](Hub& h, Mortal& m) {
                      // The same binding is added twice on purpose: the death has to remove both
                      // registrations, not just the first match.
                      h.land.AddListener(Message<float>::Listener::Bind<&Mortal::OnFloat>(&m));
                      h.land.AddListener(Message<float>::Listener::Bind<&Mortal::OnFloat>(&m));
                  },
                  [](Hub& h) {
                      EXPECT_EQ(h.land.ListenerCount(), 0u);
                      h.land.Send(2.0f);
                  }},
        DeathCase{"value_listener",
                  [](Hub& h, Mortal& m) {
                      h.health.AddChangeListener(Value<float>::Listener::Bind<&Mortal::On>(&m));
                  },
                  [](Hub& h) {
                      EXPECT_EQ(h.health.ListenerCount(), 0u);
                      // The first call changes 100 to 50. The second repeats 50, so the forced
                      // update is tried without a change of value too.
                      h.health.Set(50.0f);
                      h.health.SetAndForceUpdate(50.0f);
                  }},
        DeathCase{
            "value_filter",
            [](Hub& h, Mortal& m) { h.health.SetFilter(Value<float>::Filter::Bind<&Mortal::Filter>(&m)); },
            [](Hub& h) {
                h.health.Set(30.0f);
                EXPECT_EQ(h.health.Get(), 30.0f);  // unfiltered
            }},
        DeathCase{"attempt_tryer_means_no_tryer",
                  [](Hub& h, Mortal& m) {
                      // Each tryer answers the opposite of what its attempt gives without one:
                      // TryHealth would accept where false is expected, and Refuse would refuse
                      // where true is expected.
                      h.changeHealth.SetTryer(
                          Attempt<HealthEventData>::GenericTryerDelegate::Bind<&Mortal::TryHealth>(&m));
                      h.jump.SetTryer(TryerDelegate::Bind<&Mortal::Refuse>(&m));
                  },
                  [](Hub& h) {
                      EXPECT_FALSE(h.changeHealth.HasTryer());
                      EXPECT_FALSE(h.changeHealth.Try(HealthEventData(-5.0f)));
                      EXPECT_TRUE(h.jump.Try());  // a plain attempt without a tryer succeeds
                  }},
        DeathCase{"attempt_listener",
                  [](Hub& h, Mortal& m) {
                      h.jump.AddListener(Attempt<>::Listener::Bind<&Mortal::On>(&m));
                      h.changeHealth.AddListener(
                          Attempt<HealthEventData>::Listener::Bind<&Mortal::OnHealth>(&m));
                  },
                  [](Hub& h) {
                      // This attempt has no tryer, so Try would fail and show little about
                      // listeners; the count is checked instead. The plain attempt below succeeds
                      // without a tryer and can be run.
                      EXPECT_EQ(h.changeHealth.ListenerCount(), 0u);
                      EXPECT_TRUE(h.jump.Try());
                  }},
        DeathCase{"activity_tryers_and_listeners",
                  [](Hub& h, Mortal& m) {
                      h.run.AddStartTryer(TryerDelegate::Bind<&Mortal::Refuse>(&m));
                      h.run.AddStopTryer(TryerDelegate::Bind<&Mortal::Refuse>(&m));
                      h.run.AddStartListener(Activity::Listener::Bind<&Mortal::On>(&m));
                      h.run.AddStopListener(Activity::Listener::Bind<&Mortal::On>(&m));
                  },
                  [](Hub& h) {
                      // A surviving Refuse would give false here too. The call counter, checked at
                      // the end of the test, tells the two apart.
                      EXPECT_FALSE(h.run.TryStart());  // no start tryer left: refused (and warned)
                      // Forcing the activity on gives TryStop and ForceStop something to act on,
                      // so the stop tryer and both listeners would have their chance to be called.
                      h.run.ForceStart();
                      EXPECT_FALSE(h.run.TryStop());
                      h.run.ForceStop();
                  }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(ListenerLifetime, ReceiverDyingDuringADispatchIsSkippedByIt) {
    int calls = 0;
    auto a = std::make_unique<Mortal>(calls);
    auto b = std::make_unique<Mortal>(calls);
    auto c = std::make_unique<Mortal>(calls);
    Message<> m;
    std::vector<std::string> trace;
    auto killB = [&] {
        trace.push_back("killer");
        b.reset();
    };
    // The killer must be registered before b, so that b dies after the dispatch has begun but
    // before its turn. In the second Send the reset finds b already empty and does nothing, and c
    // brings the count to 2.
    m.AddListener(Message<>::Listener::Bind(killB));
    m.AddListener(Message<>::Listener::Bind<&Mortal::On>(b.get()));
    m.AddListener(Message<>::Listener::Bind<&Mortal::On>(c.get()));
    m.Send();
    EXPECT_EQ(calls, 1);  // c only
    EXPECT_EQ(m.ListenerCount(), 2u);
    m.Send();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(trace.size(), 2u);
}

TEST(ListenerLifetime, TryerDyingDuringTheCheckLeavesTheDecisionToTheOthers) {
    int calls = 0;
    auto doomed = std::make_unique<Mortal>(calls);
    auto refuser = std::make_unique<Mortal>(calls);
    Activity run;
    auto killer = [&] {
        doomed.reset();
        // Agreeing lets the check go on to the remaining tryers; a refusal here could settle it
        // before they are asked.
        return true;
    };
    run.AddStartTryer(TryerDelegate::Bind(killer));
    run.AddStartTryer(TryerDelegate::Bind<&Mortal::Agree>(doomed.get()));
    run.AddStartTryer(TryerDelegate::Bind<&Mortal::Refuse>(refuser.get()));
    EXPECT_FALSE(run.TryStart());
    // TryStart is also false when no tryer is left, so the count is what shows that the refuser
    // decided. Had the doomed one been asked as well, it would be 2.
    EXPECT_EQ(calls, 1);  // the refuser was asked, the dead one not
}

TEST(ListenerLifetime, ListsAndSlotsGoingFirstLeaveTheReceiverClean) {
    int calls = 0;
    // Declared outside the block below, so the receiver outlives the message, value and slot, the
    // reverse of the cases above.
    Mortal m(calls);
    {
        Message<> message;
        Value<float> value(0.0f);
        CallbackSlot<void()> slot(Callback<void()>::Bind<&Mortal::On>(&m));
        message.AddListener(Message<>::Listener::Bind<&Mortal::On>(&m));
        value.AddChangeListener(Value<float>::Listener::Bind<&Mortal::On>(&m));
        value.SetFilter(Value<float>::Filter::Bind<&Mortal::Filter>(&m));
        // Four registrations tie the receiver at this point: the slot, the message listener, the
        // value listener and the filter. The next three statements remove all but the value
        // listener.
        EXPECT_TRUE(m.HasLinks());
        // A removed registration and a replaced slot untie at once.
        message.RemoveListener(Message<>::Listener::Bind<&Mortal::On>(&m));
        slot = Callback<void()>();
        value.SetFilter({});
        EXPECT_TRUE(m.HasLinks());  // the value's listener
    }
    // Leaving the block destroyed the value with its listener still registered, so its destructor
    // had to cut the last tie.
    EXPECT_FALSE(m.HasLinks());
    EXPECT_EQ(calls, 0);
}

// The real thing: components bound to a hub on another object.
class Listening : public Component {
public:
    // Must be set before the hub dispatches anything, because both methods write through it
    // without a null check.
    int* calls = nullptr;
    void On_Death() { ++*calls; }
    bool Try_Jump() {
        ++*calls;
        return true;
    }
};
class Broadcaster : public Component {
public:
    Message<> Death;
    Attempt<> Jump;
};

class ComponentLifetime : public test::EngineFixture {};

TEST_F(ComponentLifetime, DestroyedComponentIsNeverCalled) {
    int calls = 0;
    auto& hub = Make("hub").AddComponent<Broadcaster>();
    auto& listener = Make("listener").AddComponent<Listening>();
    listener.calls = &calls;
    hub.Death.AddListener(Message<>::Listener::Bind<&Listening::On_Death>(&listener));
    hub.Jump.SetTryer(TryerDelegate::Bind<&Listening::Try_Jump>(&listener));
    // A call while the listener lives shows that the binding works, so the count staying at 1
    // later means it was dropped.
    hub.Death.Send();
    EXPECT_EQ(calls, 1);

    engine->Destroy(&listener.GameObject());
    // The checks come only after Frames has run; the test says nothing about the time between
    // Destroy and the end of that.
    Frames();
    hub.Death.Send();
    EXPECT_EQ(hub.Death.ListenerCount(), 0u);
    EXPECT_FALSE(hub.Jump.HasTryer());
    EXPECT_EQ(calls, 1);
}

TEST_F(ComponentLifetime, HubDestroyedFirstLeavesTheListenerClean) {
    int calls = 0;
    auto& hub = Make("hub").AddComponent<Broadcaster>();
    auto& listener = Make("listener").AddComponent<Listening>();
    listener.calls = &calls;
    hub.Death.AddListener(Message<>::Listener::Bind<&Listening::On_Death>(&listener));
    engine->Destroy(&hub.GameObject());
    Frames();
    // The listener is still alive and can be asked directly. A link left here would point into the
    // destroyed hub and be followed when the listener itself is destroyed next.
    EXPECT_FALSE(listener.HasLinks());
    engine->Destroy(&listener.GameObject());
    Frames();  // asan: nothing touches the freed hub
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace cw
