// Creature AI costs. Replan: one replan of the standard domain (the six actions, the three
// goals) by a brain, beside a naive reference planner written here (breadth-first search over
// action sequences on std::map<std::string, bool> states, as a straightforward planner would
// be written); Replan_Ratio times both in one loop and reports naive / brain as `ratio`, and
// the brain's heap allocations per replan after warm-up as `allocs/iter`.
//
// LevelFrame/N: one whole frame of the real level (InstallGame, survival1game, headless) with
// N creatures of the four kinds spread around the player's start (the level's own placed
// creatures removed first): brains, senses, movement, hunger and the navigation crowd, with
// everything else the level runs. The creatures' share of a frame is LevelFrame/N minus
// LevelFrame/0.

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/InstallGame.h"
#include "content/ai/CreatureBody.h"
#include "content/ai/CreatureTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Engine.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/Attack.h"
#include "game/ai/AvoidPlayer.h"
#include "game/ai/Chase.h"
#include "game/ai/Eat.h"
#include "game/ai/FindFood.h"
#include "game/ai/Flee.h"
#include "game/ai/HelpStrings.h"
#include "game/ai/KillPlayer.h"
#include "game/ai/Patrol.h"
#include "game/ai/SatisfyHunger.h"
#include "game/core/AIEventHandler.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace cw;

// ---- the brain, with the standard domain

// A hungry creature that sees no one: the kill and avoid goals come first and fail (no
// target), the hunger goal is planned (find food, then eat). All three goals are searched.
struct StandardBrain {
    Engine engine;
    AIBrain* brain = nullptr;

    StandardBrain() {
        Log::SetConsoleEnabled(false);
        Random::InitState(3);
        Scene& scene = engine.CreateScene("bench");
        SceneObject& o = scene.CreateObject("Wolf");
        o.AddComponent<AIEventHandler>();
        o.AddComponent<AISettings>().m_Vitals.m_HungerRegenerationTime = 0;
        brain = &o.AddComponent<AIBrain>();
        auto findFood = std::make_shared<FindFood>();
        findFood->m_PointAmount = 3;
        findFood->m_PointMaxRadius = 10;
        auto patrol = std::make_shared<Patrol>();
        patrol->m_PointAmount = 3;
        patrol->m_PointMaxRadius = 10;
        brain->m_AvailableActions = {std::make_shared<Chase>(), std::make_shared<Attack>(),
                                     std::make_shared<Flee>(),  findFood,
                                     std::make_shared<Eat>(),   patrol};
        std::vector<std::shared_ptr<Goal>> goals{std::make_shared<KillPlayer>(),
                                                 std::make_shared<AvoidPlayer>(),
                                                 std::make_shared<SatisfyHunger>()};
        // The goals about the player outrank hunger even when nobody is in sight, so a
        // replan searches all three.
        goals[0]->m_PriorityRange = {12, 20};
        goals[1]->m_PriorityRange = {10, 15};
        goals[2]->m_PriorityRange = {1, 8};
        brain->m_AvailableGoals = goals;
        brain->m_Fallback = std::make_shared<Patrol>();
        engine.Step(0.5f);  // starts, becomes hungry
        engine.Step(0.5f);
        for (auto& g : brain->AvailableGoals()) g->RecalculatePriority(*brain);
    }
};

// ---- the naive reference

using NaiveState = std::map<std::string, bool>;
struct NaiveAction {
    std::string name;
    NaiveState preconditions, effects;
    std::function<bool()> canActivate;
};
struct NaiveGoal {
    std::string name;
    float priority;
    NaiveState wanted;
};

bool Holds(const NaiveState& facts, const NaiveState& state) {
    for (const auto& [key, value] : facts) {
        auto it = state.find(key);
        if (it == state.end() || it->second != value) return false;
    }
    return true;
}

// Goals by priority; for each, the shortest sequence of actions (each used once) whose
// preconditions hold in turn from the world state and whose end state holds the goal.
bool NaivePlan(std::vector<NaiveGoal> goals, const std::vector<NaiveAction>& actions, const NaiveState& world,
               std::vector<std::string>& plan, std::string& chosen) {
    std::stable_sort(goals.begin(), goals.end(),
                     [](const NaiveGoal& a, const NaiveGoal& b) { return a.priority > b.priority; });
    for (const NaiveGoal& goal : goals) {
        if (Holds(goal.wanted, world)) continue;  // nothing to do for it
        struct Node {
            NaiveState state;
            std::vector<int> sequence;
        };
        std::deque<Node> open{{world, {}}};
        while (!open.empty()) {
            Node node = std::move(open.front());
            open.pop_front();
            if (Holds(goal.wanted, node.state)) {
                if (!actions[static_cast<size_t>(node.sequence.front())].canActivate()) break;
                plan.clear();
                for (int i : node.sequence) plan.push_back(actions[static_cast<size_t>(i)].name);
                chosen = goal.name;
                return true;
            }
            for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
                const NaiveAction& a = actions[static_cast<size_t>(i)];
                if (std::find(node.sequence.begin(), node.sequence.end(), i) != node.sequence.end()) continue;
                if (!Holds(a.preconditions, node.state)) continue;
                Node next{node.state, node.sequence};
                for (const auto& [key, value] : a.effects) next.state[key] = value;
                next.sequence.push_back(i);
                open.push_back(std::move(next));
            }
        }
    }
    return false;
}

