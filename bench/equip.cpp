// Equipping and drawing: from the hub's ChangeEquippedItem to the end of the frame in which
// the new held object is drawn (the frame the renderer shows it in), in the player's whole
// engine frame. BM_EquipInstant swaps the axe and the torch instantly (done on the next
// frame); BM_EquipAndDraw swaps them the ordinary way, holster time included, and reports
// the frames played (`frames`, about 31 at 60 frames a second). BM_IdleFrame is the same
// player's frame with nothing changing: an instant change costs little more than it.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/equipment/HeldObjects.h"
#include "content/items/ItemModels.h"
#include "content/player/InputCatalogue.h"
#include "content/player/PlayerTemplate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPManager.h"
#include "game/equipment/FPObject.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"

namespace {

using namespace cw;

constexpr float kFrame = 1.0f / 60;

struct EquipWorld {
    EquipWorld() {
        Log::SetConsoleEnabled(false);
        scene = &engine.CreateScene("bench");
        engine.AddSystem<Input>();
        engine.AddSystem<PhysicsWorld>();
        CatalogueReport report;
        RegisterPlayerTemplates(engine, LoadInputCatalogue(ShippedInputCataloguePath(), report).data);
        const ItemModels models = LoadItemModels(ShippedItemModelsPath(), report);
        SceneObject& floor = scene->CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        engine.Build([&] {
            scene->CreateObject("Inventory").AddComponent<InventoryController>().m_ItemDatabase =
                std::make_shared<ItemDatabase>();
            engine.Instantiate(kInputManagerTemplate);
            player = engine.Instantiate(kPlayerTemplate, {0, 0, 0});
            BuildFirstPersonView(*player, models);
        });
        hub = player->GetComponent<PlayerEventHandler>();
        manager = player->GetComponentInChildren<FPManager>(true);
        for (const char* name : {"Stone Axe", "Torch"}) {
            auto data = std::make_shared<ItemData>();
            data->m_Name = name;
            items.push_back(std::make_shared<SavableItem>(data, 1));
        }
        engine.StepFrames(30, kFrame);
    }

    // Asks for the other item and plays frames until its object is drawn; the frames played.
    int Swap(bool instantly) {
        const SavableItemPtr& next = items[++turn % items.size()];
        hub->ChangeEquippedItem.Try(next, instantly);
        int frames = 0;
        for (;;) {
            engine.Step(kFrame);
            ++frames;
            const FPObject* held = manager->EquippedObject();
            if (held && held->CorrespondingItem() == next) return frames;
        }
    }

    Engine engine;
    Scene* scene = nullptr;
    SceneObject* player = nullptr;
    PlayerEventHandler* hub = nullptr;
    FPManager* manager = nullptr;
    std::vector<SavableItemPtr> items;
    size_t turn = 0;
};

void BM_EquipInstant(benchmark::State& state) {
    EquipWorld w;
    int frames = 0;
    for (auto _ : state) frames += w.Swap(true);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void BM_EquipAndDraw(benchmark::State& state) {
    EquipWorld w;
    int frames = 0;
    for (auto _ : state) frames += w.Swap(false);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

void BM_IdleFrame(benchmark::State& state) {
    EquipWorld w;
    w.Swap(true);
    for (auto _ : state) w.engine.Step(kFrame);
}

BENCHMARK(BM_EquipInstant)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EquipAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
