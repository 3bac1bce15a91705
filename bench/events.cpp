// The event primitives against Boost.Signals2 doing the same dispatch with the same
// listeners. Each cw benchmark has a boost peer of the same name; after the run a table
// gives both times, their ratio and the heap allocations per iteration in the measured
// loops (counted by a replaced operator new).

#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "game/core/Activity.h"
#include "game/core/Attempt.h"
#include "game/core/HealthEventData.h"
#include "game/core/Message.h"
#include "game/core/Value.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace cw;

// A Lifetime, as every component is: its registrations are tied to it and dropped when it
// dies (nothing of which is paid at a dispatch).
struct Receiver : Lifetime {
    // The handlers add to this so that a dispatch leaves a visible result. TryHealth does not
    // count; its effect is the changed event.
    long calls = 0;
    void On() { ++calls; }
    void OnFloat(float v) { calls += v > 0 ? 1 : 0; }
    // The benchmarks send a Delta of -10, which is still negative after TryHealth scales it to -8,
    // so a delivered hit counts as one call.
    void OnHealth(const HealthEventData& d) { calls += d.Delta < 0 ? 1 : 0; }
    bool Agree() {
        ++calls;
        return true;
    }
    // Takes the event by mutable reference because a tryer may alter it before it is passed on.
    // Returning true accepts the attempt.
    bool TryHealth(HealthEventData& d) {
        d.Delta *= 0.8f;
        return true;
    }
};

// Call this straight after the measured loop, before any other bookkeeping that could allocate.
// kAvgIterations makes the library divide the total by the iteration count, so the counter reads
// as allocations per iteration.
void Report(benchmark::State& state, const test::AllocationCount& count) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(count.Count()), benchmark::Counter::kAvgIterations);
}

// ---- Value<float>::Set
// A frame sets many different values, so each iteration sets a batch of them; back-to-back
// sets of one value would mostly measure the store-to-load latency of the machine. The
// table divides by the batch.

constexpr int kValueBatch = 16;

// Builds 16 values, each with its own block of receivers. With 4 listeners, value 2 uses r[8] to
// r[11]. An argument of 0 leaves r empty and measures a set that nobody hears.
void Cw_ValueSet(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Value<float>>> owned;
    Value<float>* values[kValueBatch];
    // Sized in full before any binding, because the callbacks keep pointers to the elements and a
    // later growth would move them. Being declared after the values, the receivers are also
    // destroyed before them.
    std::vector<Receiver> r(static_cast<size_t>(listeners * kValueBatch));
    for (int i = 0; i < kValueBatch; ++i) {
        owned.push_back(std::make_unique<Value<float>>(0.0f));
        values[i] = owned.back().get();
        for (int k = 0; k < listeners; ++k)
            values[i]->AddChangeListener(
                Callback<void()>::Bind<&Receiver::On>(&r[static_cast<size_t>(i * listeners + k)]));
    }
    float next = 1.0f;
    test::AllocationCount count;
    for (auto _ : state) {
        for (Value<float>* v : values) v->Set(next);  // every set changes the value
        // The values start at 0 and then go 1, -1, 1 and so on. Without the flip, only the first
        // iteration would change anything.
        next = -next;
        // Forces the stores out to memory, so the compiler cannot drop a set whose result the next
        // iteration overwrites.
        benchmark::ClobberMemory();
    }
    Report(state, count);
    // PairReporter looks this counter up by name and divides time and allocations by it. Without
    // it the row would show the cost of 16 sets as that of one.
    state.counters["batch"] = kValueBatch;
}

