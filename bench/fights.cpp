// The level at night with its spawners turned up: up to 30 cannibals coming in from their
// spawn points (one a second), the deer, boar and wolf groups and the package bears, for
// 60 s of game time. Each frame is timed whole; the same level with no creatures and no
// spawners, timed in the same process, is the baseline, so the difference is what all the
// creature logic (brains, senses, agents, bodies, spawns) costs.
//
// NightFrames/1: with creatures; NightFrames/0: the baseline. Counters: median_us, worst_us
// and, on the creature run, creatures (alive at the end) and spawned.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/InstallGame.h"
#include "content/ai/CreatureBody.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/creatureai/CreatureAgent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/ai/AIGroup.h"
#include "game/ai/CannibalResetter.h"
#include "game/ai/CannibalSpawner.h"
#include "game/world/TimeOfDay.h"

namespace cw {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 60 * 60;

void BM_NightFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Log::SetConsoleEnabled(false);
    const bool creatures = state.range(0) != 0;
    for (auto _ : state) {
        Random::InitState(23);
        auto engine = std::make_unique<Engine>();
        std::unique_ptr<InstalledGame> game = InstallGame(*engine, GameSetup{});
        if (!game->Ok() || !engine->LoadSceneNow(kGameSceneName)) {
            state.SkipWithError("the game could not start");
            return;
        }
        if (TimeOfDay* clock = TimeOfDay::Instance()) clock->SetNormalizedTime(0);  // midnight
        int spawnedBefore = 0;
        for (CannibalSpawner* spawner : engine->FindObjectsOfType<CannibalSpawner>()) {
            spawner->m_MaxCount = 30;
            spawner->m_SpawnInterval = 1;
            if (!creatures) engine->Destroy(&spawner->GameObject());
        }
        if (!creatures) {
            for (AIGroup* g : engine->FindObjectsOfType<AIGroup>()) engine->Destroy(&g->GameObject());
            for (CannibalResetter* r : engine->FindObjectsOfType<CannibalResetter>())
                engine->Destroy(&r->GameObject());
            for (CreatureBody* b : engine->FindObjectsOfType<CreatureBody>())
                engine->Destroy(&b->GameObject());
            for (CreatureAgent* a : engine->FindObjectsOfType<CreatureAgent>())
                engine->Destroy(&a->GameObject());
        }
        engine->Step(kFrame);
        spawnedBefore = static_cast<int>(engine->FindObjectsOfType<CreatureBody>().size());
        std::vector<double> us;
        us.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = Clock::now();
            engine->Step(kFrame);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        std::sort(us.begin(), us.end());
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["worst_us"] = us.back();
        state.counters["creatures"] = static_cast<double>(engine->FindObjectsOfType<CreatureBody>().size());
        state.counters["spawned"] =
            static_cast<double>(engine->FindObjectsOfType<CreatureBody>().size()) - spawnedBefore;
        game.reset();
        engine.reset();
    }
}

}  // namespace
}  // namespace cw

BENCHMARK(cw::BM_NightFrames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
