#pragma once
// A real scene for inventory tests: a physics world and an event system; a player with its
// hub, a capsule body and a "World Camera" child; the scene registry; the interface root
// with the containers "Inventory", "Hotbar" and the equipment containers, all made of
// slots from a registered slot template; and the inventory controller. Every item with a
// world object gets a template of that name: a small box with a rigid body, decorated
// further by the test when it needs more (a pickup, say).
//
// Header-only on purpose: each test program links only the libraries it uses.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/Slot.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

/// The item kinds of the inventory scene, by id.
struct InventoryItems {
    static constexpr int kWood = 0;      // stack 32
    static constexpr int kArrow = 1;     // stack 24, "Damage" 30
    static constexpr int kStoneAxe = 2;  // stack 1, "Durability" 100
    static constexpr int kStone = 3;     // stack 32
    static constexpr int kHat = 4;       // stack 1, "Defense" 2, "Durability" 100
    static constexpr int kBoots = 5;     // stack 1, "Defense" 3, "Durability" 100
    static constexpr int kCampfire = 6;  // stack 1, buildable
    static constexpr int kTorch = 7;     // stack 1, "Durability" 100
    static constexpr int kPebble = 8;    // stack 10, no world object
    static constexpr int kCount = 9;

    /// The database of the kinds above (each with a world object "<name> Pickup" except the pebble).
    static std::shared_ptr<ItemDatabase> MakeDatabase() {
        namespace IP = ItemProperty;
        auto item = [](std::string name, int stack, std::vector<std::unique_ptr<IP::Value>> props = {},
                       bool buildable = false, bool world = true) {
            auto d = std::make_shared<ItemData>();
            d->m_Name = name;
            d->m_DisplayName = name;
            d->m_StackSize = stack;
            if (world) d->m_WorldObject = name + " Pickup";
            d->m_IsBuildable = buildable;
            for (auto& p : props) d->m_PropertyValues.push_back(std::move(p));
            return d;
        };
        auto props = [](auto... values) {
            std::vector<std::unique_ptr<IP::Value>> list;
            (list.push_back(std::move(values)), ...);
            return list;
        };
        auto durability = [] {
            return std::make_unique<IP::Value>("Durability", IP::Type::Float, IP::Float(100, 100));
        };
        auto defense = [](int d) {
            return std::make_unique<IP::Value>("Defense", IP::Type::Int, IP::Int(d, d));
        };

        ItemCategory resources{"Resources", {}};
        resources.m_Items.push_back(item("Wood", 32));
        resources.m_Items.push_back(item(
            "Arrow", 24, props(std::make_unique<IP::Value>("Damage", IP::Type::Float, IP::Float(30, 30)))));
        resources.m_Items.push_back(item("Stone Axe", 1, props(durability())));
        resources.m_Items.push_back(item("Stone", 32));
        ItemCategory clothing{"Clothing", {}};
        clothing.m_Items.push_back(item("Hat", 1, props(defense(2), durability())));
        clothing.m_Items.push_back(item("Boots", 1, props(defense(3), durability())));
        ItemCategory placeables{"Placeables", {}};
        placeables.m_Items.push_back(item("Campfire", 1, {}, true));
        placeables.m_Items.push_back(item("Torch", 1, props(durability())));
        placeables.m_Items.push_back(item("Pebble", 10, {}, false, false));
        std::vector<ItemCategory> categories;
        categories.push_back(std::move(resources));
        categories.push_back(std::move(clothing));
        categories.push_back(std::move(placeables));
        return std::make_shared<ItemDatabase>(std::move(categories));
    }
};

class InventoryScene : public EngineFixture {
protected:
    using Decorate = std::function<void(SceneObject& root, const ItemData& item)>;
    static constexpr const char* kSlotTemplate = "Test Slot";

    InventoryScene() {
        physics = &engine->AddSystem<PhysicsWorld>();
        events = &engine->AddSystem<EventSystem>();
    }

