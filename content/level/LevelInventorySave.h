#pragma once
// Keeps the player's items across runs until the full player save exists: at start it
// restores the inventory, hotbar and equipment texts from the store (keys "ITEM", "HOTBAR",
// "EQUIP"), or, when the store holds no readable inventory, hands out the start-up items;
// it writes the three texts every few seconds and when the game quits.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace cw {

class InventoryController;

class LevelInventorySave : public Component {
public:
    static constexpr const char* kItemKey = "ITEM";
    static constexpr const char* kHotbarKey = "HOTBAR";
    static constexpr const char* kEquipKey = "EQUIP";

    /// An item handed out at the first start: its name in the item database and the count.
    struct ItemToAdd {
        std::string m_Name;
        int m_Count = 1;
    };

    // Configured.
    std::vector<ItemToAdd> m_InventoryItems{{"Wood", 20}, {"Stone", 14}, {"Arrow", 12}, {"Jacket", 1}};
    std::vector<ItemToAdd> m_HotbarItems{{"Stone Axe", 1}, {"Torch", 1}, {"Cooked Meat", 5}};
    float m_SaveInterval = 5;  // seconds of game time

    /// True when the store holds an inventory text that reads.
    static bool HasSavedInventory();
    /// Writes the inventory, hotbar and equipment texts to the store.
    void Save() const;
    /// Puts the stored texts into the containers; false (nothing changed) without a readable inventory.
    bool Load();
    /// Adds the configured start-up items.
    void AddStartupItems();

    void Start() override;
    void OnApplicationQuit() override;

private:
    Routine C_SavePeriodically();

    Handle<InventoryController> m_Inventory;
};

}  // namespace cw
