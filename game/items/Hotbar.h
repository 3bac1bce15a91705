#pragma once
// The row of quick slots (the container "Hotbar") whose selected slot decides what the
// player holds. Taps on its slots, typed digits and the scroll wheel select a slot; the
// selected slot's item is offered to the hub's ChangeEquippedItem attempt (the equipment
// side decides whether it is taken in hand). It answers DestroyEquippedItem by taking the
// held item out of the hotbar, which is how a used-up item leaves it.
//
// The selected slot grows to m_SelectedSlotScale over 0.1 s, the one it left shrinks back
// over 0.2 s, and a frame (an image named "Frame" below the slots' parent: the configured
// sprite, or four edges of m_FrameColor without one) marks it.

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/GUIBehaviour.h"
#include "game/items/ItemContainer.h"
#include "game/items/Slot.h"

namespace cw {

class Hotbar : public GUIBehaviour {
public:
    static constexpr const char* kFrameName = "Frame";
    /// Seconds the newly selected slot takes to grow, and the one it left to shrink back.
    static constexpr float kSelectScaleDuration = 0.1f;
    static constexpr float kDeselectScaleDuration = 0.2f;

    /// Clamps `index` into the slots, offers that slot's item (or none) to ChangeEquippedItem
    /// and, whatever the answer, makes it the selected slot. Nothing without slots.
    void TrySelectSlot(int index);
    /// The selected slot's index, or -1 before any selection.
    int GetSelectedItemIndex() const;
    /// The selected slot, or null.
    Slot* SelectedSlot() const { return m_SelectedSlot.Get(); }
    /// The tryer of the hub's DestroyEquippedItem: unequips (instantly) and removes the held
    /// item when the hotbar holds it; false when it does not.
    bool Try_DestroyEquippedItem();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Configured.
    int m_FirstSelected = 0;
    bool m_EnableScrolling = true;
    float m_ScrollThreeshold = 0.3f;
    bool m_SelectByDigits = true;
    float m_SelectedSlotScale = 1;
    Color m_FrameColor{0, 1, 1, 1};
    std::string m_FrameSprite;
    /// Width of the frame's edges when it has no sprite, in canvas units.
    float m_FrameEdge = 3;
    Handle<ItemContainer> m_HotbarContainer;

    /// The scroll accumulator and the index last reached by scrolling (for tests and tools).
    float CurrentScrollValue() const { return m_CurScrollValue; }
    int LastScrolledIndex() const { return m_LastIndex; }

private:
    void ListenToContainer();
    int SlotCount() const;
    int IndexOf(const Slot* slot) const;
    bool BuildingSelectionActive();
    void UpdateDigits();
    void UpdateScrolling();
    void On_Slot_PointerUp(const PointerEventData& data, Slot& slot);
    void On_Slot_Refreshed(const Slot& slot);
    void OnStop_Sleep();
    Image* Frame();
    void PlaceFrame(Slot& slot);
    Routine C_SelectFirst();

    Handle<Slot> m_SelectedSlot;
    int m_LastIndex = 0;
    float m_CurScrollValue = 0;
    Handle<Image> m_Frame;
    Handle<ItemContainer> m_Listened;
    int m_PointerUpId = 0;
    bool m_Selected = false;  // some selection happened (a load may select before the first frame)
};

}  // namespace cw
