#pragma once
// A crafting request: which item to make and how many units. The requester builds it; the
// crafting queue (the tryer of the inventory controller's CraftItem) decides on it.

#include <cstdint>

#include "game/items/ItemData.h"

namespace cw {

struct CraftData {
    /// The item to make; its recipe gives the duration per unit and the materials.
    ItemDataPtr Result;
    /// Units requested (1 or more for a request the queue accepts).
    int32_t Amount = 0;
};

}  // namespace cw
