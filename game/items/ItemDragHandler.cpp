/*
 * Carries one item stack from slot to slot, driven by the begin, drag and end events of the
 * interface containers. A begin takes the stack, or half of it, out of its holder into
 * m_DraggedItem; until the drag finishes, that member is what keeps it. An end event or a cancel
 * first clears m_Dragging, then places the item, and last calls EndDrag to forget the state. That
 * order matters because placing an item can disable slots or this handler, which leads back into
 * CancelDrag. Both ways share PutBack and AddOrReturn for items that find no target.
 */
#include "game/items/ItemDragHandler.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/items/CollectionUtils.h"
#include "game/items/GUIController.h"
#include "game/items/ItemContainer.h"
#include "game/items/Slot.h"

namespace cw {

// Without an interface controller nothing is subscribed, so no drag can begin through container
// events. The listener numbers are kept with each container's handle because OnDestroy needs them
// to unsubscribe.
void ItemDragHandler::Start() {
    GUIController* controller = GUIController::Instance();
    if (!controller) return;
    m_Canvas = controller->m_Canvas;
    for (const auto& handle : controller->Containers()) {
        ItemContainer* container = handle.Get();
        if (!container) continue;
        Subscription sub;
        sub.container = handle;
        sub.begin = container->Slot_BeginDrag.AddListener(
            [this](const PointerEventData& d, Slot& s, ItemContainer& c) { On_BeginDrag(d, s, c); });
        sub.drag = container->Slot_Drag.AddListener(
            [this](const PointerEventData& d, Slot& s, ItemContainer& c) { On_Drag(d, s, c); });
        sub.end = container->Slot_EndDrag.AddListener(
            [this](const PointerEventData& d, Slot& s, ItemContainer& c) { On_EndDrag(d, s, c); });
        m_Subscriptions.push_back(sub);
    }
}

void ItemDragHandler::OnDisable() {
    CancelDrag();
}

void ItemDragHandler::OnApplicationQuit() {
    CancelDrag();
}

void ItemDragHandler::OnDestroy() {
    // Runs before the listeners go, while the handler's state is still whole. If disabling or
    // quitting already cancelled the drag, this call returns at once because m_Dragging is false.
    CancelDrag();
    for (auto& sub : m_Subscriptions) {
        // The handle yields null for a container that is already gone, which then has nothing to
        // unsubscribe from.
        if (ItemContainer* container = sub.container.Get()) {
            container->Slot_BeginDrag.RemoveListener(sub.begin);
            container->Slot_Drag.RemoveListener(sub.drag);
            container->Slot_EndDrag.RemoveListener(sub.end);
        }
    }
    m_Subscriptions.clear();
}

void ItemDragHandler::On_BeginDrag(const PointerEventData& data, Slot& slot, ItemContainer& container) {
    // One drag at a time: a begin from a second pointer button is ignored, or it would overwrite
    // the carried item. The HasItem test also makes the later dereference of the slot's item
    // valid.
    if (m_Dragging || !slot.HasItem()) return;
    if (m_InventoryIsClosed && m_InventoryIsClosed()) return;
    m_Dragging = true;
    m_InitialSlot = Handle<Slot>(&slot);
    m_InitialContainer = Handle<ItemContainer>(&container);
    // Kept apart from the slot, because a container can link its slots with other holders during
    // the drag; CancelDrag compares the two.
    m_InitialHolder = slot.ItemHolder();
    slot.Disabled.AddListener(Message<Slot>::Listener::Bind<&ItemDragHandler::On_InitialSlotDisabled>(this));

    const SavableItemPtr item = slot.CurrentItem();
    const int32_t count = item->CurrentInStack();
    if (Input::GetKey(m_SplitKey) && count >= 2) {
        // Integer division leaves the odd one behind: of 7, 3 are carried and 4 stay. A stack of 1
        // can't be split and is carried whole, even with the key held.
        const int32_t half = count / 2;
        m_DraggedItem = std::make_shared<SavableItem>(item->ItemData(), half, &item->CurrentPropertyValues());
        item->SetCurrentInStack(count - half);
        slot.Refresh();
    } else {
        m_DraggedItem = item;
        // The same object is carried, not a copy, and its holder is empty meanwhile. Later code
        // tells a whole drag from a split one by whether the initial slot still has an item.
        slot.ItemHolder()->SetItem(nullptr);
    }

    SceneObject* visual = slot.GetDragTemplate(*m_DraggedItem, m_DraggedItemAlpha);
    m_DraggedItemRT = Handle<SceneObject>(visual);
    // The drag is already running at this point and goes on without a visual; On_Drag and EndDrag
    // both accept a missing one.
    if (!visual) return;
    if (Canvas* canvas = m_Canvas.Get()) visual->GetTransform().SetParent(&canvas->GetTransform(), false);
    visual->GetTransform().SetLocalScale(Vector3(1, 1, 1) * m_DraggedItemScale);
    auto* rect = visual->GetComponent<RectTransform>();
    const auto* slotRect = slot.GameObject().GetComponent<RectTransform>();
    // Keeps the visual at the distance from the pointer at which it was grabbed. With the slot at
    // (100, 50) and the pointer at (110, 45) the offset is (-10, 5), so a pointer at (210, 45)
    // puts the visual at (200, 50).
    m_DragOffset = slotRect ? slotRect->ScreenPosition() - data.Position : Vector2(0, 0);
    if (rect) rect->SetScreenPosition(data.Position + m_DragOffset);
}

void ItemDragHandler::On_Drag(const PointerEventData& data, Slot& slot, ItemContainer&) {
    if (!m_Dragging || !IsInitialSlot(slot)) return;
    if (SceneObject* visual = m_DraggedItemRT.Get())
        if (auto* rect = visual->GetComponent<RectTransform>())
            rect->SetScreenPosition(data.Position + m_DragOffset);
}

Slot* ItemDragHandler::TargetSlot(const PointerEventData& data) {
    // The pointer usually rests on a slot's icon or count text: the slot is the one above.
    SceneObject* hit = data.PointerCurrentRaycast.Get();
    // Climbs from the hit object to the root. A disabled slot doesn't stop the climb, so an
    // enabled one further up can still be found.
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        Slot* slot = t->GameObject().GetComponent<Slot>();
        if (slot && slot->Enabled()) return slot;
    }
    return nullptr;
}

