// The terrain's trees made mineable, on a terrain of 5,000 trees with a player walking across
// it at 6 m/s. Variants: 0 = no creators (the same level without mineable trees), 1 = creators
// with clones near the player only (the level's way), 2 = creators with a clone for every
// tree made at set-up. BM_TreeSetUp builds the world and runs its first frame (clones near
// the player are made then); BM_TreeSetUp_Ratio times variant 1 beside variant 0 in one loop
// and reports their `ratio` (goal: at most 1.2). BM_Frame steps a frame of that world
// (physics included) with the player walking (goal: at most 0.2 ms for the trees).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/Interleaved.h"
#include "content/gathering/GatheringLevel.h"
#include "content/level/Level.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/terrain/Terrain.h"
#include "game/gathering/MineableTree.h"
#include "game/gathering/TreeManager.h"

namespace {

using namespace cw;

constexpr float kFrame = 1.0f / 60;
constexpr int kTrees = 5000;
constexpr float kWalkSpeed = 6;

struct TreeWorld {
    explicit TreeWorld(int variant) {
        Log::SetConsoleEnabled(false);
        engine.AddSystem<PhysicsWorld>();
        scene = &engine.CreateScene("bench");
        engine.RegisterTemplate("Tree", [](SceneObject& root) {
            CapsuleCollider& trunk = root.AddComponent<CapsuleCollider>();
            trunk.SetRadius(0.35f);
            trunk.SetHeight(4);
            trunk.SetCenter({0, 2, 0});
            root.AddComponent<MineableTree>();
        });
        LevelGround ground;
        ground.trees = kTrees;
        player = &scene->CreateObject("Player");
        player->GetTransform().SetPosition({100, 20, 250});
        engine.Build([&] {
            SceneObject& object = scene->CreateObject("Terrain");
            Terrain& terrain = object.AddComponent<Terrain>();
            GenerateTerrain(ground, terrain.Data());
            manager = &object.AddComponent<TreeManager>();
            if (variant == 0) return;
            manager->m_CloneDistance = variant == 1 ? kTreeCloneDistance : 0;
            manager->m_Focus = Handle<SceneObject>(player);
            for (int prototype = 0; prototype < 3; ++prototype) {
                TreeCreator creator;
                creator.m_PrototypeIndex = prototype;
                creator.m_Template = "Tree";
                manager->m_TreeCreators.push_back(creator);
            }
        });
        engine.Step(kFrame);
    }
    // Across the terrain and back, along a line through its middle.
    void Walk() {
        walked += kWalkSpeed * kFrame;
        const float x = 100 + std::fabs(std::fmod(walked, 600.0f) - 300);
        player->GetTransform().SetPosition({x, 20, 250});
    }
    Engine engine;
    Scene* scene = nullptr;
    SceneObject* player = nullptr;
    TreeManager* manager = nullptr;
    float walked = 0;
};

const char* Label(int variant) {
    return variant == 0
               ? "5000 trees, no creators"
               : (variant == 1 ? "5000 trees, clones near the player" : "5000 trees, every one cloned");
}

void BM_TreeSetUp(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    int clones = 0;
    for (auto _ : state) {
        TreeWorld world(variant);
        clones = world.manager->CloneCount();
        benchmark::DoNotOptimize(world.scene);
    }
    state.counters["clones"] = clones;
    state.SetLabel(Label(variant));
}
BENCHMARK(BM_TreeSetUp)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_TreeSetUp_Ratio(benchmark::State& state) {
    bench::Interleaved(
        state, "near_clones", [] { TreeWorld world(1); }, [] { TreeWorld world(0); }, 1);
}
BENCHMARK(BM_TreeSetUp_Ratio)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    TreeWorld world(variant);
    for (int i = 0; i < 10; ++i) {
        world.Walk();
        world.engine.Step(kFrame);
    }
    int most = 0;
    for (auto _ : state) {
        world.Walk();
        world.engine.Step(kFrame);
        most = std::max(most, world.manager->CloneCount());
    }
    state.counters["clones"] = most;
    state.SetLabel(Label(variant));
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
