// Dispatch must not touch the heap once the listeners are registered: sets, sends, tries
// and activity transitions run many times per frame. Also with listeners that change the
// list while it dispatches, since that is where a copying scheme would allocate.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/math/Vector3.h"
#include "game/core/Activity.h"
#include "game/core/Attempt.h"
#include "game/core/HealthEventData.h"
#include "game/core/Message.h"
#include "game/core/Value.h"
#include "tests/support/CountingAllocator.h"

namespace cw {
namespace {

struct Sink {
    int calls = 0;
    void On() { ++calls; }
    void OnFloat(float) { ++calls; }
    void OnHealth(const HealthEventData&) { ++calls; }
    bool Agree() {
        ++calls;
        return true;
    }
    bool TryHealth(HealthEventData& d) {
        d.Delta *= 0.5f;
        return true;
    }
};

TEST(Allocation, CounterSeesHeapAllocations) {
    test::AllocationCount count;
    Message<> m;
    Sink s;
    m.AddListener(Callback<void()>::Bind<&Sink::On>(&s));  // the first registration allocates
    EXPECT_EQ(count.Count(), 1);
}

TEST(Allocation, DispatchAllocatesNothingOnceListenersAreRegistered) {
    Sink s;
    Value<float> bare(0.0f);
    Value<Vector3> velocity(Vector3::Zero());
    Message<> death;
    Message<float> land;
    Attempt<HealthEventData> changeHealth;
    Activity run;
    for (int i = 0; i < 4; ++i) {
        velocity.AddChangeListener(Callback<void()>::Bind<&Sink::On>(&s));
        death.AddListener(Callback<void()>::Bind<&Sink::On>(&s));
        land.AddListener(Callback<void(const float&)>::Bind<&Sink::OnFloat>(&s));
        changeHealth.AddListener(Callback<void(const HealthEventData&)>::Bind<&Sink::OnHealth>(&s));
        run.AddStartTryer(TryerDelegate::Bind<&Sink::Agree>(&s));
        run.AddStopListener(Callback<void()>::Bind<&Sink::On>(&s));
    }
    changeHealth.SetTryer(Attempt<HealthEventData>::GenericTryerDelegate::Bind<&Sink::TryHealth>(&s));

    test::AllocationCount count;
    for (int i = 0; i < 100; ++i) {
        bare.Set(static_cast<float>(i));
        velocity.Set(Vector3(static_cast<float>(i), 0, 0));
        velocity.SetAndForceUpdate(velocity.Get());
        death.Send();
        land.Send(3.0f);
        EXPECT_TRUE(changeHealth.Try(HealthEventData(-10.0f)));
        EXPECT_TRUE(run.TryStart());
        run.ForceStop();
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_GT(s.calls, 0);
}

TEST(Allocation, RemovalDuringDispatchAllocatesNothing) {
    Message<> m;
    Sink a, b;
    auto removeB = [&] { m.RemoveListener(Callback<void()>::Bind<&Sink::On>(&b)); };
    auto addB = [&] { m.AddListener(Callback<void()>::Bind<&Sink::On>(&b)); };
    m.AddListener(Callback<void()>::Bind(removeB));
    m.AddListener(Callback<void()>::Bind<&Sink::On>(&a));
    m.AddListener(Callback<void()>::Bind<&Sink::On>(&b));
    m.AddListener(Callback<void()>::Bind(addB));  // re-adds what the first one took out
    m.Send();                                     // the first round may grow the vector once
    test::AllocationCount count;
    for (int i = 0; i < 100; ++i) m.Send();
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(b.calls, 101);
}

// Receivers that are Lifetimes (every component) are tied to their registrations when they
// are added; dispatching to them, and one of them dying meanwhile, allocates nothing.
TEST(Allocation, DispatchToReceiversThatCanDieAllocatesNothing) {
    struct MortalSink : Lifetime, Sink {};
    std::vector<std::unique_ptr<MortalSink>> sinks;
    for (int i = 0; i < 4; ++i) sinks.push_back(std::make_unique<MortalSink>());
    Message<> m;
    Activity run;
    auto kill = [&] { sinks[2].reset(); };
    for (auto& x : sinks) {
        m.AddListener(Callback<void()>::Bind<&Sink::On>(x.get()));
        run.AddStartTryer(TryerDelegate::Bind<&Sink::Agree>(x.get()));
    }
    m.AddListener(Callback<void()>::Bind(kill));
    test::AllocationCount count;
    for (int i = 0; i < 10; ++i) {
        m.Send();
        EXPECT_TRUE(run.TryStart());
        run.ForceStop();
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(sinks[0]->calls, 20);
    EXPECT_EQ(m.ListenerCount(), 4u);
}

}  // namespace
}  // namespace cw