// The same with a signal per value: store, compare, signal the change.
void Boost_ValueSet(benchmark::State& state) {
    struct SignalValue {
        float current = 0, last = 0;
        boost::signals2::signal<void()> changed;
        void Set(float v) {
            last = current;
            current = v;
            // The empty check skips the signal call when there are no slots, which is the 0
            // listeners case. The comparison comes after the store, so slots would see the new
            // value in current.
            if (!changed.empty() && last != current) changed();
        }
    };
    const int listeners = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<SignalValue>> owned;
    SignalValue* values[kValueBatch];
    std::vector<Receiver> r(static_cast<size_t>(listeners * kValueBatch));
    for (int i = 0; i < kValueBatch; ++i) {
        owned.push_back(std::make_unique<SignalValue>());
        values[i] = owned.back().get();
        for (int k = 0; k < listeners; ++k) {
            // The slot captures this pointer by value, since x goes out of scope at the end of
            // each pass while the slot lives on in the signal.
            Receiver* x = &r[static_cast<size_t>(i * listeners + k)];
            values[i]->changed.connect([x] { x->On(); });
        }
    }
    float next = 1.0f;
    test::AllocationCount count;
    for (auto _ : state) {
        for (SignalValue* v : values) v->Set(next);
        next = -next;
        benchmark::ClobberMemory();
    }
    Report(state, count);
    state.counters["batch"] = kValueBatch;
}

// ---- Message::Send and Message<float>::Send

void Cw_MessageSend(benchmark::State& state) {
    Message<> m;
    std::vector<Receiver> r(static_cast<size_t>(state.range(0)));
    for (auto& x : r) m.AddListener(Callback<void()>::Bind<&Receiver::On>(&x));
    test::AllocationCount count;
    for (auto _ : state) m.Send();
    Report(state, count);
    // Makes the receivers' memory count as used, so the compiler cannot discard the call counts
    // and the work that leads to them.
    benchmark::DoNotOptimize(r.data());
}

void Boost_MessageSend(benchmark::State& state) {
    boost::signals2::signal<void()> m;
    std::vector<Receiver> r(static_cast<size_t>(state.range(0)));
    // x is a reference to a vector element, so the capture refers to that element and outlasts the
    // loop. It holds only as long as r is not resized.
    for (auto& x : r) m.connect([&x] { x.On(); });
    test::AllocationCount count;
    for (auto _ : state) m();
    Report(state, count);
    benchmark::DoNotOptimize(r.data());
}

void Cw_MessageFloatSend(benchmark::State& state) {
    Message<float> m;
    std::vector<Receiver> r(static_cast<size_t>(state.range(0)));
    for (auto& x : r) m.AddListener(Message<float>::Listener::Bind<&Receiver::OnFloat>(&x));
    float speed = 3.5f;
    test::AllocationCount count;
    for (auto _ : state) {
        // Hides the value from the optimiser, which could otherwise treat 3.5 as a constant and
        // fold the v > 0 test in OnFloat.
        benchmark::DoNotOptimize(speed);
        m.Send(speed);
    }
    Report(state, count);
    benchmark::DoNotOptimize(r.data());
}

void Boost_MessageFloatSend(benchmark::State& state) {
    boost::signals2::signal<void(float)> m;
    std::vector<Receiver> r(static_cast<size_t>(state.range(0)));
    for (auto& x : r) m.connect([&x](float v) { x.OnFloat(v); });
    float speed = 3.5f;
    test::AllocationCount count;
    for (auto _ : state) {
        benchmark::DoNotOptimize(speed);
        m(speed);
    }
    Report(state, count);
    benchmark::DoNotOptimize(r.data());
}

// ---- Attempt<HealthEventData>::Try with a tryer and 2 listeners

void Cw_AttemptTry(benchmark::State& state) {
    // The listener count is fixed here and state.range is not read. The argument 2 given in
    // Register only labels the row, so change both together.
    Attempt<HealthEventData> a;
    Receiver vitals, l1, l2;
    a.SetTryer(Attempt<HealthEventData>::GenericTryerDelegate::Bind<&Receiver::TryHealth>(&vitals));
    a.AddListener(Attempt<HealthEventData>::Listener::Bind<&Receiver::OnHealth>(&l1));
    a.AddListener(Attempt<HealthEventData>::Listener::Bind<&Receiver::OnHealth>(&l2));
    const HealthEventData hit(-10.0f);
    test::AllocationCount count;
    for (auto _ : state) benchmark::DoNotOptimize(a.Try(hit));
    Report(state, count);
}