void ItemDragHandler::AddOrReturn(ItemContainer* container, const ItemDataPtr& data, int32_t count,
                                  const PropertyValueList* values, const ItemHolderPtr& home) {
    // Stays 0 when there is no container, so the full count moves on to the home holder. Each
    // later stage handles only what the one before left over.
    int32_t added = 0;
    if (container) CollectionUtils::AddItem(data, count, container->Slots(), added, values);
    int32_t remaining = count - added;
    if (remaining > 0 && home) {
        if (!home->HasItem()) {
            home->SetItem(std::make_shared<SavableItem>(data, remaining, values));
            remaining = 0;
        } else {
            int32_t took = 0;
            home->TryAddItem(data, remaining, took, values);
            remaining -= took;
        }
    }
    if (remaining > 0 && data && m_TryDropItem) {
        // Every place is taken (something filled the home slot meanwhile): the world keeps it.
        auto rest = std::make_shared<SavableItem>(data, 1, values);
        rest->SetCurrentInStack(remaining);
        // No parent slot is passed, since this rest lies in no slot and the home slot's present
        // content must stay.
        if (m_TryDropItem(rest, nullptr)) remaining = 0;
    }
    if (remaining > 0)
        Log::Warning("[ItemDragHandler] - " + std::to_string(remaining) + " x " +
                     (data ? data->Name() : std::string()) + " found no place to go back to.");
}

void ItemDragHandler::PutBack(Slot& initialSlot, const SavableItemPtr& item) {
    // After a whole drag the slot is normally empty and gets the very same object back. After a
    // split it still holds the other half, so the carried half is added by count through
    // AddOrReturn.
    if (!initialSlot.HasItem() && initialSlot.ItemHolder()) {
        initialSlot.ItemHolder()->SetItem(item);
        return;
    }
    AddOrReturn(initialSlot.Parent(), item->ItemData(), item->CurrentInStack(),
                &item->CurrentPropertyValues(), initialSlot.ItemHolder());
}

void ItemDragHandler::CancelDrag() {
    if (!m_Dragging) return;
    // Idle from here on: what the put-back sets off (a panel closing, this handler switched
    // off) must not cancel a second time and place the item twice.
    m_Dragging = false;
    const SavableItemPtr item = m_DraggedItem;
    Slot* slot = m_InitialSlot.Get();
    // The slot counts as home only while it still shows the holder the item came from; otherwise
    // the item would land in an unrelated holder.
    if (slot && slot->ItemHolder() == m_InitialHolder) {
        PutBack(*slot, item);
    } else if (m_InitialHolder && !m_InitialHolder->HasItem()) {
        // The slot is gone or shows another holder now; the holder it showed is still home.
        m_InitialHolder->SetItem(item);
    } else {
        AddOrReturn(m_InitialContainer.Get(), item->ItemData(), item->CurrentInStack(),
                    &item->CurrentPropertyValues(), m_InitialHolder);
    }
    EndDrag();
}

