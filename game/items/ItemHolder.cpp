/*
 * Keeps one stack and reports each change of it through Updated. Whichever way an item gets in,
 * the holder subscribes to its count and property messages, and it unsubscribes before letting go;
 * m_Listening records which state it is in. Adding and removing work on the item's count and then
 * send Updated themselves.
 */
#include "game/items/ItemHolder.h"

#include <algorithm>

namespace cw {

// The item is shared and may outlive the holder, while its listeners are bound to this object, so
// they must be removed here.
ItemHolder::~ItemHolder() {
    StopListening();
}

// The flag makes a repeated call harmless: the item is never subscribed to twice.
void ItemHolder::Listen() {
    if (!m_CurrentItem || m_Listening) return;
    m_CurrentItem->StackChanged.AddListener(
        Message<>::Listener::Bind<&ItemHolder::On_ItemStackChanged>(this));
    m_CurrentItem->PropertyChanged.AddListener(
        Message<ItemProperty::Value>::Listener::Bind<&ItemHolder::On_ItemPropertyChanged>(this));
    m_Listening = true;
}

void ItemHolder::StopListening() {
    if (!m_CurrentItem || !m_Listening) return;
    m_CurrentItem->StackChanged.RemoveListener(
        Message<>::Listener::Bind<&ItemHolder::On_ItemStackChanged>(this));
    m_CurrentItem->PropertyChanged.RemoveListener(
        Message<ItemProperty::Value>::Listener::Bind<&ItemHolder::On_ItemPropertyChanged>(this));
    m_Listening = false;
}

bool ItemHolder::TryAddItem(const ItemDataPtr& itemData, int32_t amount, int32_t& added,
                            const PropertyValueList* customPropertyValues) {
    added = 0;
    // A zero or negative amount would leave an empty holder with a stack of 0 (or shrink one).
    if (!itemData || amount < 1) return false;
    if (!m_CurrentItem) {
        // Starts at 0 so that the common path below counts every piece: adding 5 to an empty
        // holder gives `added` 5.
        m_CurrentItem = std::make_shared<SavableItem>(itemData, 1, customPropertyValues);
        m_CurrentItem->SetCurrentInStack(0);  // not yet listened to: announces nothing
        Listen();
    } else if (m_CurrentItem->Id() != itemData->Id()) {
        return false;
    }
    // Keep a reference: a listener of Updated may empty this holder while we announce.
    const SavableItemPtr item = m_CurrentItem;
    const int32_t oldCount = item->CurrentInStack();
    // Summed in 64 bits so a huge amount cannot overflow. With 15 held, 10 offered and a stack
    // size of 20, the count becomes 20 and `added` is 5.
    const int64_t sum = static_cast<int64_t>(oldCount) + amount;
    const int32_t newCount = static_cast<int32_t>(std::min<int64_t>(sum, itemData->StackSize()));
    item->SetCurrentInStack(newCount);
    added = std::max(newCount - oldCount, 0);
    Updated.Send(*this);
    return added > 0;
}

void ItemHolder::SetItem(SavableItemPtr item) {
    // Must come before the assignment, because it unsubscribes from whatever m_CurrentItem refers
    // to.
    StopListening();
    m_CurrentItem = std::move(item);
    Listen();
    Updated.Send(*this);
}

void ItemHolder::RemoveFromStack(int32_t amount, int32_t& removed) {
    removed = 0;
    if (!m_CurrentItem || amount < 1) return;
    const SavableItemPtr item = m_CurrentItem;
    const int32_t oldCount = item->CurrentInStack();
    // Taking 3 of 5 leaves 2. Taking 5 or 8 of 5 reports 5 removed and empties the holder through
    // SetItem, which also sends Updated.
    if (amount < oldCount) {
        const int32_t newCount = std::max(oldCount - amount, 0);
        item->SetCurrentInStack(newCount);
        removed = oldCount - newCount;
        Updated.Send(*this);
    } else {
        removed = oldCount;
        SetItem(nullptr);
    }
}

void ItemHolder::RemoveFromStack(int32_t amount) {
    if (!m_CurrentItem || amount < 1) return;
    const SavableItemPtr item = m_CurrentItem;
    // Stops at 0: taking 8 of 5 leaves the item in place with an empty stack.
    item->SetCurrentInStack(std::max(item->CurrentInStack() - amount, 0));
    Updated.Send(*this);
}

void ItemHolder::On_ItemStackChanged() {
    Updated.Send(*this);
}

void ItemHolder::On_ItemPropertyChanged(const ItemProperty::Value&) {
    Updated.Send(*this);
}

}  // namespace cw