// First-false combiner: the tryer's answer (false when there is none).
struct FirstAnswer {
    using result_type = bool;
    template <class It>
    bool operator()(It first, It last) const {
        // Dereferencing a Signals2 slot iterator is what calls the slot, so this runs the first
        // tryer alone. The first != last test must come first, as an empty signal has nothing to
        // dereference.
        return first != last && *first;
    }
};

void Boost_AttemptTry(benchmark::State& state) {
    boost::signals2::signal<bool(HealthEventData&), FirstAnswer> tryer;
    boost::signals2::signal<void(const HealthEventData&)> listeners;
    Receiver vitals, l1, l2;
    tryer.connect([&vitals](HealthEventData& d) { return vitals.TryHealth(d); });
    listeners.connect([&l1](const HealthEventData& d) { l1.OnHealth(d); });
    listeners.connect([&l2](const HealthEventData& d) { l2.OnHealth(d); });
    const HealthEventData hit(-10.0f);
    test::AllocationCount count;
    for (auto _ : state) {
        // A fresh copy for each iteration, because the tryer scales it in place. Reusing one event
        // would send -8, then -6.4, and shrink towards zero.
        HealthEventData data = hit;
        bool ok = tryer(data);
        // The listeners run only after an accepted attempt and receive the event as the tryer left
        // it, with a Delta of -8.
        if (ok) listeners(data);
        benchmark::DoNotOptimize(ok);
    }
    Report(state, count);
}

// ---- Activity::TryStart then ForceStop with 3 start tryers

void Cw_ActivityStartStop(benchmark::State& state) {
    Activity run;
    Receiver t[3];
    // The three tryers come from the size of t. As with the attempt, the argument 3 in Register is
    // only a label.
    for (auto& x : t) run.AddStartTryer(TryerDelegate::Bind<&Receiver::Agree>(&x));
    test::AllocationCount count;
    for (auto _ : state) {
        benchmark::DoNotOptimize(run.TryStart());
        run.ForceStop();
    }
    Report(state, count);
}

// All-agree combiner that stops at the first refusal.
struct AllAgree {
    using result_type = bool;
    template <class It>
    bool operator()(It first, It last) const {
        // With no tryers the loop below would fall through to true, so the empty case is refused
        // explicitly.
        if (first == last) return false;
        // Each dereference calls one slot, so returning at the first false leaves the later tryers
        // uncalled.
        for (; first != last; ++first)
            if (!*first) return false;
        return true;
    }
};

void Boost_ActivityStartStop(benchmark::State& state) {
    boost::signals2::signal<bool(), AllAgree> tryers;
    // Nothing connects to these two, so they add the cost of signalling an empty signal. The cw
    // side likewise registers only start tryers.
    boost::signals2::signal<void()> onStart, onStop;
    Receiver t[3];
    for (auto& x : t) tryers.connect([&x] { return x.Agree(); });
    bool active = false;
    test::AllocationCount count;
    for (auto _ : state) {
        if (!active && tryers()) {
            active = true;
            onStart();
        }
        // Stopping in the same iteration clears active again. If it stayed set, the next pass
        // would skip the tryers and measure almost nothing.
        if (active) {
            active = false;
            onStop();
        }
        benchmark::DoNotOptimize(active);
    }
    Report(state, count);
}

