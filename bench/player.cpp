// The player's whole frame (input handler, movement controller, mouse look and camera
// controller, called as the engine calls them) beside one bare CharacterController::Move on
// the same ground in the same run; BM_PlayerFrame_VsBareMove reports player / bare as `ratio`
// (goal: at most 3). The player walks forward and turns, so it moves, slides along boxes and
// bobs every frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/support/Interleaved.h"
#include "content/player/InputCatalogue.h"
#include "content/player/PlayerTemplate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "game/player/CCDrivenController.h"
#include "game/player/FPCameraController.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerInputHandler.h"

namespace {

using namespace cw;

// Puts a complete player and a bare CharacterController on one floor, then times the player's four
// component calls against a single Move of the bare one. The PlayerWorld constructor loads the
// templates, builds the scene, applies the input and runs 30 frames, so none of that is timed. The
// benchmarks then call the components directly, with no engine step in their loops, which leaves
// the other systems out of the figures. The combined benchmark alternates batches of both and
// divides the totals.
constexpr float kFrame = 1.0f / 60;

struct PlayerWorld {
    PlayerWorld() {
        Log::SetConsoleEnabled(false);
        scene = &engine.CreateScene("bench");
        input = &engine.AddSystem<Input>();
        engine.AddSystem<PhysicsWorld>();
        CatalogueReport report;
        RegisterPlayerTemplates(engine, LoadInputCatalogue(ShippedInputCataloguePath(), report).data);
        SceneObject& floor = scene->CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({400, 1, 400});
        for (int i = 0; i < 40; ++i) {  // posts to walk into
            SceneObject& post = scene->CreateObject("Post");
            // Posts stand on a circle of 12 m radius, 0.7 radians or 8.4 m of arc apart. Nine
            // steps make 6.3 radians, just over a full turn, so post 9 lands about 0.2 m from post
            // 0 and the 40 posts form nine clumps.
            post.GetTransform().SetPosition({std::sin(i * 0.7f) * 12, 1, std::cos(i * 0.7f) * 12});
            post.AddComponent<BoxCollider>().SetSize({0.6f, 2, 0.6f});
        }
        engine.Build([&] {
            // The inventory with its item database and the input manager are created first, so
            // they exist when the player is instantiated.
            scene->CreateObject("Inventory").AddComponent<InventoryController>().m_ItemDatabase =
                std::make_shared<ItemDatabase>();
            engine.Instantiate(kInputManagerTemplate);
            player = engine.Instantiate(kPlayerTemplate, {0, 0, 0});
            SceneObject& bare = scene->CreateObject("Bare Mover");
            // Far outside the ring of posts but still on the 400 m floor, so the bare mover meets
            // no obstacle.
            bare.GetTransform().SetPosition({50, 0, 50});
            mover = &bare.AddComponent<CharacterController>();
            mover->SetCenter({0, 1, 0});
        });
        VirtualInputDevice device(*input);
        device.PressKey(KeyCode::W);
        device.SetAxis("Mouse X", 0.4f);  // turning while walking: a circle through the posts
        engine.StepFrames(30, kFrame);
        // Looked up once here, so that component searches don't count towards the frame time.
        handler = player->GetComponent<PlayerInputHandler>();
        body = player->GetComponent<CCDrivenController>();
        look = player->GetComponent<MouseLook>();
        camera = player->GetComponentInChildren<FPCameraController>();
    }

    // The order matters: input is handled before movement and look use it, and the camera's
    // LateUpdate follows the three Update calls.
    void PlayerFrame() {
        handler->Update();
        body->Update();
        look->Update();
        camera->LateUpdate();
    }
    void BareMove(int i) {
        // i must advance by one per call to turn the heading. At 4 m/s a step is about 0.067 m, so
        // turning 0.01 radians each time gives a circle of about 6.7 m radius.
        const float a = static_cast<float>(i) * 0.01f;
        benchmark::DoNotOptimize(mover->Move({std::sin(a) * 4 * kFrame, -kFrame, std::cos(a) * 4 * kFrame}));
    }

    // Holds the objects that the pointers below refer to; none of them owns anything.
    Engine engine;
    Scene* scene = nullptr;
    Input* input = nullptr;
    SceneObject* player = nullptr;
    CharacterController* mover = nullptr;
    PlayerInputHandler* handler = nullptr;
    CCDrivenController* body = nullptr;
    MouseLook* look = nullptr;
    FPCameraController* camera = nullptr;
};

void BM_PlayerFrame(benchmark::State& state) {
    PlayerWorld w;
    for (auto _ : state) w.PlayerFrame();
    state.SetItemsProcessed(state.iterations());
}

void BM_BareMove(benchmark::State& state) {
    PlayerWorld w;
    int i = 0;
    for (auto _ : state) w.BareMove(i++);
    state.SetItemsProcessed(state.iterations());
}

// Both in one loop, so that they share the machine's state; reports player / bare.
void BM_PlayerFrame_VsBareMove(benchmark::State& state) {
    PlayerWorld w;
    int i = 0;
    bench::Interleaved(
        state, "player", [&] { w.PlayerFrame(); }, [&] { w.BareMove(i++); });
}

BENCHMARK(BM_PlayerFrame);
BENCHMARK(BM_BareMove);
BENCHMARK(BM_PlayerFrame_VsBareMove);

}  // namespace

BENCHMARK_MAIN();
