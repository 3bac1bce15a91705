// The terrain's trees made mineable. BM_TreeSetUp builds a terrain of 5,000 trees with its
// tree manager, with creators for all three prototypes (every tree gets a mineable clone with
// its collider) and without any (the same level without creators), and reports the ratio as
// the two runs' times. BM_Frame steps a frame of that world (physics included) with and
// without the clones; the manager itself has no per-frame work.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

struct TreeWorld {
    explicit TreeWorld(bool creators) {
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
        engine.Build([&] {
            SceneObject& object = scene->CreateObject("Terrain");
            Terrain& terrain = object.AddComponent<Terrain>();
            GenerateTerrain(ground, terrain.Data());
            TreeManager& manager = object.AddComponent<TreeManager>();
            if (creators)
                for (int prototype = 0; prototype < 3; ++prototype) {
                    TreeCreator creator;
                    creator.m_PrototypeIndex = prototype;
                    creator.m_Template = "Tree";
                    manager.m_TreeCreators.push_back(creator);
                }
        });
    }
    Engine engine;
    Scene* scene = nullptr;
};

void BM_TreeSetUp(benchmark::State& state) {
    const bool creators = state.range(0) != 0;
    for (auto _ : state) {
        TreeWorld world(creators);
        benchmark::DoNotOptimize(world.scene);
    }
    state.SetLabel(creators ? "5000 trees with creators" : "5000 trees, no creators");
}
BENCHMARK(BM_TreeSetUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state) {
    TreeWorld world(state.range(0) != 0);
    world.engine.StepFrames(10, kFrame);
    for (auto _ : state) world.engine.Step(kFrame);
    state.SetLabel(state.range(0) ? "with 5000 mineable clones" : "without clones");
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
