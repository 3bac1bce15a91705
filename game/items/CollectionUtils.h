#pragma once
// The one adding and removing rule of every container: first fit in slot order, in one
// pass. An empty holder that comes before a partial stack of the same kind takes a new
// stack; holders of another kind are skipped; custom property values reach only holders
// that were empty.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/items/ItemData.h"
#include "game/items/ItemHolder.h"

namespace cw {

class Slot;

struct CollectionUtils {
    /// Offers what remains of `amount` to each slot's holder in order; `added` tells how many went in.
    static void AddItem(const ItemDataPtr& itemData, int32_t amount, const std::vector<Handle<Slot>>& slots,
                        int32_t& added, const PropertyValueList* customPropertyValues = nullptr);
    /// The same over holders.
    static void AddItem(const ItemDataPtr& itemData, int32_t amount,
                        const std::vector<ItemHolderPtr>& holders, int32_t& added,
                        const PropertyValueList* customPropertyValues = nullptr);
    /// The same, not telling how many went in.
    static void AddItem(const ItemDataPtr& itemData, int32_t amount,
                        const std::vector<ItemHolderPtr>& holders,
                        const PropertyValueList* customPropertyValues = nullptr);
    /// Takes up to `amount` of the item named exactly `itemName`, in order; emptied holders are cleared.
    static void RemoveItems(std::string_view itemName, int32_t amount, const std::vector<Handle<Slot>>& slots,
                            int32_t& removed);
    /// The same over holders.
    static void RemoveItems(std::string_view itemName, int32_t amount,
                            const std::vector<ItemHolderPtr>& holders, int32_t& removed);
};

}  // namespace cw
