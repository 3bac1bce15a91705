#include "content/level/LevelInventorySave.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/items/InventoryController.h"
#include "game/persistence/ItemListText.h"

namespace cw {

namespace {
constexpr const char* kSaveRoutine = "SavePeriodically";
}  // namespace

bool LevelInventorySave::HasSavedInventory() {
    const KeyValueStore& store = Prefs();
    if (!store.HasKey(kItemKey)) return false;
    std::vector<ItemListText::Entry> entries;
    return ItemListText::Read(store.GetString(kItemKey), entries);
}

void LevelInventorySave::Save() const {
    const InventoryController* inventory = m_Inventory.Get();
    if (!inventory || !inventory->Enabled()) return;  // a disabled inventory must not overwrite a good save
    KeyValueStore& store = Prefs();
    store.SetString(kItemKey, GetItemDataText(*inventory));
    store.SetString(kHotbarKey, GetHotbarDataText(*inventory));
    store.SetString(kEquipKey, GetEquipDataText(*inventory));
}

bool LevelInventorySave::Load() {
    InventoryController* inventory = m_Inventory.Get();
    if (!inventory) return false;
    if (!HasSavedInventory()) {
        // A save whose inventory text is garbage starts as a new game would, and says so.
        const std::string saved = Prefs().GetString(kItemKey);
        if (!saved.empty()) Log::Info(ItemListText::UnreadableText(InventoryController::kInventoryName));
        return false;
    }
    const KeyValueStore& store = Prefs();
    SetItemsFromText(*inventory, store.GetString(kItemKey), InventoryController::kInventoryName);
    SetItemsFromText(*inventory, store.GetString(kHotbarKey), InventoryController::kHotbarName);
    SetEquipFromText(*inventory, store.GetString(kEquipKey));
    return true;
}

void LevelInventorySave::Start() {
    m_Inventory = Handle<InventoryController>(GameObject().GetComponent<InventoryController>());
    if (!m_Inventory) m_Inventory = Handle<InventoryController>(InventoryController::Instance());
    if (!m_Inventory || !m_Inventory->Enabled()) return;
    Load();
    if (m_SaveInterval > 0) StartRoutine(C_SavePeriodically(), kSaveRoutine);
}

void LevelInventorySave::OnApplicationQuit() {
    // A stack carried by the pointer is in no holder: the texts would leave it out.
    if (InventoryController* inventory = m_Inventory.Get()) inventory->PutBackDraggedItem();
    Save();
}

Routine LevelInventorySave::C_SavePeriodically() {
    while (true) {
        co_await WaitForSeconds{m_SaveInterval};
        // Not while a drag carries a stack outside every holder: the save waits for the drag
        // to end, so the stored texts never miss it (the previous save still has it).
        co_await WaitUntil{[this] {
            const InventoryController* inventory = m_Inventory.Get();
            return !inventory || !inventory->IsDraggingItem();
        }};
        Save();
    }
}

}  // namespace cw
