// The engine's per-frame Update dispatch over 10,000 components, beside the floor: a plain
// loop of virtual calls over the same objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int kComponents = 10000;

class Ticker : public cw::Component {
public:
    void Update() override { benchmark::DoNotOptimize(++m_ticks); }
    int m_ticks = 0;
};

// Same work with the engine out of the way: a frame's Update pass as a plain virtual loop.
void BM_PlainVirtualLoop(benchmark::State& state) {
    cw::Engine engine;
    cw::Scene& scene = engine.CreateScene("bench");
    std::vector<cw::Component*> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(&scene.CreateObject("o").AddComponent<Ticker>());
    for (auto _ : state) {
        for (cw::Component* c : items) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

// A whole engine frame with 10,000 updating components (no systems, no routines).
void BM_EngineUpdateDispatch(benchmark::State& state) {
    cw::Engine engine;
    cw::Scene& scene = engine.CreateScene("bench");
    for (int i = 0; i < kComponents; ++i) scene.CreateObject("o").AddComponent<Ticker>();
    engine.Step(0.0f);                     // run the Start calls outside the measurement
    engine.GetClock().fixedDeltaTime = 0;  // no physics steps: measure the Update pass
    for (auto _ : state) {
        engine.Step(0.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

BENCHMARK(BM_PlainVirtualLoop);
BENCHMARK(BM_EngineUpdateDispatch);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Report the ratio to the floor after the table.
    struct RatioReporter : benchmark::ConsoleReporter {
        double floor = 0, engine = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs) {
                const double t = r.GetAdjustedRealTime();
                if (r.benchmark_name() == "BM_PlainVirtualLoop") floor = t;
                if (r.benchmark_name() == "BM_EngineUpdateDispatch") engine = t;
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.floor > 0)
        std::printf("Update dispatch / plain virtual loop: %.2fx\n", reporter.engine / reporter.floor);
    benchmark::Shutdown();
    return 0;
}