struct NaiveDomain {
    std::vector<NaiveAction> actions;
    std::vector<NaiveGoal> goals;
    NaiveState world;
    bool hasTarget = false, hungry = true;

    NaiveDomain() {
        const std::string dead(HelpStrings::AI::IS_PLAYER_DEAD), sight(HelpStrings::AI::IS_PLAYER_IN_SIGHT),
            attack(HelpStrings::AI::CAN_ATTACK_PLAYER), food(HelpStrings::AI::NEXT_TO_FOOD),
            hunger(HelpStrings::AI::IS_HUNGRY);
        actions = {{"Chase", {{sight, true}}, {{attack, true}}, [this] { return hasTarget; }},
                   {"Attack", {{attack, true}}, {{dead, true}}, [this] { return hasTarget; }},
                   {"Flee", {{sight, true}}, {{sight, false}}, [this] { return hasTarget; }},
                   {"FindFood", {{hunger, true}}, {{food, true}}, [this] { return hungry; }},
                   {"Eat", {{food, true}}, {{hunger, false}}, [] { return true; }},
                   {"Patrol", {}, {}, [] { return true; }}};
        goals = {{"KillPlayer", 12, {{dead, true}}},
                 {"AvoidPlayer", 10, {{sight, false}}},
                 {"SatisfyHunger", 8, {{hunger, false}}}};
        world = {{dead, false}, {attack, false}, {sight, false}, {food, false}, {hunger, true}};
    }
};

void BM_Replan_Brain(benchmark::State& state) {
    StandardBrain b;
    for (int i = 0; i < 100; ++i) b.brain->Replan();  // warm-up: scratch storage reaches its size
    test::AllocationCount count;
    for (auto _ : state) {
        b.brain->Replan();
        benchmark::DoNotOptimize(b.brain->CurrentGoal());
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(count.Count()), benchmark::Counter::kAvgIterations);
    state.SetLabel(b.brain->CurrentGoal() ? b.brain->CurrentGoal()->Name() : "none");
}

void BM_Replan_Naive(benchmark::State& state) {
    NaiveDomain d;
    std::vector<std::string> plan;
    std::string chosen;
    for (auto _ : state) benchmark::DoNotOptimize(NaivePlan(d.goals, d.actions, d.world, plan, chosen));
    state.SetLabel(chosen);
}

// Both in one loop, so that machine load hits both alike.
void BM_Replan_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    StandardBrain b;
    NaiveDomain d;
    std::vector<std::string> plan;
    std::string chosen;
    for (int i = 0; i < 100; ++i) b.brain->Replan();
    double brainNs = 0, naiveNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 16; ++i) b.brain->Replan();
        const auto t1 = Clock::now();
        for (int i = 0; i < 16; ++i)
            benchmark::DoNotOptimize(NaivePlan(d.goals, d.actions, d.world, plan, chosen));
        const auto t2 = Clock::now();
        brainNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        naiveNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * 16;
    state.counters["brain_ns"] = brainNs / n;
    state.counters["naive_ns"] = naiveNs / n;
    state.counters["ratio"] = brainNs > 0 ? naiveNs / brainNs : 0;
}

void BM_LevelFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Random::InitState(11);
    auto engine = std::make_unique<Engine>();
    std::unique_ptr<InstalledGame> game = InstallGame(*engine, GameSetup{});
    if (!game->Ok() || !engine->LoadSceneNow(kGameSceneName)) {
        state.SkipWithError("the game could not start");
        return;
    }
    engine->Step(1.0f / 60);
    for (CreatureBody* body : engine->FindObjectsOfType<CreatureBody>()) engine->Destroy(&body->GameObject());
    engine->Step(1.0f / 60);
    const char* kinds[] = {"deer", "boar", "wolf", "cannibal"};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0, tries = 0; i < count && tries < count * 20; ++tries) {
        const Vector3 around{Random::Range(150.0f, 350.0f), 60, Random::Range(60.0f, 260.0f)};
        NavMeshHit hit;
        if (!NavMesh::SamplePosition({around.x, 20, around.z}, 30, hit)) continue;
        if (engine->Instantiate(CreatureTemplateName(kinds[i % 4]), hit.position)) ++i;
    }
    for (int i = 0; i < 120; ++i) engine->Step(1.0f / 60);  // paths found, plans made
    for (auto _ : state) engine->Step(1.0f / 60);
    state.counters["creatures"] = static_cast<double>(engine->FindObjectsOfType<CreatureBody>().size());
    game.reset();
    engine.reset();
}

}  // namespace

BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(10)->Arg(100)->Arg(500)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Replan_Brain);
BENCHMARK(BM_Replan_Naive);
BENCHMARK(BM_Replan_Ratio);

BENCHMARK_MAIN();
