/*
 * Keeps the hub's Defense equal to what the worn items add up to. Start takes the equipment
 * holders once and subscribes to the inventory; each later change sums those same holders again
 * from scratch, so no running total has to be kept in step.
 */
#include "game/player/vitals/PlayerStats.h"

#include "game/items/InventoryController.h"
#include "game/items/SavableItem.h"

namespace cw {

namespace {
constexpr std::string_view kDefenseProperty = "Defense";
}  // namespace

// An integer 10, a range now at 5 and an empty holder give 15.
int PlayerStats::SumDefense(const std::vector<ItemHolderPtr>& holders) {
    int sum = 0;
    for (const ItemHolderPtr& holder : holders) {
        if (!holder || !holder->HasItem()) continue;
        // Items without the property, or with it in another type, add nothing.
        const ItemProperty::Value* value = holder->CurrentItem()->GetPropertyValue(kDefenseProperty);
        if (!value) continue;
        if (value->PayloadType() == ItemProperty::Type::Int)
            sum += value->Int().Current();
        else if (value->PayloadType() == ItemProperty::Type::IntRange)
            sum += value->IntRange().Current();
    }
    return sum;
}

void PlayerStats::Start() {
    InventoryController* inventory = InventoryController::Instance();
    // Without an inventory nothing is subscribed and Defense is left untouched.
    if (!inventory) return;
    inventory->EquipmentChanged.AddListener(
        Message<ItemHolder>::Listener::Bind<&PlayerStats::On_EquipmentChanged>(this));
    m_Inventory = Handle<InventoryController>(inventory);
    m_EquipmentHolders = inventory->GetEquipmentHolders();
    // Equipment restored before this started is worn too.
    if (PlayerEventHandler* player = Player()) player->Defense.Set(SumDefense(m_EquipmentHolders));
}

void PlayerStats::OnDestroy() {
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->EquipmentChanged.RemoveListener(
            Message<ItemHolder>::Listener::Bind<&PlayerStats::On_EquipmentChanged>(this));
    m_Inventory.Reset();
}

void PlayerStats::On_EquipmentChanged(const ItemHolder&) {
    if (PlayerEventHandler* player = Player()) player->Defense.Set(SumDefense(m_EquipmentHolders));
}

}  // namespace cw