    /// Builds the scene. `equipment` names the equipment containers made and configured;
    /// `missing` names configured equipment containers that are not made.
    void BuildScene(std::vector<std::string> equipment = {"Head", "Torso", "Legs", "Feet"},
                    std::vector<std::string> missing = {}, const Decorate& decorate = {},
                    bool withDatabase = true) {
        database = InventoryItems::MakeDatabase();
        engine->RegisterTemplate(kSlotTemplate, [](SceneObject& root) { root.AddComponent<Slot>(); });
        for (const auto& category : database->Categories())
            for (const auto& item : category.Items()) {
                if (item->WorldObject().empty()) continue;
                std::shared_ptr<const ItemData> data = item;
                engine->RegisterTemplate(item->WorldObject(), [data, decorate](SceneObject& root) {
                    root.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
                    root.AddComponent<Rigidbody>();
                    if (decorate) decorate(root, *data);
                });
            }

        engine->Build([&] {
            SceneObject& playerObject = Make("Player");
            playerObject.SetTag("Player");
            player = &playerObject.AddComponent<PlayerEventHandler>();
            playerObject.AddComponent<CapsuleCollider>();
            SceneObject& eye = Make("World Camera", &playerObject.GetTransform());
            eye.GetTransform().SetLocalPosition({0, 1.6f, 0});
            camera = &eye.AddComponent<Camera>();

            SceneObject& registry = Make("GameController");
            registry.AddComponent<GameController>().m_ItemDatabase = database;

            SceneObject& root = Make("GUI");
            gui = &root.AddComponent<GUIController>();
            auto container = [&](const std::string& name) {
                SceneObject& panel = Make(name.c_str(), &root.GetTransform());
                SceneObject& slots = Make("Slots", &panel.GetTransform());
                auto& c = panel.AddComponent<ItemContainer>();
                c._Name = name;
                c.m_SlotTemplate = kSlotTemplate;
                c.m_SlotsParent = Handle<SceneObject>(&slots);
            };
            container("Inventory");
            container("Hotbar");
            for (const auto& name : equipment) container(name);

            SceneObject& owner = Make("Inventory Controller");
            auto& controller = owner.AddComponent<InventoryController>();
            if (withDatabase) controller.m_ItemDatabase = database;
            controller.m_InventorySize = inventorySize;
            controller.m_HotbarSize = hotbarSize;
            controller.m_EquipmentList = equipment;
            for (const auto& name : missing) controller.m_EquipmentList.push_back(name);
            inventory = &controller;
        });
    }

    ItemContainer* Container(const char* name) const { return inventory->FindCollection(name); }
    /// The holder of slot `i` of the named container.
    ItemHolder& HolderOf(const char* name, size_t i) const {
        return *Container(name)->Slots().at(i)->ItemHolder();
    }
    ItemDataPtr Data(int id) const {
        ItemDataPtr data;
        database->FindItemById(id, data);
        return data;
    }
    /// A new item of kind `id`, `count` strong, with the kind's default values.
    SavableItemPtr NewItem(int id, int count = 1) const {
        return std::make_shared<SavableItem>(Data(id), count);
    }
    /// Runs frames until game time has passed `seconds` since now.
    void Wait(float seconds) { engine->StepSeconds(seconds, kFrame); }
    /// Lets the player's health change go through (as the vitals would).
    void GiveVitals() {
        static auto apply = [](HealthEventData& data) { return data.Delta != 0; };
        player->ChangeHealth.SetTryer(Attempt<HealthEventData>::GenericTryerDelegate::Bind(apply));
    }

    // Set before BuildScene.
    int inventorySize = 24;
    int hotbarSize = 6;

    PhysicsWorld* physics = nullptr;
    EventSystem* events = nullptr;
    std::shared_ptr<ItemDatabase> database;
    PlayerEventHandler* player = nullptr;
    Camera* camera = nullptr;
    GUIController* gui = nullptr;
    InventoryController* inventory = nullptr;
};

}  // namespace cw::test