// Called from inside the slot's Disabled message; EndDrag then removes this listener while that
// message is still being sent.
void ItemDragHandler::On_InitialSlotDisabled(const Slot&) {
    CancelDrag();
}

void ItemDragHandler::On_EndDrag(const PointerEventData& data, Slot& initialSlot,
                                 ItemContainer& initialContainer) {
    // Another button's drag (or a stale one) must not end the drag of this slot's item.
    if (!m_Dragging || !IsInitialSlot(initialSlot)) return;
    m_Dragging = false;  // as in CancelDrag: nothing set off below may cancel this drag too
    const SavableItemPtr item = m_DraggedItem;
    const ItemDataPtr& definition = item->ItemData();
    const int32_t count = item->CurrentInStack();
    Slot* target = TargetSlot(data);

    if (!target) {
        // Listeners are told before the drop is tried, so they also hear of releases whose drop is
        // then refused.
        PlayerDroppedItem.Invoke(initialContainer, initialSlot, item);
        if (!(m_TryDropItem && m_TryDropItem(item, &initialSlot)))
            AddOrReturn(&initialContainer, definition, count, &item->CurrentPropertyValues(),
                        initialSlot.ItemHolder());
    } else if (!target->AllowsItem(*item)) {
        PutBack(initialSlot, item);
    } else if (!target->HasItem()) {
        if (target->ItemHolder()) {
            target->ItemHolder()->SetItem(item);
        } else {
            Log::Error(Slot::kNoHolderError);
            PutBack(initialSlot, item);  // the item must not vanish with the drag
        }
    } else {
        const SavableItemPtr targetItem = target->CurrentItem();
        const ItemDataPtr& targetKind = targetItem->ItemData();
        const int32_t stackSize = targetKind ? targetKind->StackSize() : 1;
        // Merging needs the same id and free room; a full stack of the same kind falls through to
        // the swap rules. A target without a definition counts as stack size 1 and never merges.
        // Releasing a split half on its own slot also lands here: 3 carried onto the 4 left gives
        // 7 again.
        if (targetItem->Id() == item->Id() && stackSize >= 2 && targetItem->CurrentInStack() < stackSize) {
            int32_t added = 0;
            target->ItemHolder()->TryAddItem(definition, count, added, &item->CurrentPropertyValues());
            // With 5 carried onto 18 of a stack size of 20, 2 go in and 3 remain for the initial
            // slot or, after a split, for the target's container.
            const int32_t remaining = count - added;
            if (remaining > 0) {
                if (initialSlot.HasItem())
                    AddOrReturn(target->Parent(), definition, remaining, nullptr, initialSlot.ItemHolder());
                else
                    initialSlot.ItemHolder()->SetItem(
                        std::make_shared<SavableItem>(definition, remaining, &item->CurrentPropertyValues()));
            }
        } else if (!initialSlot.AllowsItem(*targetItem)) {
            PutBack(initialSlot, item);
        } else if (initialSlot.HasItem()) {
            AddOrReturn(initialSlot.Parent(), definition, count, nullptr, initialSlot.ItemHolder());
        } else {
            // targetItem is an owning pointer taken earlier, so the displaced item survives being
            // overwritten here until the next line stores it.
            target->ItemHolder()->SetItem(item);
            initialSlot.ItemHolder()->SetItem(targetItem);
        }
    }
    EndDrag();
}

void ItemDragHandler::EndDrag() {
    // Cleared first: the refresh below may reach code that asks whether a drag is running.
    Slot* initialSlot = m_InitialSlot.Get();
    // Slot and visual are read into locals because the handles are reset before either is used.
    SceneObject* visual = m_DraggedItemRT.Get();
    m_Dragging = false;
    m_DraggedItem.reset();
    m_DraggedItemRT.Reset();
    m_InitialSlot.Reset();
    m_InitialContainer.Reset();
    m_InitialHolder.reset();
    if (initialSlot) {
        // Binding the same method and object again identifies the listener added in On_BeginDrag.
        // Left in place, it would pile up by one with each drag from this slot.
        initialSlot->Disabled.RemoveListener(
            Message<Slot>::Listener::Bind<&ItemDragHandler::On_InitialSlotDisabled>(this));
        initialSlot->Refresh();
    }
    if (visual) Engine::Current().Destroy(visual);
}

bool ItemDragHandler::IsInitialSlot(const Slot& slot) const {
    // Compares identity, not content. Once the slot is destroyed or the drag forgotten, the handle
    // gives null and no slot matches.
    return m_InitialSlot.Get() == &slot;
}

}  // namespace cw
