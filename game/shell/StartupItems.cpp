/*
 * Hands out the configured starting items, asking the fresh-start check at most once per component
 * and granting only when it says yes.
 */
#include "game/shell/StartupItems.h"

#include "game/items/InventoryController.h"
#include "game/shell/SaveReset.h"

namespace cw {

void StartupItems::Start() {
    if (m_Done) return;
    // Set before the check, so a later Start neither asks again nor grants a second time.
    m_Done = true;
    const bool fresh = m_IsFreshStart ? m_IsFreshStart() : SaveReset::IsFreshStart();
    if (fresh) m_Granted = AddItems();
}

bool StartupItems::AddItems() {
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory) return false;
    int32_t added = 0;
    for (const ItemToAdd& item : m_InventoryItems)
        inventory->AddItemToCollection(item.m_Name, item.m_Count, InventoryController::kInventoryName, added);
    for (const ItemToAdd& item : m_HotbarItems)
        inventory->AddItemToCollection(item.m_Name, item.m_Count, InventoryController::kHotbarName, added);
    return true;
}

}  // namespace cw
