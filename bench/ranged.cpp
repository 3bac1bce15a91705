// The level with 50 arrows in flight and the pistol firing automatically in the player's
// hands, against the same level with the player standing still. The two alternate in
// phases of 2 s of game time in one process, so both see the same machine; every frame is
// timed whole, and the difference of the medians is what the ranged logic and the
// projectiles' physics cost a frame. Between phases (untimed) the arrows are launched anew
// or removed, and the cases, decals and tracers left over are cleared.
//
// RangedFrames/3: arrows and fire (the goal: ranged_us at most 300); /1 the arrows alone; /2
// the fire alone.
// Counters: ranged_us (median active frame − median idle frame), active_us, idle_us,
// mean_ranged_us, shots (fired during the active phases), arrows (in flight at the end of
// an active phase, at least).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/InstallGame.h"
#include "content/equipment/ShaftTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/core/TimedDestroy.h"
#include "game/equipment/FPHitscan.h"
#include "game/equipment/FPManager.h"
#include "game/equipment/ShaftedProjectile.h"
#include "game/items/ItemDatabase.h"

namespace cw {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPhaseFrames = 120;
constexpr int kPhasePairs = 8;
constexpr int kArrows = 50;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_RangedFrames(benchmark::State& state) {
    const bool arrows = state.range(0) & 1, fire = state.range(0) & 2;
    using Clock = std::chrono::steady_clock;
    Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        Random::InitState(31);
        auto engine = std::make_unique<Engine>();
        std::unique_ptr<InstalledGame> game = InstallGame(*engine, GameSetup{});
        if (!game->Ok() || !engine->LoadSceneNow(kGameSceneName)) {
            state.SkipWithError("the game could not start");
            return;
        }
        engine->StepFrames(10, kFrame);
        PlayerEventHandler* player = GameController::LocalPlayer();
        FPManager* manager = player ? player->GameObject().GetComponentInChildren<FPManager>() : nullptr;
        FPHitscan* gun = nullptr;
        if (manager)
            for (const Handle<FPObject>& object : manager->Objects())
                if (auto* hitscan = dynamic_cast<FPHitscan*>(object.Get())) gun = hitscan;
        ItemDataPtr pistol;
        if (!gun || !game->Items()->FindItemByName("Pistol", pistol)) {
            state.SkipWithError("no pistol in the level");
            return;
        }
        gun->m_FireMode = ET::FireMode::FullAuto;
        // Rounds and wear enough for the whole run: the fire never stops for a reload.
        auto item = std::make_shared<SavableItem>(pistol, 1);
        item->GetPropertyValue("Magazine")
            ->SetValue(ItemProperty::Type::IntRange, ItemProperty::IntRange(1000000, 0, 1000000));
        item->GetPropertyValue("Durability")
            ->SetValue(ItemProperty::Type::Float, ItemProperty::Float(1e9f, 1e9f));
        player->ChangeEquippedItem.Try(item, true);
        engine->StepFrames(90, kFrame);

        int shots = 0;
        struct Counter {
            int* shots;
            void On() { ++*shots; }
        } counter{&shots};
        gun->m_Attack.AddListener(Message<>::Listener::Bind<&Counter::On>(&counter));

        std::vector<double> active, idle;
        int inFlight = kArrows;
        const Vector3 above = player->GetTransform().Position() + Vector3{0, 150, 0};
        for (int pair = 0; pair < kPhasePairs; ++pair) {
            for (int i = 0; i < (arrows ? kArrows : 0); ++i) {
                const Quaternion heading = Quaternion::Euler(0, 360.0f * i / kArrows, 0);
                SceneObject* arrow = engine->Instantiate(kArrowProjectileTemplate, above, heading);
                if (auto* shaft = arrow ? arrow->GetComponent<ShaftedProjectile>() : nullptr)
                    shaft->Launch(player);
            }
            for (int f = 0; f < kPhaseFrames; ++f) {
                const auto t0 = Clock::now();
                if (fire) player->AttackContinuously.Try();
                engine->Step(kFrame);
                active.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            }
            int flying = 0;
            for (ShaftedProjectile* shaft : engine->FindObjectsOfType<ShaftedProjectile>()) {
                flying += shaft->Done() ? 0 : 1;
                engine->Destroy(&shaft->GameObject());
            }
            inFlight = std::min(inFlight, flying);
            for (TimedDestroy* leftover : engine->FindObjectsOfType<TimedDestroy>())
                engine->Destroy(&leftover->GameObject());
            engine->Step(kFrame);
            for (int f = 0; f < kPhaseFrames; ++f) {
                const auto t0 = Clock::now();
                engine->Step(kFrame);
                idle.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            }
        }
        double activeSum = 0, idleSum = 0;
        for (double us : active) activeSum += us;
        for (double us : idle) idleSum += us;
        state.counters["active_us"] = Median(active);
        state.counters["idle_us"] = Median(idle);
        state.counters["ranged_us"] = Median(active) - Median(idle);
        state.counters["mean_ranged_us"] =
            activeSum / static_cast<double>(active.size()) - idleSum / static_cast<double>(idle.size());
        state.counters["shots"] = shots;
        state.counters["arrows"] = inFlight;
        game.reset();
        engine.reset();
    }
}

}  // namespace
}  // namespace cw

BENCHMARK(cw::BM_RangedFrames)->Arg(3)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
