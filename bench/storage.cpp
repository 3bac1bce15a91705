// The save store's costs as the game pays them: a buffered write, and a frame that writes
// 50 keys and commits them together. Its peer is the same frame with a commit after every
// write (what an unbuffered store costs); the ratio is reported as a counter. The paced
// run spaces frames as a game at 60 frames per second does, so that the worst frame shows
// whether copying the write-ahead log back into the file ever lands on a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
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
    /// Size of the write-ahead log file (the furthest it ever grew: SQLite reuses it from the start).
    double WalMegabytes() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(m_dir / "prefs.db-wal", ec);
        return ec ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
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
    state.counters["wal_mb"] = temp.WalMegabytes();
    state.counters["unbuffered_frame_us"] = unbuffered;
    state.counters["unbuffered_ratio"] = unbuffered / buffered;
}
BENCHMARK(BM_Commit50WritesPerFrame)->Unit(benchmark::kMicrosecond);

// 60 frames per second, each writing 50 texts of 400 bytes (a scene save's size): the log
// passes SQLite's checkpoint size every three seconds or so. Only the store's work is
// timed, not the wait for the next frame.
void BM_PacedFrames60Hz(benchmark::State& state) {
    TempStore temp;
    const auto keys = Keys(50);
    const std::string text(400, 's');
    constexpr auto kFrame = std::chrono::microseconds(16667);
    int frame = 0, slow = 0;
    double worst = 0, total = 0;
    auto next = Clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_until(next);
        next += kFrame;
        const auto start = Clock::now();
        ++frame;
        for (const auto& key : keys) temp.store->SetString(key, text + std::to_string(frame));
        temp.store->Commit();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds * 1e6);
        total += seconds * 1e6;
        slow += seconds > 5e-3 ? 1 : 0;
    }
    state.counters["frame_us"] = total / static_cast<double>(state.iterations());
    state.counters["worst_frame_us"] = worst;
    state.counters["frames_over_5ms"] = slow;
    state.counters["wal_mb"] = temp.WalMegabytes();
}
BENCHMARK(BM_PacedFrames60Hz)->Iterations(480)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
