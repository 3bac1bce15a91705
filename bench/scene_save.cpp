// The scene save with a large base: 10,000 placed pieces, 200 of them furnaces holding fuel,
// input and results. Measured: rewriting the placement records (the four texts, after every
// placement or destruction), the same with the frame's commit to a store file, and a level
// load that recreates every piece and hands the furnaces their contents. Goals: placement
// save <= 10 ms, load <= 300 ms (docs/persistence.md).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/stations/LevelPieces.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/Slot.h"
#include "game/persistence/SceneSave.h"
#include "game/stations/SmeltingStation.h"

namespace {

using namespace cw;

// Must be at least kStations, and a multiple of it: PlaceBase takes i modulo kPieces / kStations,
// so 10000 / 200 = 50 gives exactly 200 furnaces, while a quotient of 0 would divide by zero.
constexpr int kPieces = 10000;
constexpr int kStations = 200;

// Builds the three items that PlaceBase looks up by name, so the names here and there must agree.
// Only Wood gets a "Fuel Time" property.
std::shared_ptr<ItemDatabase> Items() {
    namespace IP = ItemProperty;
    auto item = [](const char* name, int stack, const char* property, float seconds) {
        auto d = std::make_shared<ItemData>();
        d->m_Name = d->m_DisplayName = name;
        d->m_StackSize = stack;
        // A null property leaves the list empty and the seconds argument unused, as for Stone and
        // Ingot.
        if (property)
            d->m_PropertyValues.push_back(
                std::make_unique<IP::Value>(property, IP::Type::Float, IP::Float(seconds, seconds)));
        return d;
    };
    ItemCategory resources{
        "Resources",
        {item("Wood", 30, "Fuel Time", 10), item("Stone", 30, nullptr, 0), item("Ingot", 30, nullptr, 0)}};
    return std::make_shared<ItemDatabase>(std::vector<ItemCategory>{resources});
}

/// A level with the inventory, the buildings root and the scene save; no pieces yet.
struct Level {
    // Owns the scene that save and buildings point into; both raw pointers are dead once the
    // engine is destroyed.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    SceneSave* save = nullptr;
    SceneObject* buildings = nullptr;

