// Opening the crafting menu: the first time the crafting panel shows, its list makes one
// recipe slot per craftable item and filters them by the selected tab. Measured in the
// level (the shipped catalogue, and the same with 1,000 more craftable items), as the
// frame in which the panel opens minus a plain frame of the same level. Goals: 2 ms with
// the catalogue, 20 ms with the 1,000 extra recipes.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/crafting/CraftingScreen.h"
#include "content/items/ItemCatalogue.h"
#include "content/ui/InventoryScreen.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/crafting/CraftingList.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"

namespace {

using namespace cw;

constexpr float kFrame = 1.0f / 60;

std::shared_ptr<ItemDatabase> Catalogue(int extraRecipes) {
    CatalogueReport report;
    std::shared_ptr<ItemDatabase> items = LoadItemCatalogue(ShippedItemCataloguePath(), report);
    if (!items || extraRecipes == 0) return items;
    std::vector<ItemCategory> categories = items->Categories();
    for (int c = 0; c < 10; ++c) {
        ItemCategory& category = categories.emplace_back();
        category.m_Name = "Synthetic " + std::to_string(c);
        for (int i = 0; i < extraRecipes / 10; ++i) {
            auto item = std::make_shared<ItemData>();
            item->m_Name = "Synthetic Item " + std::to_string(c) + "." + std::to_string(i);
            item->m_DisplayName = item->m_Name;
            item->m_Descriptions = {"Made for measuring."};
            item->m_IsCraftable = true;
            auto recipe = std::make_shared<Recipe>();
            recipe->m_Duration = 3;
            recipe->m_RequiredItems = {{"Wood", 2}, {"Stone", 1}, {"Rope", 1}};
            item->m_Recipe = std::move(recipe);
            category.m_Items.push_back(std::move(item));
        }
    }
    items->SetCategories(std::move(categories));
    return items;
}

// The level with the inventory open, ready to open crafting panels.
struct OpenInventoryLevel {
    Engine engine;
    std::unique_ptr<InstalledGame> game;
    SceneObject* root = nullptr;
    SceneObject* inventoryWindow = nullptr;
    ItemContainer* inventory = nullptr;

    explicit OpenInventoryLevel(int extraRecipes) {
        Log::SetConsoleEnabled(false);
        SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath));
        GameSetup setup;
        setup.items = Catalogue(extraRecipes);
        game = InstallGame(engine, setup);
        engine.LoadSceneNow(kGameSceneName);
        engine.StepFrames(40, kFrame);
        InventoryController::Instance()->SetState.Try(ET::InventoryState::Normal);
        engine.Step(kFrame);
        root = engine.Find("GUI");
        inventoryWindow = root->FindDescendant(kInventoryWindowName);
        inventory = InventoryController::Instance()->FindCollection(InventoryController::kInventoryName);
    }
    ~OpenInventoryLevel() {
        game.reset();
        SetPrefs(nullptr);
    }
};

void OpenCraftingMenu(benchmark::State& state) {
    OpenInventoryLevel level(static_cast<int>(state.range(0)));
    size_t slots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject* panel = nullptr;
        level.engine.Build(
            [&] { panel = &BuildCraftingPanel(*level.root, *level.inventoryWindow, level.inventory); });
        state.ResumeTiming();
        panel->SetActive(true);
        level.engine.Step(kFrame);  // the list starts: slots made and filtered
        state.PauseTiming();
        slots = 0;
        for (const ObjectHolder& group : panel->GetComponent<CraftingList>()->RecipesByCategory())
            slots += group.ObjectList().size();
        level.engine.Destroy(panel);
        level.engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["recipes"] = static_cast<double>(slots);
}

void PlainFrame(benchmark::State& state) {
    OpenInventoryLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.engine.Step(kFrame);
}

}  // namespace

BENCHMARK(OpenCraftingMenu)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
