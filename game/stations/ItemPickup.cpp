/*
 * Builds the configured stack on waking, which needs an inventory with a database that knows the
 * item's name; otherwise the stack is left as it was.
 */
#include "game/stations/ItemPickup.h"

#include <memory>

#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"

namespace cw {

void ItemPickup::Awake() {
    if (m_DefaultItem.empty()) return;
    InventoryController* inventory = InventoryController::Instance();
    const ItemDatabase* database = inventory ? inventory->Database() : nullptr;
    ItemDataPtr data;
    if (database && database->FindItemByName(m_DefaultItem, data))
        m_ItemToAdd = std::make_shared<SavableItem>(data, m_DefaultAmount);
}

}  // namespace cw