    // Registers the templates, builds the scene and steps one frame, so PlaceBase and the loads
    // start from a level that has already run. The names handed to LevelPieces repeat those of the
    // registered templates.
    explicit Level(const std::shared_ptr<ItemDatabase>& items) {
        Scene& scene = engine->CreateScene("bench");
        engine->RegisterTemplate("Slot", [](SceneObject& root) { root.AddComponent<Slot>(); });
        engine->RegisterTemplate("Foundation", [](SceneObject& root) {
            root.AddComponent<LevelPiece>().m_PieceName = "Foundation";
        });
        engine->RegisterTemplate("Furnace", [](SceneObject& root) {
            root.AddComponent<LevelPiece>().m_PieceName = "Furnace";
            root.AddComponent<SmeltingStation>();
        });
        engine->Build([&] {
            SceneObject& gui = scene.CreateObject("GUI");
            gui.AddComponent<GUIController>();
            for (const char* name : {"Inventory", "Hotbar"}) {
                SceneObject& panel = scene.CreateObject(name, &gui.GetTransform());
                auto& c = panel.AddComponent<ItemContainer>();
                c._Name = name;
                c.m_SlotTemplate = "Slot";
                c.m_SlotsParent = Handle<SceneObject>(&scene.CreateObject("Slots", &panel.GetTransform()));
            }
            scene.CreateObject("Inventory Controller").AddComponent<InventoryController>().m_ItemDatabase =
                items;
            buildings = &scene.CreateObject(kBuildingsName);
            save = &scene.CreateObject("Scene Save").AddComponent<SceneSave>();
            save->buildings = Handle<SceneObject>(buildings);
            save->pieces = std::make_shared<LevelPieces>(*engine, *buildings,
                                                         std::vector<std::string>{"Foundation", "Furnace"});
            // Set before the first frame below, so that the load happens where BM_LevelLoad calls
            // it, inside the timed part.
            save->m_LoadOnStart = false;
        });
        engine->StepFrames(1, 1.0f / 60);
    }
    /// Places the base: every 50th piece a furnace with fuel, stone that does not burn and results.
    void PlaceBase(const std::shared_ptr<ItemDatabase>& items) {
        ItemDataPtr wood, stone, ingot;
        items->FindItemByName("Wood", wood);
        items->FindItemByName("Stone", stone);
        items->FindItemByName("Ingot", ingot);
        for (int i = 0; i < kPieces; ++i) {
            // True for i = 0, 50, 100 up to 9950.
            const bool station = i % (kPieces / kStations) == 0;
            // A grid of 100 by 100 pieces, 3 apart. The row is an integer division made before the
            // cast: i = 250 gives x = 50 * 3 = 150 and z = 2 * 3 = 6.
            const Vector3 at{static_cast<float>(i % 100) * 3.0f, 0.5f, static_cast<float>(i / 100) * 3.0f};
            SceneObject* piece = save->pieces->Place(station ? "Furnace" : "Foundation", at,
                                                     Quaternion::Euler(0, static_cast<float>(i % 360), 0));
            // Only the Furnace template adds a SmeltingStation, so a foundation must not reach the
            // lines below.
            if (!station) continue;
            auto* furnace = piece->GetComponent<SmeltingStation>();
            // The slots are filled straight after Place, with no frame in between, so they have to
            // exist by the time it returns. The amounts 12, 5 and 3 stay below the stack size of
            // 30.
            furnace->FuelSlot()->SetItem(std::make_shared<SavableItem>(wood, 12));
            furnace->InputSlot()->SetItem(std::make_shared<SavableItem>(stone, 5));
            furnace->LootSlots()[0]->SetItem(std::make_shared<SavableItem>(ingot, 3));
        }
        save->SaveObjectPlacing();  // ids and every station's records
        engine->StepFrames(1, 1.0f / 60);
    }
};

// Times the save alone: building the base and its first save are done before the loop. Nothing
// moves between iterations, so each one saves the same base again.
void BM_PlacementSave(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    SetPrefs(nullptr);
    const auto items = Items();
    Level level(items);
    level.PlaceBase(items);
    for (auto _ : state) level.save->SaveObjectPlacing();
    state.counters["pieces"] = kPieces;
    state.counters["stations"] = kStations;
}
BENCHMARK(BM_PlacementSave)->Unit(benchmark::kMillisecond);

void BM_PlacementSaveAndCommit(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // mkdtemp replaces the six X characters in place, so afterwards this string is the path of the
    // new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "cw-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Installed before the level exists, so that the base is written to this store too.
    SetPrefs(KeyValueStore::Open(pattern + "/prefs.db"));
    const auto items = Items();
    Level level(items);
    level.PlaceBase(items);
    // Commits the whole base up front; otherwise the first timed commit would carry it as well.
    Prefs().Commit();
    int i = 0;
    for (auto _ : state) {
        // A piece moved a little, so the texts differ and the commit writes them.
        level.buildings->GetTransform().GetChild(1)->SetPosition({static_cast<float>(++i % 7), 0, 0});
        level.save->SaveObjectPlacing();
        Prefs().Commit();
    }
    // Lets go of the store before its folder is deleted.
    SetPrefs(nullptr);
    std::error_code ec;
    // With an error code passed in, a failed removal is reported there instead of thrown, and is
    // ignored.
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_PlacementSaveAndCommit)->Unit(benchmark::kMillisecond);

// Saves one base, then loads it into a fresh level in each iteration. The levels share only the
// items and the process-wide prefs, so the prefs must not be replaced between the save and the
// loads.
void BM_LevelLoad(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    SetPrefs(nullptr);
    const auto items = Items();
    {
        Level level(items);
        level.PlaceBase(items);
        level.engine->RunQuit();
    }
    size_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // On the heap so that reset() below can destroy the level while timing is paused; a plain
        // local would be torn down at the end of the loop body, after timing resumes.
        auto level = std::make_unique<Level>(items);
        state.ResumeTiming();
        level->save->LoadObjectPlacing();
        level->engine->StepFrames(1, 1.0f / 60);  // the contents reach their holders
        state.PauseTiming();
        // Read before the reset, which leaves buildings dangling. The last iteration's count is
        // reported, and shows whether all 10000 pieces came back.
        loaded = level->buildings->GetTransform().ChildCount();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(loaded);
}
// A fixed count, because the library would otherwise choose one from the timed part, while each
// iteration also pays for the paused building and teardown.
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
