/*
 * Carries the player's state between the live scene objects and the store by way of one
 * PlayerSaveData snapshot. Saving fills the struct from the inventory, the hotbar and the player's
 * vitals before anything is written; loading reads the whole struct first and then decides how
 * much of it to apply. Start loads and sets the timer that Update's periodic saves run on. A full
 * load or save needs both Inventory() and Player(), and does nothing when either is null.
 */
#include "game/persistence/PlayerSave.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "game/items/Hotbar.h"
#include "game/items/InventoryController.h"
#include "game/persistence/ItemListText.h"
#include "game/player/CCDrivenController.h"

namespace cw {

namespace {

// A piece that does not parse, or names no finite number, gives 0 for that axis.
float Axis(std::string_view piece) {
    const float value = ParseFloatOrZero(piece);
    return std::isfinite(value) ? value : 0.0f;
}

// Empty pieces are kept, so the result has at least one: "" gives one empty piece and "1,,3" gives
// three. The pieces are views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        pieces.push_back(
            text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) return pieces;
        from = comma + 1;
    }
}

}  // namespace

PlayerSaveData PlayerSave::ReadData() {
    const KeyValueStore& store = Prefs();
    PlayerSaveData data;
    data.ItemData = store.GetString(kItemKey);
    data.EquipData = store.GetString(kEquipKey);
    data.HotbarData = store.GetString(kHotbarKey);
    data.FPSItemIndex = store.GetInt(kHotbarIndexKey);
    data.Position = store.GetString(kPositionKey);
    data.Food = store.GetFloat(kFoodKey);
    data.Water = store.GetFloat(kWaterKey);
    data.Stamina = store.GetFloat(kStaminaKey);
    data.Health = store.GetFloat(kHealthKey);
    return data;
}

void PlayerSave::WriteData(const PlayerSaveData& data) {
    KeyValueStore& store = Prefs();
    store.SetString(kItemKey, data.ItemData);
    store.SetString(kEquipKey, data.EquipData);
    store.SetString(kHotbarKey, data.HotbarData);
    store.SetInt(kHotbarIndexKey, data.FPSItemIndex);
    store.SetString(kPositionKey, data.Position);
    store.SetFloat(kFoodKey, data.Food);
    store.SetFloat(kWaterKey, data.Water);
    store.SetFloat(kStaminaKey, data.Stamina);
    store.SetFloat(kHealthKey, data.Health);
}

std::string PlayerSave::PositionText(const Vector3& position) {
    return FormatFloat(position.x) + "," + FormatFloat(position.y) + "," + FormatFloat(position.z);
}

Hotbar* PlayerSave::GetHotbar() const {
    SceneObject* object = hotbar.Get();
    return object ? object->GetComponent<Hotbar>() : nullptr;
}

// The common gate of loading and saving: an inventory that is disabled or has no database counts
// as missing, and callers then leave the store and the scene alone.
InventoryController* PlayerSave::Inventory() const {
    InventoryController* inventory = InventoryController::Instance();
    return inventory && inventory->Enabled() && inventory->Database() ? inventory : nullptr;
}

void PlayerSave::SelectHotbarSlot(int index) {
    if (Hotbar* bar = GetHotbar()) bar->TrySelectSlot(index);
}

void PlayerSave::Start() {
    // Starting the timer at now puts the first automatic save a full interval away: started at 12
    // s with an interval of 5, Update saves in the first frame at or after 17 s.
    timeTemp = Time::Now();
    LoadPlayerData();
    if (PlayerEventHandler* player = Player())
        player->PlaceObject.AddListener(Attempt<>::Listener::Bind<&PlayerSave::On_ObjectPlaced>(this));
}

void PlayerSave::Update() {
    const float now = Time::Now();
    if (now < timeTemp + static_cast<float>(SaveInterval)) return;
    // A stack carried by the pointer is in no holder: the save waits for the drag to end, so
    // the stored texts never miss it (the previous save still has it).
    const InventoryController* inventory = Inventory();
    // timeTemp is left as it is, so the save stays due and is tried again on each Update until the
    // drag ends.
    if (inventory && inventory->IsDraggingItem()) return;
    timeTemp = now;
    SavePlayer();
}