// Collects the runs and prints the cw/boost table at the end.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Repeated runs also report aggregates such as mean and median, which would overwrite
            // the row. Among the repetitions themselves, the last one stands.
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            // Splits at the first slash only: "cw/Message::Send/listeners:4" gives the kind "cw"
            // and the rest "Message::Send/listeners:4". The boost peer has the same rest, so both
            // land in one row.
            const auto slash = name.find('/');
            const std::string kind = name.substr(0, slash);
            const std::string rest = name.substr(slash + 1);
            Row& row = m_rows[rest];
            auto batch = run.counters.find("batch");
            const double perIteration = batch == run.counters.end() ? 1 : static_cast<double>(batch->second);
            // The adjusted time is per iteration in the run's own time unit. It is in nanoseconds
            // because Register sets no other unit. An iteration of 32 ns with a batch of 16
            // becomes 2 ns per set.
            const double ns = run.GetAdjustedRealTime() / perIteration;
            auto allocs = run.counters.find("allocs/iter");
            // The counter has already been averaged over the iterations by the time it is
            // reported, so only the batch is left to divide out.
            const double a =
                allocs == run.counters.end() ? 0 : static_cast<double>(allocs->second) / perIteration;
            if (kind == "cw") {
                row.cw = ns;
                row.cwAllocs = a;
            } else {
                row.boost = ns;
                row.boostAllocs = a;
            }
            // m_rows sorts by name, so the order in which rows first appear is kept separately for
            // printing.
            if (std::find(m_order.begin(), m_order.end(), rest) == m_order.end()) m_order.push_back(rest);
        }
    }
    // The library calls this once after all runs, when both halves of each pair have been
    // collected.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\n| dispatch | cw ns/op | Boost.Signals2 ns/op | ratio | cw allocs/op | boost allocs/op |\n");
        std::printf("|---|---:|---:|---:|---:|---:|\n");
        for (const std::string& name : m_order) {
            const Row& r = m_rows[name];
            // The ratio is boost time over cw time, so above 1 means cw is faster: 30 ns against
            // 10 ns prints 3.0x. If a filter left out the cw side, its time is still 0 and the
            // guard prints 0.0x instead of dividing by it.
            std::printf("| %s | %.2f | %.2f | %.1fx | %.0f | %.2f |\n", name.c_str(), r.cw, r.boost,
                        r.cw > 0 ? r.boost / r.cw : 0.0, r.cwAllocs, r.boostAllocs);
        }
    }

private:
    // Zero defaults stand for a side that has not run.
    struct Row {
        double cw = 0, boost = 0, cwAllocs = 0, boostAllocs = 0;
    };
    std::map<std::string, Row> m_rows;
    std::vector<std::string> m_order;
};

// Registers each pair once per argument, cw first and boost right after it, so the two halves run
// next to each other by default. A new pair needs only an entry in the table, with both functions
// reading their argument the same way.
void Register() {
    struct Pair {
        const char* name;
        const char* argName;
        void (*cw)(benchmark::State&);
        void (*boost)(benchmark::State&);
        std::vector<int64_t> args;
    };
    const Pair pairs[] = {
        {"Value<float>::Set", "listeners", Cw_ValueSet, Boost_ValueSet, {0, 1, 4}},
        {"Message::Send", "listeners", Cw_MessageSend, Boost_MessageSend, {1, 4}},
        {"Message<float>::Send", "listeners", Cw_MessageFloatSend, Boost_MessageFloatSend, {1, 4}},
        {"Attempt<HealthEventData>::Try", "tryer+listeners", Cw_AttemptTry, Boost_AttemptTry, {2}},
        {"Activity::TryStart+ForceStop", "tryers", Cw_ActivityStartStop, Boost_ActivityStartStop, {3}},
    };
    for (const Pair& p : pairs)
        for (int64_t arg : p.args)
            for (int side = 0; side < 2; ++side) {
                // The prefix before the slash is what PairReporter uses to tell the sides apart;
                // anything other than "cw" is filed under boost.
                const std::string name = std::string(side == 0 ? "cw/" : "boost/") + p.name;
                benchmark::RegisterBenchmark(name.c_str(), side == 0 ? p.cw : p.boost)
                    ->ArgName(p.argName)
                    ->Arg(arg);
            }
}

}  // namespace

int main(int argc, char** argv) {
    // The benchmarks are registered at run time, not by macro, so this has to come before the run
    // or there would be nothing to measure.
    Register();
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv. Whatever is left is reported as an error
    // and ends the program before a long run starts with a mistyped option.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
