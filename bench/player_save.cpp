// The player save as the game pays for it: one save of a full inventory (24 slots, the
// hotbar and the equipment, every item worn so that its durability is written) followed by
// the store's commit, beside the bare peer that writes the same nine values and commits
// them. The ratio save/bare is a counter (goal: at most 1.5), and so is the worst frame of the
// save, which runs on the frame's critical path (goal: under 1 ms), beside the worst of the
// bare commit and of a spin that only waits (what the shared machine adds by itself). Each
// round changes one item's wear, so that every commit has a changed text to write.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/GUIController.h"
#include "game/items/Hotbar.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/Slot.h"
#include "game/persistence/ItemListText.h"
#include "game/persistence/PlayerSave.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace IP = cw::ItemProperty;

std::shared_ptr<cw::ItemDatabase> Database() {
    cw::ItemCategory tools{"Tools", {}};
    for (const char* name : {"Axe", "Pickaxe", "Spear", "Bow"}) {
        auto d = std::make_shared<cw::ItemData>();
        d->m_Name = name;
        d->m_PropertyValues.push_back(
            std::make_unique<IP::Value>("Durability", IP::Type::Float, IP::Float(100, 100)));
        tools.m_Items.push_back(d);
    }
    std::vector<cw::ItemCategory> categories;
    categories.push_back(std::move(tools));
    return std::make_shared<cw::ItemDatabase>(std::move(categories));
}

class SaveScene {
public:
    SaveScene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_dir = pattern;
        cw::SetPrefs(cw::KeyValueStore::Open((m_dir / "prefs.db").string()));
        engine = std::make_unique<cw::Engine>();
        cw::Scene& scene = engine->CreateScene("bench");
        engine->AddSystem<cw::PhysicsWorld>();
        engine->AddSystem<cw::EventSystem>();
        const auto database = Database();
        engine->RegisterTemplate("Slot", [](cw::SceneObject& root) { root.AddComponent<cw::Slot>(); });
        engine->Build([&] {
            cw::SceneObject& playerObject = scene.CreateObject("Player");
            player = &playerObject.AddComponent<cw::PlayerEventHandler>();
            scene.CreateObject("GameController").AddComponent<cw::GameController>().m_ItemDatabase = database;
            cw::SceneObject& root = scene.CreateObject("GUI");
            root.AddComponent<cw::GUIController>();
            std::vector<std::string> equipment{"Head", "Torso", "Legs", "Feet"};
            std::vector<std::string> names{"Inventory", "Hotbar"};
            names.insert(names.end(), equipment.begin(), equipment.end());
            cw::SceneObject* hotbarPanel = nullptr;
            for (const auto& name : names) {
                cw::SceneObject& panel = scene.CreateObject(name, &root.GetTransform());
                cw::SceneObject& slots = scene.CreateObject("Slots", &panel.GetTransform());
                auto& c = panel.AddComponent<cw::ItemContainer>();
                c._Name = name;
                c.m_SlotTemplate = "Slot";
                c.m_SlotsParent = cw::Handle<cw::SceneObject>(&slots);
                if (name == "Hotbar") {
                    hotbarPanel = &panel;
                    panel.AddComponent<cw::Hotbar>().m_HotbarContainer = cw::Handle<cw::ItemContainer>(&c);
                }
            }
            auto& controller =
                scene.CreateObject("Inventory Controller").AddComponent<cw::InventoryController>();
            controller.m_ItemDatabase = database;
            controller.m_EquipmentList = equipment;
            inventory = &controller;
            save = &playerObject.AddComponent<cw::PlayerSave>();
            save->hotbar = cw::Handle<cw::SceneObject>(hotbarPanel);
            save->SaveInterval = 1000000;  // only the benchmark saves
        });
        engine->StepFrames(2, 1.0f / 60);
        int i = 0;
        for (const auto* holders : {&inventory->GetInventoryHolders(), &inventory->GetHotbarHolders(),
                                    &inventory->GetEquipmentHolders()})
            for (const auto& holder : *holders) {
                int32_t added = 0;
                cw::ItemDataPtr data;
                inventory->Database()->FindItemById(i++ % 4, data);
                holder->TryAddItem(data, 1, added);
                holder->CurrentItem()
                    ->GetPropertyValue("Durability")
                    ->SetValue(IP::Type::Float, IP::Float(87.5f, 100));
            }
        worn = inventory->GetInventoryHolders().front()->CurrentItem();
    }
    ~SaveScene() {
        engine.reset();
        cw::SetPrefs(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    /// Changes the first item's wear, so the next save writes a changed text.
    void Wear(int round) {
        worn->GetPropertyValue("Durability")
            ->SetValue(IP::Type::Float, IP::Float(round % 2 ? 50.25f : 87.5f, 100));
    }

    std::unique_ptr<cw::Engine> engine;
    cw::PlayerEventHandler* player = nullptr;
    cw::InventoryController* inventory = nullptr;
    cw::PlayerSave* save = nullptr;
    cw::SavableItemPtr worn;

private:
    std::filesystem::path m_dir;
};

// Time of one call, in microseconds.
template <class Work>
double Micros(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The value below which `share` of the times lie (they are sorted in place).
double Quantile(std::vector<double>& times, double share) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, static_cast<size_t>(share * static_cast<double>(times.size())))];
}

