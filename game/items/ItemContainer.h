#pragma once
// A named interface panel that shows a list of holders as slots, adds and removes items
// across them with the first-fit rule, forwards its slots' events, and moves items to
// another container on shift-click ("Inventory" to "Loot" when open, else to "Hotbar";
// any other container to "Inventory"). The holders belong to their owners; a container
// only shows and edits them, and Setup may give it other holders at any time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvent.h"
#include "game/core/GUIBehaviour.h"
#include "game/core/Message.h"
#include "game/items/ItemData.h"
#include "game/items/ItemHolder.h"
#include "game/items/Slot.h"

namespace cw {

class GUIController;
class ItemDatabase;

class ItemContainer : public GUIBehaviour {
public:
    using SlotAction = UiEvent<const PointerEventData&, Slot&>;
    using SelectAction = UiEvent<const BaseEventData&, Slot&>;
    using DragAction = UiEvent<const PointerEventData&, Slot&, ItemContainer&>;

    ~ItemContainer() override;

    /// Re-sent whenever one of its slots refreshed.
    Message<Slot> Slot_Refreshed;
    SlotAction Slot_PointerDown;
    SlotAction Slot_PointerUp;
    SelectAction Slot_Select;
    DragAction Slot_BeginDrag;
    DragAction Slot_Drag;
    DragAction Slot_EndDrag;

    /// The visible slots in display order; slot i shows holder i.
    const std::vector<Handle<Slot>>& Slots() const { return m_Slots; }
    /// The container's name, the key of all look-ups.
    const std::string& Name() const { return _Name; }
    /// False until set up; then the window's open state (open when it has no window).
    bool IsOpen() const;
    /// True once Setup ran.
    bool IsSetUp() const { return m_SetUp; }

    /// Shows `holders`: one visible slot each (reusing child slots, creating more from the
    /// template, hiding the rest), slot i linked with holder i. Does nothing without a slot
    /// template or a slots parent.
    void Setup(const std::vector<ItemHolderPtr>& holders);
    void Setup(const ItemHolderPtr& holder) { Setup(std::vector<ItemHolderPtr>{holder}); }

    /// First-fit add without custom values; true when anything went in (a partial add counts).
    bool TryAddItem(const ItemDataPtr& itemData, int32_t amount, int32_t& added);
    bool TryAddItem(const ItemDataPtr& itemData, int32_t amount);
    /// Adds to slot `slotId` only; false for an id outside the slots.
    bool TryAddItem(const ItemDataPtr& itemData, int32_t amount, int32_t slotId, int32_t& added);
    /// Looks `name` up in the item database first; an unknown name adds nothing.
    bool TryAddItem(std::string_view name, int32_t amount, int32_t& added);
    bool TryAddItem(std::string_view name, int32_t amount);
    /// Adds the item's kind and count with clones of its own values (the object itself is not placed).
    bool TryAddItem(const SavableItemPtr& item);
    /// Like TryAddItem(item), telling how many went in.
    bool TryAddItem(const SavableItemPtr& item, int32_t& added);
    /// Empties the first slot holding this very item; false when none does.
    bool TryRemoveItem(const SavableItemPtr& item);
    /// Takes up to `amount` of the item named exactly `itemName`, first slots first.
    void RemoveItems(std::string_view itemName, int32_t amount, int32_t& removed);
    void RemoveItems(std::string_view itemName, int32_t amount);
    /// True when a holder here holds this very item.
    bool HasItem(const SavableItemPtr& item) const;
    /// The total count of items with this id / this exact name.
    int32_t GetItemCount(int32_t itemID) const;
    int32_t GetItemCount(std::string_view itemName) const;
    /// Moves every item of `other` here as with TryAddItem(item); the other keeps what did not fit.
    void AddAllFrom(ItemContainer& other);

    /// The database names are looked up in (set by the inventory's owner; else the scene registry's).
    void SetDatabase(std::shared_ptr<const ItemDatabase> database) { m_Database = std::move(database); }
    const ItemDatabase* Database() const;

    void Awake() override;
    void OnDestroy() override;

    // Configured.
    std::string _Name;
    Handle<SceneObject> m_Window;       // the panel that opens and closes it (none: always open)
    std::string m_SlotTemplate;         // template of new slots
    Handle<SceneObject> m_SlotsParent;  // where slots live
    int32_t m_PreviewSize = 0;
    std::vector<std::string> m_RequiredCategories;
    std::vector<std::string> m_RequiredProperties;

private:
    struct SlotSubscription {
        Handle<Slot> slot;
        int pointerDown = 0, pointerUp = 0, select = 0, beginDrag = 0, drag = 0, endDrag = 0;
    };

    void Unsubscribe();
    /// Collects the slots below the slots parent, in child order, active or not.
    std::vector<Slot*> ChildSlots() const;
    void On_SlotRefreshed(const Slot& slot);
    void On_SlotPointerDown(const PointerEventData& data, Slot& slot);
    /// The shift-click move of `slot`'s item to the container the rule names.
    void QuickMove(Slot& slot);

    std::vector<Handle<Slot>> m_Slots;
    std::vector<ItemHolderPtr> m_ItemHolders;
    std::vector<SlotSubscription> m_Subscriptions;
    std::shared_ptr<const ItemDatabase> m_Database;
    bool m_SetUp = false;
};

}  // namespace cw
