#pragma once
// Giving materials back without losing them: first the inventory, then the hotbar, then
// the world in front of the player (as a dropped stack). Only what none of them takes is
// lost, with a warning.

#include <cstdint>
#include <string_view>

#include "game/items/ItemData.h"

namespace cw {

class ItemContainer;

/// Logged for what could be put nowhere; {0}: the count, {1}: the item's name.
inline constexpr std::string_view kRefundLostWarning =
    "{0} {1} could not be given back: no room and no way to drop them.";

/// Puts `amount` of `item` back as described above. `inventory` may be null (then the
/// hotbar and the world are tried).
void GiveBack(const ItemDataPtr& item, int32_t amount, ItemContainer* inventory);

}  // namespace cw
