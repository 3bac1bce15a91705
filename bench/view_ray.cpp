// The view ray and the crosshair per frame (RaycastManager::Update, which tells the
// crosshair manager of every new hit, then CrosshairManager::Update) in a yard of 320 trees
// and 50 interactables, beside one bare Physics::Raycast of the same reach from the same
// eye in the same run; BM_ViewRay_VsBareRay reports view / bare as `ratio` (goal: at most 2).
// The view turns every frame, so it sweeps across trees, interactables and empty ground.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/support/Interleaved.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/InteractableObject.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "game/player/interaction/CrosshairManager.h"
#include "game/player/interaction/RaycastManager.h"

namespace {

using namespace cw;

// A self-contained world for one benchmark run. The constructor does all the set-up, and the
// methods then each play one frame for a given frame number.
struct Yard {
    Yard() {
        Log::SetConsoleEnabled(false);
        scene = &engine.CreateScene("bench");
        engine.AddSystem<PhysicsWorld>();
        SceneObject& floor = scene->CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        floor.AddComponent<BoxCollider>().SetSize({400, 1, 400});
        // 320 trunks on rings around the eye, the nearest within reach.
        for (int i = 0; i < 320; ++i) {
            // Each tree is turned about 137.5 degrees from the last, which keeps the trunks from
            // lining up in spokes. The distance grows from 1.2 for the first to 1.2 + 319 * 0.15 =
            // 49.05 for the last.
            const float a = static_cast<float>(i) * 2.39996f, r = 1.2f + static_cast<float>(i) * 0.15f;
            SceneObject& tree = scene->CreateObject("Tree");
            // Centred at y = 3 with a height of 6, a trunk stands on the floor.
            tree.GetTransform().SetPosition({std::sin(a) * r, 3, std::cos(a) * r});
            auto& trunk = tree.AddComponent<CapsuleCollider>();
            trunk.SetRadius(0.25f);
            trunk.SetHeight(6);
        }
        engine.Build([&] {
            scene->CreateObject("Inventory").AddComponent<InventoryController>().m_ItemDatabase =
                std::make_shared<ItemDatabase>();
            for (int i = 0; i < 50; ++i) {
                // Fifty steps of 0.1257 radians make about 6.285, one full circle, so the crates
                // form an even ring.
                const float a = static_cast<float>(i) * 0.1257f;
                SceneObject& thing = scene->CreateObject("Crate");
                thing.GetTransform().SetPosition({std::sin(a) * 1.1f, 1.5f, std::cos(a) * 1.1f});
                thing.AddComponent<BoxCollider>().SetSize({0.1f, 0.3f, 0.1f});
                thing.AddComponent<InteractableObject>();
            }
            SceneObject& p = scene->CreateObject("Player");
            p.AddComponent<PlayerEventHandler>();
            eye = &scene->CreateObject("World Camera", &p.GetTransform());
            eye->GetTransform().SetLocalPosition({0, 1.6f, 0});
            camera = &eye->AddComponent<Camera>();
            rays = &p.AddComponent<RaycastManager>();
            // The handles are made from components that already exist, so the camera and the
            // player's event handler have to be created before the lines that link them.
            rays->m_WorldCamera = Handle<Camera>(camera);
            SceneObject& ui = scene->CreateObject("Crosshair");
            crosshairs = &ui.AddComponent<CrosshairManager>();
            crosshairs->m_Player = Handle<PlayerEventHandler>(p.GetComponent<PlayerEventHandler>());
            crosshairs->m_DefaultCrosshair.m_Image =
                Handle<Image>(&scene->CreateObject("Dot", &ui.GetTransform()).AddComponent<Image>());
            SceneObject& hint = scene->CreateObject("Hint", &ui.GetTransform());
            crosshairs->m_GrabMessage.m_Root = Handle<SceneObject>(&hint);
            crosshairs->m_GrabMessage.m_Text = Handle<Text>(&hint.AddComponent<Text>());
        });
        // The first frames are stepped here, so start-up work stays out of the measurements.
        engine.StepFrames(3, 1.0f / 60);
    }

    // The angle comes from the frame number alone and does not accumulate, so equal numbers give
    // equal views. At 0.7 degrees a frame, a full turn takes about 514 frames.
    void Turn(int i) {
        eye->GetTransform().SetRotation(Quaternion::Euler(20, static_cast<float>(i) * 0.7f, 0));
    }
    // The ray is updated before the crosshair, so the crosshair works with the hit of this frame
    // and not the previous one.
    void ViewFrame(int i) {
        Turn(i);
        rays->Update();
        crosshairs->Update();
    }
    // Turns the eye just as ViewFrame does, so that cost is on both sides of the comparison. The
    // ray goes through the centre of the view and takes its length and layer mask from the
    // manager, which keeps the two queries alike.
    void BareRay(int i) {
        Turn(i);
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(camera->ViewportPointToRay({0.5f, 0.5f, 0}), hit,
                                                  rays->m_RayLength, rays->m_LayerMask, TriggerRule::Ignore));
    }

    // The engine comes before the raw pointers, which the constructor fills with objects created
    // in it. They must not be used after the yard is gone.
    Engine engine;
    Scene* scene = nullptr;
    SceneObject* eye = nullptr;
    Camera* camera = nullptr;
    RaycastManager* rays = nullptr;
    CrosshairManager* crosshairs = nullptr;
};

// Every run builds its own yard before the loop, so no state carries over from another benchmark.
// One item is one frame.
void BM_ViewRayFrame(benchmark::State& state) {
    Yard y;
    int i = 0;
    for (auto _ : state) y.ViewFrame(i++);
    state.SetItemsProcessed(state.iterations());
}

void BM_BareRay(benchmark::State& state) {
    Yard y;
    int i = 0;
    for (auto _ : state) y.BareRay(i++);
    state.SetItemsProcessed(state.iterations());
}

// Both in one loop, so that they share the machine's state; reports view / bare.
void BM_ViewRay_VsBareRay(benchmark::State& state) {
    Yard y;
    // Each side has its own counter, so both go through the same series of angles from 0 however
    // their calls are interleaved.
    int i = 0, j = 0;
    bench::Interleaved(
        state, "view", [&] { y.ViewFrame(i++); }, [&] { y.BareRay(j++); });
}

BENCHMARK(BM_ViewRayFrame);
BENCHMARK(BM_BareRay);
BENCHMARK(BM_ViewRay_VsBareRay);

}  // namespace

BENCHMARK_MAIN();
