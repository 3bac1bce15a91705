#pragma once
// Keeps the player's state in the save store so that a game goes on where it stopped: the
// inventory, equipment and hotbar texts (ItemListText), the selected hotbar slot, the
// position and the four vitals. It loads once when it first becomes active, saves every
// SaveInterval seconds of game time, the hotbar after every successful placement, and
// everything when the window loses the focus, when the app goes to the background and when
// the game quits.
//
// Keys: "ITEM", "EQUIP", "HOTBAR" (texts), "FPSINDEX" (int), "POS" ("x,y,z"), "FOOD",
// "WATER", "STAMINA" (floats as the hub holds them) and "HEALTH" (health / 100, so 1 is
// full). A stored health of exactly 0 (no save, or saved while dead) makes a fresh start.
// A store holding the item texts without "HEALTH" was written before the vitals were saved:
// its items are loaded and the vitals and position keep their start values. The items of a
// new game are the app shell's (StartupItems), by the same rule.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayerBehaviour.h"

namespace cw {

class Hotbar;
class InventoryController;

/// One snapshot of what the player save keeps.
struct PlayerSaveData {
    std::string ItemData;
    std::string EquipData;
    std::string HotbarData;
    int32_t FPSItemIndex = 0;
    std::string Position;
    float Food = 0;
    float Water = 0;
    float Stamina = 0;
    float Health = 0;
};

class PlayerSave : public PlayerBehaviour {
public:
    static constexpr const char* kItemKey = "ITEM";
    static constexpr const char* kEquipKey = "EQUIP";
    static constexpr const char* kHotbarKey = "HOTBAR";
    static constexpr const char* kHotbarIndexKey = "FPSINDEX";
    static constexpr const char* kPositionKey = "POS";
    static constexpr const char* kFoodKey = "FOOD";
    static constexpr const char* kWaterKey = "WATER";
    static constexpr const char* kStaminaKey = "STAMINA";
    static constexpr const char* kHealthKey = "HEALTH";

    /// The nine keys as stored (missing keys read as "", 0 and 0.0).
    static PlayerSaveData ReadData();
    /// Writes the nine keys, in the order of the struct.
    static void WriteData(const PlayerSaveData& data);
    /// "x,y,z" in the save's number format.
    static std::string PositionText(const Vector3& position);

    /// Takes a snapshot and writes it (nothing while the inventory is missing or disabled,
    /// so a broken start never overwrites a good save).
    void SavePlayer();
    /// Writes "HOTBAR" alone.
    void SaveHotbarData();
    /// Reads the store and applies it (see the header comment for fresh starts).
    void LoadPlayerData();
    /// True once a stored game was applied (false for a fresh start).
    bool LoadedSave() const { return m_LoadedSave; }

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Configured.
    /// The object carrying the hotbar component.
    Handle<SceneObject> hotbar;
    /// Seconds of game time between automatic saves.
    int SaveInterval = 5;

    /// Game time of the last automatic save.
    float timeTemp = 0;

private:
    Hotbar* GetHotbar() const;
    InventoryController* Inventory() const;
    void SelectHotbarSlot(int index);
    void LoadItemsOnly(InventoryController& inventory, const PlayerSaveData& data);
    void On_ObjectPlaced();
    /// Writes everything now, with a dragged stack put back first (quit, focus lost).
    void SaveNow();

    bool m_LoadedSave = false;
};

}  // namespace cw
