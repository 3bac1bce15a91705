#pragma once
// A small level for the station tests: the scene registry and the inventory controller over
// a database of fuels, burnables and a repairable axe; the interface root with the
// "Inventory" and "Hotbar" containers; station objects made on demand.
//
// Kinds by id: 0 wood (fuel 1 s, stack 10), 1 ore (burns 3 s into ingot, stack 10),
// 2 ingot (stack 2), 3 ash ore (burns 1 s into a kind no database has), 4 pebble (burns,
// no result named), 5 stone (stack 10), 6 axe (Durability 100, recipe 3 stone + 2 wood,
// 20 s), 7 quick axe (recipe 1 stone, 0 s), 8 bare axe (Durability, not craftable).

#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/Slot.h"
#include "tests/game/items/ItemTestData.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

struct StationItems {
    static constexpr int kWood = 0, kOre = 1, kIngot = 2, kAshOre = 3, kPebble = 4, kStone = 5, kAxe = 6,
                         kQuickAxe = 7, kBareAxe = 8;

    static std::shared_ptr<ItemDatabase> Make() {
        auto fuel = [](float t) { return Prop("Fuel Time", IP::Type::Float, IP::Float(t, t)); };
        auto burn = [](float t) { return Prop("Burn Time", IP::Type::Float, IP::Float(t, t)); };
        auto result = [](std::string name) { return Prop("Burn Result", IP::Type::String, std::move(name)); };
        auto craftable = [](std::shared_ptr<ItemData> d, std::vector<RequiredItem> materials, int duration) {
            auto recipe = std::make_shared<Recipe>();
            recipe->m_Duration = duration;
            recipe->m_RequiredItems = std::move(materials);
            d->m_IsCraftable = true;
            d->m_Recipe = recipe;
            return d;
        };
        ItemCategory resources{
            "Resources",
            {Def("wood", 10, "", Props(fuel(1))), Def("ore", 10, "", Props(burn(3), result("ingot"))),
             Def("ingot", 2), Def("ash ore", 10, "", Props(burn(1), result("ash"))),
             Def("pebble", 10, "", Props(burn(1))), Def("stone", 10)}};
        ItemCategory tools{
            "Tools",
            {craftable(Def("axe", 1, "", Props(Durability(100))), {{"stone", 3}, {"wood", 2}}, 20),
             craftable(Def("quick axe", 1, "", Props(Durability(100))), {{"stone", 1}}, 0),
             Def("bare axe", 1, "", Props(Durability(50)))}};
        return std::make_shared<ItemDatabase>(std::vector<ItemCategory>{resources, tools});
    }
};

class StationScene : public EngineFixture {
protected:
    static constexpr const char* kSlotTemplate = "Station Test Slot";

    StationScene() {
        database = StationItems::Make();
        engine->RegisterTemplate(kSlotTemplate, [](SceneObject& root) { root.AddComponent<Slot>(); });
    }

    /// Builds the level; `extra` adds objects inside the same build (screens, stations).
    template <class Extra>
    void Build(Extra&& extra) {
        engine->Build([&] {
            SceneObject& playerObject = Make("Player");
            playerObject.SetTag("Player");
            player = &playerObject.AddComponent<PlayerEventHandler>();
            Make("World Camera", &playerObject.GetTransform());
            Make("GameController").AddComponent<GameController>().m_ItemDatabase = database;
            SceneObject& root = Make("GUI");
            guiRoot = &root;
            root.AddComponent<GUIController>();
            for (const char* name : {"Inventory", "Hotbar"}) MakeContainer(name, root);
            inventory = &Make("Inventory Controller").AddComponent<InventoryController>();
            inventory->m_ItemDatabase = database;
            extra();
        });
        Frames(1);
    }
    void Build() {
        Build([] {});
    }

    /// A container named `name` below `parent`, with slots from the test template.
    ItemContainer& MakeContainer(const char* name, SceneObject& parent) {
        SceneObject& panel = Make(name, &parent.GetTransform());
        SceneObject& slots = Make("Slots", &panel.GetTransform());
        auto& c = panel.AddComponent<ItemContainer>();
        c._Name = name;
        c.m_SlotTemplate = kSlotTemplate;
        c.m_SlotsParent = Handle<SceneObject>(&slots);
        return c;
    }

    ItemDataPtr Data(int kind) const {
        ItemDataPtr data;
        database->FindItemById(kind, data);
        return data;
    }
    SavableItemPtr NewItem(int kind, int count = 1) const {
        return std::make_shared<SavableItem>(Data(kind), count);
    }
    /// Puts a new stack into `holder`.
    SavableItemPtr Put(ItemHolder& holder, int kind, int count = 1) const {
        SavableItemPtr item = NewItem(kind, count);
        holder.SetItem(item);
        return item;
    }
    static int Count(const ItemHolderPtr& holder) {
        return holder->HasItem() ? holder->CurrentItem()->CurrentInStack() : 0;
    }
    static int KindOf(const ItemHolderPtr& holder) {
        return holder->HasItem() ? holder->CurrentItem()->Id() : -1;
    }
    /// Adds to the inventory container.
    void Give(int kind, int count) {
        int added = 0;
        inventory->AddItemToCollection(kind, count, "Inventory", added);
    }
    /// Runs frames of 0.1 s until `seconds` have passed (whole frames: a started 0.1 s step
    /// is done by the frame that ends it).
    void Wait(float seconds) { engine->StepSeconds(seconds, 0.1f); }
    /// Runs `n` frames of 0.1 s: one station step each.
    void Steps(int n) { Frames(n, 0.1f); }

    std::shared_ptr<ItemDatabase> database;
    PlayerEventHandler* player = nullptr;
    SceneObject* guiRoot = nullptr;
    InventoryController* inventory = nullptr;
};

}  // namespace cw::test
