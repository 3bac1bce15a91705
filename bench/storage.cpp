// The save store's costs as the game pays them: a buffered write, and a frame that writes
// 50 keys and commits them together. Its peer is the same frame with a commit after every
// write (what an unbuffered store costs); the ratio is reported as a counter.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using Clock = std::chrono::steady_clock;

class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_dir = pattern;
        store = cw::KeyValueStore::Open((m_dir / "prefs.db").string());
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::unique_ptr<cw::KeyValueStore> store;

private:
    std::filesystem::path m_dir;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("OBJPOS" + std::to_string(i));
    return keys;
}

void BM_SetIntBuffered(benchmark::State& state) {
    TempStore temp;
    const auto keys = Keys(1000);
    std::size_t i = 0;
    for (auto _ : state) {
        temp.store->SetInt(keys[i], static_cast<int>(i));
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntBuffered);

// One frame of the unbuffered peer: every write is its own transaction.
void UnbufferedFrame(cw::KeyValueStore& store, const std::vector<std::string>& keys, int frame) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        store.SetInt(keys[k], frame);
        store.Commit();
    }
}

void BufferedFrame(cw::KeyValueStore& store, const std::vector<std::string>& keys, int frame) {
    for (const auto& key : keys) store.SetInt(key, frame);
    store.Commit();
}

void BM_Commit50WritesPerFrame(benchmark::State& state) {
    TempStore temp;
    const auto keys = Keys(50);
    int frame = 0;
    double worst = 0, total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        BufferedFrame(*temp.store, keys, ++frame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        worst = std::max(worst, us);
        total += us;
    }
    const double buffered = total / static_cast<double>(state.iterations());

    TempStore peerStore;
    constexpr int kPeerFrames = 40;
    const auto start = Clock::now();
    for (int f = 0; f < kPeerFrames; ++f) UnbufferedFrame(*peerStore.store, keys, f);
    const double unbuffered =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kPeerFrames;

    state.counters["frame_us"] = buffered;
    state.counters["worst_frame_us"] = worst;
    state.counters["unbuffered_frame_us"] = unbuffered;
    state.counters["unbuffered_ratio"] = unbuffered / buffered;
}
BENCHMARK(BM_Commit50WritesPerFrame)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed must cost next to nothing.
void BM_CommitNothingChanged(benchmark::State& state) {
    TempStore temp;
    temp.store->SetInt("a", 1);
    temp.store->Commit();
    for (auto _ : state) benchmark::DoNotOptimize(temp.store->Commit());
}
BENCHMARK(BM_CommitNothingChanged);

}  // namespace

int main(int argc, char** argv) {
    cw::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
