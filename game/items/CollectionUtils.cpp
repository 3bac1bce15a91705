/*
 * Spreads an amount over a list of holders, for adding or for removing, and reports how much was
 * really moved. Two templates hold the loops, and a small accessor turns a list entry into its
 * holder, so slots and bare holders follow the same rule. The public overloads only choose the
 * accessor.
 */
#include "game/items/CollectionUtils.h"

#include "game/items/Slot.h"

namespace cw {

namespace {

// Each holder is offered what the earlier ones left: of 10 items, if the first takes 4, the second
// is offered 6. Whatever fits nowhere is simply not counted, so the caller compares `added` with
// `amount`.
template <class HolderOf, class List>
void AddOver(const ItemDataPtr& itemData, int32_t amount, const List& list, int32_t& added,
             const PropertyValueList* custom, HolderOf holderOf) {
    added = 0;
    int32_t remaining = amount;
    for (const auto& entry : list) {
        // Also ends the loop at once for a zero or negative amount, leaving `added` at 0.
        if (remaining <= 0) break;
        ItemHolder* holder = holderOf(entry);
        if (!holder) continue;
        // Starts at zero for each holder, and this count, not the call's return value, drives the
        // totals.
        int32_t took = 0;
        holder->TryAddItem(itemData, remaining, took, custom);
        added += took;
        remaining -= took;
    }
}

// Mirrors AddOver but counts upwards: asked for 5 with 3 already removed, the next matching holder
// is asked for 2. A shortage is no error; `removed` then stays below `amount`.
template <class HolderOf, class List>
void RemoveOver(std::string_view itemName, int32_t amount, const List& list, int32_t& removed,
                HolderOf holderOf) {
    removed = 0;
    for (const auto& entry : list) {
        if (removed >= amount) break;
        ItemHolder* holder = holderOf(entry);
        // HasItem is tested before the name is read, since an empty holder has no item to ask.
        if (!holder || !holder->HasItem() || holder->CurrentItem()->Name() != itemName) continue;
        int32_t took = 0;
        holder->RemoveFromStack(amount - removed, took);
        removed += took;
    }
}

ItemHolder* HolderOfSlot(const Handle<Slot>& slot) {
    // A dead slot handle gives null, which both loops skip.
    return slot ? slot->ItemHolder().get() : nullptr;
}
ItemHolder* HolderOfHolder(const ItemHolderPtr& holder) {
    return holder.get();
}

}  // namespace

void CollectionUtils::AddItem(const ItemDataPtr& itemData, int32_t amount,
                              const std::vector<Handle<Slot>>& slots, int32_t& added,
                              const PropertyValueList* customPropertyValues) {
    AddOver(itemData, amount, slots, added, customPropertyValues, HolderOfSlot);
}

void CollectionUtils::AddItem(const ItemDataPtr& itemData, int32_t amount,
                              const std::vector<ItemHolderPtr>& holders, int32_t& added,
                              const PropertyValueList* customPropertyValues) {
    AddOver(itemData, amount, holders, added, customPropertyValues, HolderOfHolder);
}

void CollectionUtils::AddItem(const ItemDataPtr& itemData, int32_t amount,
                              const std::vector<ItemHolderPtr>& holders,
                              const PropertyValueList* customPropertyValues) {
    // Receives the count this overload's caller does not want.
    int32_t added = 0;
    AddItem(itemData, amount, holders, added, customPropertyValues);
}

void CollectionUtils::RemoveItems(std::string_view itemName, int32_t amount,
                                  const std::vector<Handle<Slot>>& slots, int32_t& removed) {
    RemoveOver(itemName, amount, slots, removed, HolderOfSlot);
}

void CollectionUtils::RemoveItems(std::string_view itemName, int32_t amount,
                                  const std::vector<ItemHolderPtr>& holders, int32_t& removed) {
    RemoveOver(itemName, amount, holders, removed, HolderOfHolder);
}

}  // namespace cw
