/*
 * Works on the item passed in and looks at the player's equipped item just to choose how a used-up
 * one is removed.
 */
#include "game/equipment/ItemWear.h"

#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPObject.h"
#include "game/items/InventoryController.h"

namespace cw {

bool WearItem(PlayerEventHandler* player, const SavableItemPtr& item) {
    ItemProperty::Value* durability = item ? item->GetPropertyValue(FPObject::kDurabilityProperty) : nullptr;
    if (!durability || durability->PayloadType() != ItemProperty::Type::Float) return true;
    ItemProperty::Float value = durability->Float();
    value.SetCurrent(value.Current() - 1);
    // The value is a local copy, so the loss counts only once it is written back.
    durability->SetValue(ItemProperty::Type::Float, value);
    // Going from 2 to 1 the item lasts; from 1 to 0 it is removed.
    if (value.Current() > 0) return true;
    if (player && player->EquippedItem.Get() == item)
        player->DestroyEquippedItem.Try();
    else if (InventoryController* inventory = InventoryController::Instance())
        inventory->TryRemoveItem(item);
    return false;
}

}  // namespace cw
