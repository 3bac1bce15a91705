#pragma once
// Two pieces of work timed in one benchmark loop, alternating in batches, so that both see
// the same state of the machine (caches, clock, other load); reports each one's time per
// call and their ratio, which is what a goal such as "at most 1.5x the bare call" reads.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

template <class Measured, class Bare>
void Interleaved(benchmark::State& state, const std::string& measuredName, Measured measured, Bare bare,
                 int batch = 100) {
    using Clock = std::chrono::steady_clock;
    double measuredNs = 0, bareNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < batch; ++k) measured();
        const auto t1 = Clock::now();
        for (int k = 0; k < batch; ++k) bare();
        const auto t2 = Clock::now();
        measuredNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * batch;
    state.counters[measuredName + "_ns"] = measuredNs / n;
    state.counters["bare_ns"] = bareNs / n;
    state.counters["ratio"] = bareNs > 0 ? measuredNs / bareNs : 0;
}

}  // namespace bench
