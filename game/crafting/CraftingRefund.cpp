/*
 * Works down one remaining count: each place takes what it can, and the rest passes to the next
 * until nothing is left or dropping fails.
 */
#include "game/crafting/CraftingRefund.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "game/items/CollectionUtils.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/SavableItem.h"

namespace cw {

void GiveBack(const ItemDataPtr& item, int32_t amount, ItemContainer* inventory) {
    if (!item || amount <= 0) return;
    int32_t remaining = amount;
    // Does nothing for a null container or once the count has reached zero, so the calls below
    // need no checks of their own.
    auto offer = [&](ItemContainer* container) {
        if (!container || remaining <= 0) return;
        int32_t added = 0;
        CollectionUtils::AddItem(item, remaining, container->Slots(), added);
        remaining -= added;
    };
    offer(inventory);
    InventoryController* controller = InventoryController::Instance();
    if (controller) offer(controller->FindCollection(InventoryController::kHotbarName));
    while (remaining > 0 && controller) {
        // At least 1 per drop, so a stack size of 0 still lets the loop advance; 25 units with a
        // stack size of 10 drop as 10, 10 and 5.
        const int32_t stack = std::min(remaining, std::max(item->StackSize(), 1));
        if (!controller->Try_DropItem(std::make_shared<SavableItem>(item, stack), nullptr)) break;
        remaining -= stack;
    }
    if (remaining <= 0) return;
    Log::Warning(FormatText(kRefundLostWarning, {FormatInt(remaining), item->Name()}));
}

}  // namespace cw
