#pragma once
// Keeps the player's items across runs until the full player save exists: at start it
// restores the inventory, hotbar and equipment texts from the store (keys "ITEM", "HOTBAR",
// "EQUIP") when the store holds a readable inventory (a fresh start gets the start items
// from StartupItems instead); it writes the three texts every few seconds and when the game quits.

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

    // Configured.
    float m_SaveInterval = 5;  // seconds of game time

    /// True when the store holds an inventory text that reads.
    static bool HasSavedInventory();
    /// Writes the inventory, hotbar and equipment texts to the store.
    void Save() const;
    /// Puts the stored texts into the containers; false (nothing changed) without a readable inventory.
    bool Load();

    void Start() override;
    void OnApplicationQuit() override;

private:
    Routine C_SavePeriodically();

    Handle<InventoryController> m_Inventory;
};

}  // namespace cw