void PlayerSave::SavePlayer() {
    const InventoryController* inventory = Inventory();
    PlayerEventHandler* player = Player();
    if (!inventory || !player) return;
    PlayerSaveData data;
    data.ItemData = GetItemDataText(*inventory);
    data.EquipData = GetEquipDataText(*inventory);
    data.HotbarData = GetHotbarDataText(*inventory);
    const Hotbar* bar = GetHotbar();
    // A negative index is stored as 0, as is a missing hotbar, so loading gets a slot number that
    // is not below zero.
    data.FPSItemIndex = bar ? std::max(bar->GetSelectedItemIndex(), 0) : 0;
    data.Position = PositionText(player->GetTransform().Position());
    // Health alone is scaled: 75 is stored as 0.75, and LoadPlayerData multiplies it back by 100.
    data.Health = player->Health.Get() / 100;
    data.Stamina = player->Stamina.Get();
    data.Food = player->Hunger.Get();
    data.Water = player->Thirst.Get();
    WriteData(data);
}

void PlayerSave::SaveHotbarData() {
    if (const InventoryController* inventory = Inventory())
        Prefs().SetString(kHotbarKey, GetHotbarDataText(*inventory));
}

void PlayerSave::On_ObjectPlaced() {
    // Placing a piece may have used hotbar items, and the materials it cost come out of the
    // inventory: the placement records are written at once, so the inventory text is too (a kill
    // before the next periodic save would otherwise give the materials back).
    SaveHotbarData();
    if (const InventoryController* inventory = Inventory())
        Prefs().SetString(kItemKey, GetItemDataText(*inventory));
}

void PlayerSave::SaveNow() {
    // Unlike Update, a save at quit or focus loss cannot wait for a drag to end, so the stack goes
    // back into a holder first and is part of the texts.
    if (InventoryController* inventory = Inventory()) inventory->PutBackDraggedItem();
    SavePlayer();
}

void PlayerSave::OnApplicationQuit() {
    SaveNow();
}

void PlayerSave::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveNow();
}

void PlayerSave::LoadItemsOnly(InventoryController& inventory, const PlayerSaveData& data) {
    // The entries are read just to test the text, before anything in the inventory is replaced;
    // SetItemsFromText takes the text itself. On failure m_LoadedSave stays false.
    std::vector<ItemListText::Entry> entries;
    if (!ItemListText::Read(data.ItemData, entries)) {
        // A save whose inventory text is garbage starts as a new game would, and says so.
        Log::Info(ItemListText::UnreadableText(InventoryController::kInventoryName));
        SelectHotbarSlot(0);
        return;
    }
    SetItemsFromText(inventory, data.ItemData, InventoryController::kInventoryName);
    SetItemsFromText(inventory, data.HotbarData, InventoryController::kHotbarName);
    SetEquipFromText(inventory, data.EquipData);
    m_LoadedSave = true;
    SelectHotbarSlot(data.FPSItemIndex);
}

void PlayerSave::LoadPlayerData() {
    InventoryController* inventory = Inventory();
    PlayerEventHandler* player = Player();
    if (!inventory || !player) return;
    const PlayerSaveData data = ReadData();
    const KeyValueStore& store = Prefs();
    // ReadData gives 0 both for a missing health and for a stored 0, so HasKey has to tell them
    // apart. This test must come before the next one, which would treat an items-only store as a
    // fresh start.
    if (!store.HasKey(kHealthKey) && store.HasKey(kItemKey)) return LoadItemsOnly(*inventory, data);
    if (data.Health == 0) return SelectHotbarSlot(0);

    const std::vector<std::string_view> pieces = SplitAtCommas(data.Position);
    // An empty or short text leaves the player where the level put it: "" splits into one piece,
    // "4,2" into two. Pieces after the third are ignored.
    if (pieces.size() >= 3) {
        const Vector3 at(Axis(pieces[0]), Axis(pieces[1]), Axis(pieces[2]));
        if (auto* body = GameObject().GetComponent<CCDrivenController>())
            body->Warp(at);
        else
            GetTransform().SetPosition(at);
    }
    player->Health.Set(data.Health * 100);
    player->Stamina.Set(data.Stamina);
    player->Hunger.Set(data.Food);
    player->Thirst.Set(data.Water);

    SetItemsFromText(*inventory, data.ItemData, InventoryController::kInventoryName);
    SetItemsFromText(*inventory, data.HotbarData, InventoryController::kHotbarName);
    SetEquipFromText(*inventory, data.EquipData);
    m_LoadedSave = true;
    // The slot is selected last, once the hotbar holds the stored items.
    SelectHotbarSlot(data.FPSItemIndex);
}

}  // namespace cw
