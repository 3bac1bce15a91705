#pragma once
// Moving items by dragging between slots: the whole stack, or half of it with the split
// key; dropping onto an empty slot, merging into a stack of the same kind, swapping with
// another kind, or releasing outside any slot to drop the item into the world. Whatever
// cannot be placed goes back where it came from: no drag ever loses items. A drag whose
// end event can no longer arrive (its slot disabled, deactivated or destroyed, or this
// handler switched off) is cancelled: the item goes back as if put back.

#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"
#include "game/core/Callback.h"
#include "game/core/CallbackSlot.h"
#include "game/core/MonoSingleton.h"
#include "game/items/ItemData.h"
#include "game/items/ItemHolder.h"
#include "game/items/SavableItem.h"

namespace cw {

class ItemContainer;
class Slot;

class ItemDragHandler : public MonoSingleton<ItemDragHandler> {
public:
    /// Told (initial container, initial slot, item) when an item is released outside every slot.
    using DropAction = UiEvent<ItemContainer&, Slot&, const SavableItemPtr&>;
    /// Drops an item into the world; true when it did (the inventory controller installs it).
    using DropTryer = Callback<bool(const SavableItemPtr&, Slot*)>;
    /// True while the inventory is closed (the inventory controller installs it; unset: open).
    using ClosedQuery = Callback<bool()>;

    DropAction PlayerDroppedItem;

    bool IsDragging() const { return m_Dragging; }
    /// The item being carried, or empty.
    const SavableItemPtr& DraggedItem() const { return m_DraggedItem; }
    /// The drag visual, or null.
    SceneObject* DraggedVisual() const { return m_DraggedItemRT.Get(); }

    void SetDropTryer(const DropTryer& tryer) { m_TryDropItem = tryer; }
    void SetInventoryClosedQuery(const ClosedQuery& query) { m_InventoryIsClosed = query; }

    /// Ends the running drag without a target: the item goes back to the slot it came from
    /// (the put-back rule), or to that slot's holder and container when the slot is gone.
    void CancelDrag();

    /// Subscribes to the drag events of every container of the interface controller.
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// A quit puts the carried item back before the game saves (savers call the inventory
    /// controller's PutBackDraggedItem too, since quit handlers run in no fixed order).
    void OnApplicationQuit() override;

    void On_BeginDrag(const PointerEventData& data, Slot& slot, ItemContainer& container);
    void On_Drag(const PointerEventData& data, Slot& slot, ItemContainer& container);
    void On_EndDrag(const PointerEventData& data, Slot& slot, ItemContainer& container);

    // Configured.
    float m_DraggedItemScale = 0.85f;
    float m_DraggedItemAlpha = 0.75f;
    KeyCode m_SplitKey = KeyCode::LeftShift;

private:
    struct Subscription {
        Handle<ItemContainer> container;
        int begin = 0, drag = 0, end = 0;
    };

    /// The enabled slot at or above the object under the pointer, or null.
    static Slot* TargetSlot(const PointerEventData& data);
    /// Returns the dragged item to its slot (or, when that slot is taken, to its container).
    void PutBack(Slot& initialSlot, const SavableItemPtr& item);
    /// Adds `count` of `data` to `container` by first fit; what does not fit goes back into
    /// `home` (the split drag's source holder), and what not even that takes is dropped into
    /// the world, so nothing is lost while any place is left.
    void AddOrReturn(ItemContainer* container, const ItemDataPtr& data, int32_t count,
                     const PropertyValueList* values, const ItemHolderPtr& home);
    /// True when `slot` is the slot this drag began on.
    bool IsInitialSlot(const Slot& slot) const;
    void On_InitialSlotDisabled(const Slot& slot);
    /// Forgets the drag: refreshes the initial slot, destroys the visual, clears the state.
    void EndDrag();

    std::vector<Subscription> m_Subscriptions;
    bool m_Dragging = false;
    SavableItemPtr m_DraggedItem;
    // Where the drag began; the holder outlives its slot, so a cancelled drag can still go home.
    Handle<Slot> m_InitialSlot;
    Handle<ItemContainer> m_InitialContainer;
    ItemHolderPtr m_InitialHolder;
    Handle<SceneObject> m_DraggedItemRT;
    Handle<Canvas> m_Canvas;
    Vector2 m_DragOffset;
    CallbackSlot<bool(const SavableItemPtr&, Slot*)> m_TryDropItem;
    CallbackSlot<bool()> m_InventoryIsClosed;
};

}  // namespace cw