// Each round runs three things one after the other, so that all see the same machine: the
// save with its commit, the bare write of the same bytes with its commit, and a spin of the
// bare commit's typical length, which does nothing but wait for the clock. The spin's worst
// round is what the machine alone adds (another process taking the core, a timer tick): a
// worst save near it is the machine's, not the save's.
void BM_PlayerSaveBesideBareCommit(benchmark::State& state) {
    cw::Log::SetConsoleEnabled(false);
    SaveScene scene;
    cw::PlayerSaveData even, odd;
    scene.Wear(0);
    scene.save->SavePlayer();
    even = cw::PlayerSave::ReadData();
    scene.Wear(1);
    scene.save->SavePlayer();
    odd = cw::PlayerSave::ReadData();
    cw::Prefs().Commit();  // the store's backup before its first write is made here
    std::vector<double> saves, bares, spins;
    int round = 0;
    double spinUs = 40;
    for (auto _ : state) {
        scene.Wear(++round);
        saves.push_back(Micros([&] {
            scene.save->SavePlayer();
            cw::Prefs().Commit();
        }));
        bares.push_back(Micros([&] {
            cw::PlayerSave::WriteData(round % 2 ? odd : even);
            cw::Prefs().Commit();
        }));
        spins.push_back(Micros([&] {
            const auto start = Clock::now();
            while (std::chrono::duration<double, std::micro>(Clock::now() - start).count() < spinUs) {
            }
        }));
        if (round == 100) spinUs = std::max(1.0, Quantile(bares, 0.5));
    }
    auto mean = [](const std::vector<double>& times) {
        double total = 0;
        for (const double t : times) total += t;
        return times.empty() ? 0 : total / static_cast<double>(times.size());
    };
    const double saved = mean(saves), bare = mean(bares);
    auto overOneMs = [](const std::vector<double>& times) {
        double count = 0;
        for (const double t : times) count += t > 1000;
        return count;
    };
    state.counters["save_us"] = saved;
    state.counters["bare_commit_us"] = bare;
    state.counters["ratio"] = bare > 0 ? saved / bare : 0;
    state.counters["save_p999_us"] = Quantile(saves, 0.999);
    state.counters["worst_save_us"] = Quantile(saves, 1);
    state.counters["worst_bare_us"] = Quantile(bares, 1);
    state.counters["worst_spin_us"] = Quantile(spins, 1);
    state.counters["saves_over_1ms"] = overOneMs(saves);
    state.counters["bares_over_1ms"] = overOneMs(bares);
    state.counters["spins_over_1ms"] = overOneMs(spins);
    state.counters["text_bytes"] =
        static_cast<double>(even.ItemData.size() + even.HotbarData.size() + even.EquipData.size());
}
BENCHMARK(BM_PlayerSaveBesideBareCommit)->Unit(benchmark::kMicrosecond);

// The save's own work without the commit (the texts and nine buffered writes).
void BM_PlayerSaveWritesOnly(benchmark::State& state) {
    cw::Log::SetConsoleEnabled(false);
    SaveScene scene;
    int round = 0;
    for (auto _ : state) {
        scene.Wear(++round);
        scene.save->SavePlayer();
    }
}
BENCHMARK(BM_PlayerSaveWritesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
