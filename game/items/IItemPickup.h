#pragma once
// What a dropped item's world object implements so that it carries the dropped item
// itself (the same stack, with its own property values). The pickup component lives in a
// layer above the items; the inventory controller finds it through this interface.

#include "game/items/SavableItem.h"

namespace cw {

class IItemPickup {
public:
    virtual ~IItemPickup() = default;
    /// Makes `item` the stack this world object gives when it is picked up.
    virtual void SetItemToAdd(SavableItemPtr item) = 0;
    /// The stack this world object gives (empty: none); the crosshair names it.
    virtual const SavableItemPtr& ItemToAdd() const = 0;
};

}  // namespace cw
