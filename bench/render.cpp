// Drawing cost of the level at 1280 x 720 (offscreen on llvmpipe when there is no display)
// with and without view culling, beside an empty frame (clear and swap only), and the CPU
// cost of rebuilding the terrain's meshes (a felled tree rebuilds the tree meshes).
//
// Frames are timed to completion, as the game runs them: at most two in flight, and the
// timed region ends only once the last one is drawn, so "fps" is completed frames over wall
// time. The label says the graphics quality, the API (CW_BENCH_GLES=1 for OpenGL ES 3.0) and
// how many rasteriser threads llvmpipe was given (LP_NUM_THREADS).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/level/Level.h"
#include "content/level/TexturePalette.h"
#include "content/world/DayCycle.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/TerrainDrawer.h"
#include "engine/gl/Window.h"
#include "engine/math/Quaternion.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/world/Lamp.h"
#include "game/world/TimeOfDay.h"

namespace {

void Frames(benchmark::State& state, bool level, bool culling = true,
            cw::GraphicsQuality quality = cw::GraphicsQuality::Medium,
            const std::function<void(cw::Scene&)>& extra = {}, const std::function<void()>& afterStep = {}) {
    cw::Graphics::SetQuality(quality);
    cw::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    const char* gles = std::getenv("CW_BENCH_GLES");  // 1: through OpenGL ES 3.0
    settings.gles = gles && std::string(gles) == "1";
    std::unique_ptr<cw::Window> window = cw::Window::Open(settings);
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        cw::Engine engine;
        cw::Renderer renderer(*window);
        renderer.SetViewCulling(culling);
        // The level alone: what is drawn, without the game's other systems (with its textures).
        cw::CatalogueReport palette;
        cw::LoadTexturePalette(cw::ShippedTexturePalettePath(), palette);
        engine.RegisterScene(cw::kGameSceneName, [&](cw::Scene& scene) {
            cw::BuildLevelGround(scene);
            if (extra) extra(scene);
        });
        if (level)
            engine.LoadSceneNow(cw::kGameSceneName);
        else
            engine.CreateScene("empty");
        engine.Step(1.0f / 60);
        if (afterStep) afterStep();
        renderer.Render();  // uploads the meshes and textures outside the timed region
        window->Swap();
        window->FinishFrames();
        const auto start = std::chrono::steady_clock::now();
        benchmark::IterationCount done = 0;
        for (auto _ : state) {
            renderer.Render();
            window->Swap();
            if (++done == state.max_iterations) window->FinishFrames();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["fps"] = seconds > 0 ? static_cast<double>(done) / seconds : 0;
        const char* threads = std::getenv("LP_NUM_THREADS");
        state.SetLabel(std::string(cw::Graphics::QualityName(quality)) + ", " +
                       (window->Gles() ? "ES 3.0" : "GL 3.3") + ", " +
                       (threads && *threads ? std::string("LP_NUM_THREADS=") + threads : "default threads"));
        state.counters["draws"] = renderer.DrawCalls();
        state.counters["culled"] = renderer.CulledCount();
    }
    cw::RenderSettings::Reset();
    cw::Graphics::SetQuality(cw::GraphicsQuality::Medium);
}

void BM_EmptyFrame(benchmark::State& state) {
    Frames(state, false);
}
// The argument is the graphics quality: 0 low, 1 medium, 2 high.
void BM_LevelFrame(benchmark::State& state) {
    Frames(state, true, true, static_cast<cw::GraphicsQuality>(state.range(0)));
}
void BM_LevelFrameWithoutCulling(benchmark::State& state) {
    Frames(state, true, false);
}

// The level at noon (0), at night with sixteen lamps in view switched off (1) and lit (2).
void BM_LevelFrameAtNight(benchmark::State& state) {
    const int variant = static_cast<int>(state.range(0));
    std::vector<cw::Light*> lights;
    auto build = [&](cw::Scene& scene) {
        cw::TimeOfDay* clock = cw::BuildDayCycle(scene);
        const cw::Terrain* terrain = nullptr;
        scene.ForEachObject([&](cw::SceneObject& o) {
            if (!terrain) terrain = o.GetComponent<cw::Terrain>();
        });
        if (!clock || !terrain) return;
        clock->m_StopTime = true;
        clock->m_CurrentHour = variant == 0 ? 12 : 0;
        // Four rows of four posts along the view from the spawn, 5 to 35 m ahead.
        const cw::Quaternion facing = cw::Quaternion::Euler(0, cw::kStartYaw, 0);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                const cw::Vector3 at =
                    cw::Vector3{250, 0, 100} + facing * cw::Vector3{(column - 1.5f) * 6, 0, 5.0f + row * 10};
                cw::SceneObject& post =
                    cw::BuildLampPost(scene, "Lamp Post", at.x, terrain->SampleHeight(at), at.z);
                post.GetComponent<cw::Lamp>()->m_Mode = cw::Lamp::Mode::Manual;
                lights.push_back(post.GetComponentInChildren<cw::Light>(true));  // not active yet
            }
    };
    Frames(state, true, true, cw::GraphicsQuality::Medium, build, [&] {
        for (cw::Light* light : lights) light->SetEnabled(variant == 2);
    });
    state.counters["point_lights"] = variant == 2 ? static_cast<double>(lights.size()) : 0;
}

void BM_RebuildTerrainMeshes(benchmark::State& state) {
    cw::TerrainData data;
    cw::GenerateTerrain(cw::LevelGround{}, data);
    cw::Mesh ground, trunks, crowns;
    for (auto _ : state) {
        if (state.range(0)) cw::TerrainDrawer::BuildGround(data, ground);
        cw::TerrainDrawer::BuildTrees(data, trunks, crowns);
        benchmark::DoNotOptimize(crowns.Vertices().data());
    }
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LevelFrameWithoutCulling)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LevelFrameAtNight)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_RebuildTerrainMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
