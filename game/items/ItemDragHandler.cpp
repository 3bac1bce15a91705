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

void ItemDragHandler::OnDestroy() {
    for (auto& sub : m_Subscriptions) {
        if (ItemContainer* container = sub.container.Get()) {
            container->Slot_BeginDrag.RemoveListener(sub.begin);
            container->Slot_Drag.RemoveListener(sub.drag);
            container->Slot_EndDrag.RemoveListener(sub.end);
        }
    }
    m_Subscriptions.clear();
}

void ItemDragHandler::On_BeginDrag(const PointerEventData& data, Slot& slot, ItemContainer&) {
    if (m_Dragging || !slot.HasItem()) return;
    if (m_InventoryIsClosed && m_InventoryIsClosed()) return;
    m_Dragging = true;

    const SavableItemPtr item = slot.CurrentItem();
    const int32_t count = item->CurrentInStack();
    if (Input::GetKey(m_SplitKey) && count >= 2) {
        const int32_t half = count / 2;
        m_DraggedItem = std::make_shared<SavableItem>(item->ItemData(), half, &item->CurrentPropertyValues());
        item->SetCurrentInStack(count - half);
        slot.Refresh();
    } else {
        m_DraggedItem = item;
        slot.ItemHolder()->SetItem(nullptr);
    }

    SceneObject* visual = slot.GetDragTemplate(*m_DraggedItem, m_DraggedItemAlpha);
    m_DraggedItemRT = Handle<SceneObject>(visual);
    if (!visual) return;
    if (Canvas* canvas = m_Canvas.Get()) visual->GetTransform().SetParent(&canvas->GetTransform(), false);
    visual->GetTransform().SetLocalScale(Vector3(1, 1, 1) * m_DraggedItemScale);
    auto* rect = visual->GetComponent<RectTransform>();
    const auto* slotRect = slot.GameObject().GetComponent<RectTransform>();
    m_DragOffset = slotRect ? slotRect->ScreenPosition() - data.Position : Vector2(0, 0);
    if (rect) rect->SetScreenPosition(data.Position + m_DragOffset);
}

void ItemDragHandler::On_Drag(const PointerEventData& data, Slot&, ItemContainer&) {
    if (!m_Dragging) return;
    if (SceneObject* visual = m_DraggedItemRT.Get())
        if (auto* rect = visual->GetComponent<RectTransform>()) rect->SetScreenPosition(data.Position + m_DragOffset);
}

Slot* ItemDragHandler::TargetSlot(const PointerEventData& data) {
    // The pointer usually rests on a slot's icon or count text: the slot is the one above.
    SceneObject* hit = data.PointerCurrentRaycast.Get();
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        Slot* slot = t->GameObject().GetComponent<Slot>();
        if (slot && slot->Enabled()) return slot;
    }
    return nullptr;
}

void ItemDragHandler::AddOrReturn(ItemContainer* container, const ItemDataPtr& data, int32_t count,
                                  const PropertyValueList* values, Slot& home) {
    int32_t added = 0;
    if (container) CollectionUtils::AddItem(data, count, container->Slots(), added, values);
    int32_t remaining = count - added;
    if (remaining > 0 && home.ItemHolder()) {
        if (!home.HasItem()) {
            home.ItemHolder()->SetItem(std::make_shared<SavableItem>(data, remaining, values));
            remaining = 0;
        } else {
            int32_t took = 0;
            home.ItemHolder()->TryAddItem(data, remaining, took, values);
            remaining -= took;
        }
    }
    if (remaining > 0)
        Log::Warning("[ItemDragHandler] - " + std::to_string(remaining) + " x " + (data ? data->Name() : std::string()) +
                     " found no place to go back to.");
}

void ItemDragHandler::PutBack(Slot& initialSlot, const SavableItemPtr& item) {
    if (!initialSlot.HasItem() && initialSlot.ItemHolder()) {
        initialSlot.ItemHolder()->SetItem(item);
        return;
    }
    AddOrReturn(initialSlot.Parent(), item->ItemData(), item->CurrentInStack(), &item->CurrentPropertyValues(),
                initialSlot);
}

void ItemDragHandler::On_EndDrag(const PointerEventData& data, Slot& initialSlot, ItemContainer& initialContainer) {
    if (!m_Dragging) return;
    const SavableItemPtr item = m_DraggedItem;
    const ItemDataPtr& definition = item->ItemData();
    const int32_t count = item->CurrentInStack();
    Slot* target = TargetSlot(data);

    if (!target) {
        PlayerDroppedItem.Invoke(initialContainer, initialSlot, item);
        if (!(m_TryDropItem && m_TryDropItem(item, &initialSlot)))
            AddOrReturn(&initialContainer, definition, count, &item->CurrentPropertyValues(), initialSlot);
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
        if (targetItem->Id() == item->Id() && stackSize >= 2 && targetItem->CurrentInStack() < stackSize) {
            int32_t added = 0;
            target->ItemHolder()->TryAddItem(definition, count, added, &item->CurrentPropertyValues());
            const int32_t remaining = count - added;
            if (remaining > 0) {
                if (initialSlot.HasItem())
                    AddOrReturn(target->Parent(), definition, remaining, nullptr, initialSlot);
                else
                    initialSlot.ItemHolder()->SetItem(
                        std::make_shared<SavableItem>(definition, remaining, &item->CurrentPropertyValues()));
            }
        } else if (!initialSlot.AllowsItem(*targetItem)) {
            PutBack(initialSlot, item);
        } else if (initialSlot.HasItem()) {
            AddOrReturn(initialSlot.Parent(), definition, count, nullptr, initialSlot);
        } else {
            target->ItemHolder()->SetItem(item);
            initialSlot.ItemHolder()->SetItem(targetItem);
        }
    }
    EndDrag(initialSlot);
}

void ItemDragHandler::EndDrag(Slot& initialSlot) {
    initialSlot.Refresh();
    if (SceneObject* visual = m_DraggedItemRT.Get()) Engine::Current().Destroy(visual);
    m_DraggedItemRT.Reset();
    m_DraggedItem.reset();
    m_Dragging = false;
}

}  // namespace cw
