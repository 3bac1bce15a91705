// Finding the main camera and the cameras to draw (what the renderer asks each drawn frame)
// in scenes of 100 and 10,000 objects with a world camera and a held-items camera, beside
// the reference: a walk over every object with a type test of each component, which is how
// both were found before the cameras kept a list of themselves.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"

namespace {

using namespace cw;

class Idle : public Component {};

struct CameraScene {
    Engine engine;
    explicit CameraScene(int objects) {
        Scene& scene = engine.CreateScene("bench");
        for (int i = 0; i < objects; ++i) {
            SceneObject& o = scene.CreateObject("o");
            o.AddComponent<Idle>();
            scene.CreateObject("child", &o.GetTransform()).AddComponent<Idle>();
        }
        SceneObject& world = scene.CreateObject("World Camera");
        world.SetTag("MainCamera");
        world.AddComponent<Camera>();
        scene.CreateObject("Held Items Camera", &world.GetTransform()).AddComponent<Camera>().SetDepth(1);
    }
};

void BM_MainAndAllCameras(benchmark::State& state) {
    CameraScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Camera::Main());
        benchmark::DoNotOptimize(Camera::AllCameras());
    }
}

// The reference: both answers by walking every object.
void BM_MainAndAllCamerasByWalk(benchmark::State& state) {
    CameraScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Camera* first = nullptr;
        Camera* tagged = nullptr;
        s.engine.ForEachLiveObject([&](SceneObject& o) {
            if (tagged || !o.ActiveInHierarchy()) return;
            for (Camera* c : o.GetComponents<Camera>()) {
                if (!c->Enabled()) continue;
                if (!first) first = c;
                if (o.CompareTag("MainCamera")) {
                    tagged = c;
                    return;
                }
            }
        });
        benchmark::DoNotOptimize(tagged ? tagged : first);
        std::vector<Camera*> all;
        for (Camera* c : s.engine.FindObjectsOfType<Camera>())
            if (c->Enabled()) all.push_back(c);
        std::stable_sort(all.begin(), all.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        benchmark::DoNotOptimize(all);
    }
}

BENCHMARK(BM_MainAndAllCameras)->Arg(100)->Arg(10000);
BENCHMARK(BM_MainAndAllCamerasByWalk)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
