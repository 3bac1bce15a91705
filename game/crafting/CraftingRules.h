#pragma once
// The small rules the crafting screen, the queue and the craft command share: what a batch
// needs against what the inventory holds, how a recipe is named and described, and the
// search match.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/items/ItemData.h"

namespace cw {

class ItemContainer;

/// The name shown for an item: its display name, or its internal name when that is empty.
const std::string& ShownName(const ItemData& item);
/// The item's first description with its placeholders filled from the kind's default
/// property values; the shown name when it has no description (or the line does not fill).
std::string ShownDescription(const ItemData& item);
/// True when `inventory` holds every required item of `item`'s recipe for `amount` units.
/// False without a recipe or for an amount below 1.
bool HasMaterialsFor(const ItemData& item, int32_t amount, const ItemContainer& inventory);
/// The most units of `item` the inventory has the materials for (0 without a recipe; a
/// recipe that needs nothing affords any amount: INT32_MAX).
int32_t AffordableUnits(const ItemData& item, const ItemContainer& inventory);
/// True when `text` contains `query`, ignoring the letter case of ASCII letters; an empty
/// query matches everything.
bool ContainsIgnoringCase(std::string_view text, std::string_view query);

}  // namespace cw
