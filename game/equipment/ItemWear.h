#pragma once
// Wear of one use on the very item that was used. A use that lands later than the press (a
// thrown spear leaving the hand, the later shots of a burst) must not wear or destroy
// whatever happens to be in the hands by then.

#include "game/items/SavableItem.h"

namespace cw {

class PlayerEventHandler;

/// Lowers `item`'s durability by one. At 0 or below the item is removed: through the hub's
/// DestroyEquippedItem while it is still in the hands, else from the inventory. True while
/// the item lasts (also for an item without durability); false once it was used up.
bool WearItem(PlayerEventHandler* player, const SavableItemPtr& item);

}  // namespace cw
