#pragma once
// One place that holds at most one stack: an inventory, hotbar or equipment slot, a
// station input, a loot place. The holder owns the subscription to its item and turns
// every count or property change of it into one `Updated`; its own operations announce
// themselves too, so listeners must tolerate repeated announcements.

#include <cstdint>
#include <memory>

#include "game/core/Message.h"
#include "game/items/ItemData.h"
#include "game/items/SavableItem.h"

namespace cw {

class ItemHolder {
public:
    ItemHolder() = default;
    ~ItemHolder();
    ItemHolder(const ItemHolder&) = delete;
    ItemHolder& operator=(const ItemHolder&) = delete;

    /// Sent with the holder after every change of its content or of its item.
    Message<ItemHolder> Updated;

    /// The item held, or empty.
    const SavableItemPtr& CurrentItem() const { return m_CurrentItem; }
    bool HasItem() const { return m_CurrentItem != nullptr; }

    /// Adds up to `amount` of `itemData`: an empty holder starts a new stack (with clones of
    /// `customPropertyValues` when given); a stack of the same id is topped up to the stack
    /// size; another kind is refused without any announcement. `added` tells how many went
    /// in; true when any did. An amount below 1 changes nothing and answers false.
    bool TryAddItem(const ItemDataPtr& itemData, int32_t amount, int32_t& added,
                    const PropertyValueList* customPropertyValues = nullptr);
    /// Puts `item` (or nothing) here without any check, and announces it.
    void SetItem(SavableItemPtr item);
    /// Takes up to `amount`; `removed` tells how many. Taking the whole stack empties the holder.
    void RemoveFromStack(int32_t amount, int32_t& removed);
    /// Takes `amount` but keeps the item even at count 0 (use the long form to take the last piece).
    void RemoveFromStack(int32_t amount);

private:
    void Listen();
    void StopListening();
    void On_ItemStackChanged();
    void On_ItemPropertyChanged(const ItemProperty::Value& value);

    SavableItemPtr m_CurrentItem;
    bool m_Listening = false;
};

/// Shared reference to a holder (owned by the inventory, a station or a loot object).
using ItemHolderPtr = std::shared_ptr<ItemHolder>;

}  // namespace cw
