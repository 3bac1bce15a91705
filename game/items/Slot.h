#pragma once
// One cell of a container: shows the linked holder's item (icon, count, durability bar),
// redraws on every announcement of the holder, and passes its pointer, drag and selection
// events on to whoever listens (its container).

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/core/Message.h"
#include "game/items/DurabilityBar.h"
#include "game/items/ItemHolder.h"
#include "game/items/SavableItem.h"

namespace cw {

class ItemContainer;

class Slot : public Component,
             public IPointerDownHandler,
             public IPointerUpHandler,
             public IBeginDragHandler,
             public IDragHandler,
             public IEndDragHandler,
             public ISelectHandler,
             public IDeselectHandler {
public:
    /// The name of the descendant the drag visual leaves out.
    static constexpr const char* kFrameName = "Frame";
    /// The error logged when an item is dropped over a slot without a holder.
    static constexpr const char* kNoHolderError =
        "You tried to drop an item over a Slot which is not linked with any holder.";

    /// Sent after every refresh, with the slot.
    Message<Slot> Refreshed;
    /// Sent when the slot stops taking events (disabled, deactivated or destroyed): a drag
    /// that began here will get no end event.
    Message<Slot> Disabled;
    UiEvent<const BaseEventData&, Slot&> E_Select;
    UiEvent<const BaseEventData&, Slot&> E_Deselect;
    UiEvent<const PointerEventData&, Slot&> PointerDown;
    UiEvent<const PointerEventData&, Slot&> PointerUp;
    UiEvent<const PointerEventData&, Slot&> BeginDrag;
    UiEvent<const PointerEventData&, Slot&> Drag;
    UiEvent<const PointerEventData&, Slot&> EndDrag;

    /// The linked holder (may be empty).
    const ItemHolderPtr& ItemHolder() const { return m_ItemHolder; }
    /// The container that owns the slot, or null.
    ItemContainer* Parent() const;
    void SetParent(ItemContainer* container);
    /// A linked holder that holds an item.
    bool HasItem() const { return m_ItemHolder && m_ItemHolder->HasItem(); }
    /// The linked holder's item, or empty.
    SavableItemPtr CurrentItem() const { return m_ItemHolder ? m_ItemHolder->CurrentItem() : nullptr; }

    /// True when `item` has every required property and (if any are listed) one of the categories.
    bool AllowsItem(const SavableItem& item) const;
    /// Stops following the old holder, shows `holder` and follows its announcements.
    void LinkWithHolder(ItemHolderPtr holder);
    /// Redraws icon, count and durability bar, then sends Refreshed.
    void Refresh();
    /// A drag visual of `item`: a copy of this slot without its "Frame", showing icon,
    /// "x{count}" and the durability bar, at group alpha `alpha`, not catching the pointer.
    /// The caller owns (and destroys) the returned object.
    SceneObject* GetDragTemplate(const SavableItem& item, float alpha);
    /// Animates the local scale to `scale` over `duration` seconds (at once when duration <= 0).
    void SetScale(const Vector3& scale, float duration);

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override { PointerDown.Invoke(data, *this); }
    void OnPointerUp(const PointerEventData& data) override { PointerUp.Invoke(data, *this); }
    void OnBeginDrag(const PointerEventData& data) override { BeginDrag.Invoke(data, *this); }
    void OnDrag(const PointerEventData& data) override { Drag.Invoke(data, *this); }
    void OnEndDrag(const PointerEventData& data) override { EndDrag.Invoke(data, *this); }
    void OnSelect(const BaseEventData& data) override { E_Select.Invoke(data, *this); }
    void OnDeselect(const BaseEventData& data) override { E_Deselect.Invoke(data, *this); }

    // Configured.
    Handle<Image> m_ItemIcon;
    Handle<Text> m_IconLetter;  // the letter of a lettered icon (optional)
    Handle<Text> m_StackDisplayer;
    Handle<DurabilityBar> m_DurabilityBar;
    std::vector<std::string> m_RequiredCategories;
    std::vector<std::string> m_RequiredProperties;

private:
    /// Shows `item` (or nothing) in the icon, count text and bar; a drag visual always shows
    /// the count, as "x{0}".
    void Show(const SavableItem* item, bool dragVisual);
    void On_HolderUpdated(const cw::ItemHolder& holder);
    Routine C_SetScale(Vector3 scale, float duration);

    ItemHolderPtr m_ItemHolder;
    Handle<Component> m_Parent;  // an ItemContainer
    bool m_ScaleSetter = false;  // a scale animation is running
};

}  // namespace cw
