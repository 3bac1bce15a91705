/*
 * Keeps one quick slot selected and offers its item to the player's equip attempt. The delayed
 * first selection, taps, digits, scrolling, waking up and a refresh of the selected slot all go
 * through TrySelectSlot, which makes the offer, scales the slots and moves the frame. The
 * container is listened to from Awake, or from Start if it was configured later; the player's hub
 * is bound in Start. Update polls the keys and the wheel and keeps the frame aligned with its
 * slot.
 */
#include "game/items/Hotbar.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/Slot.h"

namespace cw {

namespace {
constexpr const char* kStartRoutine = "SelectFirst";

// Reuses a rectangle the object already has, so it can be called repeatedly on the same object.
RectTransform& RectOf(SceneObject& object) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    return rect ? *rect : object.AddComponent<RectTransform>();
}
}  // namespace

void Hotbar::Awake() {
    ListenToContainer();
}

void Hotbar::ListenToContainer() {
    ItemContainer* container = m_HotbarContainer.Get();
    // m_Listened records the container already subscribed to, which lets Awake and Start both call
    // this without doubling the listeners.
    if (!container || m_Listened) return;
    m_Listened = m_HotbarContainer;
    container->Slot_Refreshed.AddListener(Message<Slot>::Listener::Bind<&Hotbar::On_Slot_Refreshed>(this));
    // The container outlives no hotbar listener: the id is removed when this dies.
    m_PointerUpId = container->Slot_PointerUp.AddListener(
        [this](const PointerEventData& data, Slot& slot) { On_Slot_PointerUp(data, slot); });
}

void Hotbar::OnDestroy() {
    // Goes through m_Listened, not the configured handle, because the id belongs to the container
    // that was subscribed to. The lambda holds a plain pointer to this hotbar and must not outlive
    // it.
    if (ItemContainer* container = m_Listened.Get()) container->Slot_PointerUp.RemoveListener(m_PointerUpId);
    m_Listened.Reset();
}

void Hotbar::Start() {
    ListenToContainer();  // configured after it woke (added to a live interface)
    if (PlayerEventHandler* player = Player()) {
        player->DestroyEquippedItem.SetTryer(TryerDelegate::Bind<&Hotbar::Try_DestroyEquippedItem>(this));
        // Waking up re-equips the first slot's item.
        player->Sleep.AddStopListener(Activity::Listener::Bind<&Hotbar::OnStop_Sleep>(this));
    }
    // Hidden until a selection places it, unless one already has (the player save restoring the
    // slot before this started).
    if (Image* frame = Frame(); frame && !m_Selected) frame->GameObject().SetActive(false);
    StartRoutine(C_SelectFirst(), kStartRoutine);
}

Routine Hotbar::C_SelectFirst() {
    co_await NextFrame{};
    // A selection made meanwhile (the player save restoring the slot) stands.
    if (!m_Selected) TrySelectSlot(m_FirstSelected);
}

int Hotbar::SlotCount() const {
    const ItemContainer* container = m_HotbarContainer.Get();
    return container ? static_cast<int>(container->Slots().size()) : 0;
}

// Answers -1 for a null slot, a missing container or a slot that is not in it. TrySelectSlot would
// clamp that -1 to the first slot.
int Hotbar::IndexOf(const Slot* slot) const {
    const ItemContainer* container = m_HotbarContainer.Get();
    if (!container || !slot) return -1;
    const auto& slots = container->Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].Get() == slot) return static_cast<int>(i);
    return -1;
}

int Hotbar::GetSelectedItemIndex() const {
    return IndexOf(m_SelectedSlot.Get());
}

void Hotbar::TrySelectSlot(int index) {
    const int count = SlotCount();
    if (count == 0) return;
    // With 8 slots, 12 becomes 7 and -1 becomes 0, so typing 0 selects the first slot just as
    // typing 1 does.
    index = std::clamp(index, 0, count - 1);
    Slot* slot = m_HotbarContainer->Slots()[static_cast<size_t>(index)].Get();
    if (!slot) return;
    // The answer is ignored: the slot becomes selected even when the item is refused. The offer is
    // made before m_SelectedSlot changes, so code that runs during the attempt still sees the
    // previous selection.
    if (PlayerEventHandler* player = Player()) player->ChangeEquippedItem.Try(slot->CurrentItem(), false);

    Slot* previous = m_SelectedSlot.Get();
    // A refresh selects the same slot again; without the second test that slot would be told to
    // shrink just before it is told to grow.
    if (previous && previous != slot) previous->SetScale(Vector3::One(), kDeselectScaleDuration);
    m_SelectedSlot = Handle<Slot>(slot);
    m_Selected = true;
    const float scale = m_SelectedSlotScale;
    slot->SetScale({scale, scale, scale}, kSelectScaleDuration);
    PlaceFrame(*slot);
}

void Hotbar::On_Slot_PointerUp(const PointerEventData& data, Slot& slot) {
    if (&slot == m_SelectedSlot.Get()) return;
    // The press must have begun on this slot too, so dragging from one slot and releasing over
    // another selects nothing.
    if (data.PointerPress.Get() != &slot.GameObject()) return;
    TrySelectSlot(IndexOf(&slot));
}

void Hotbar::On_Slot_Refreshed(const Slot& slot) {
    // A changed item in the selected slot is equipped (or unequipped when it emptied).
    if (&slot == m_SelectedSlot.Get()) TrySelectSlot(IndexOf(&slot));
}

void Hotbar::OnStop_Sleep() {
    TrySelectSlot(0);
}

// The checks come first, so a false from them leaves the player's hand untouched. The item is kept
// in a local because unequipping may change EquippedItem before the container is asked to remove
// it.
bool Hotbar::Try_DestroyEquippedItem() {
    PlayerEventHandler* player = Player();
    ItemContainer* container = m_HotbarContainer.Get();
    if (!player || !container) return false;
    const SavableItemPtr item = player->EquippedItem.Get();
    if (!item || !container->HasItem(item)) return false;
    player->ChangeEquippedItem.Try(nullptr, true);
    return container->TryRemoveItem(item);
}

// Digits and scrolling are ignored while a buildable is being selected, so the same input does not
// also switch slots.
bool Hotbar::BuildingSelectionActive() {
    PlayerEventHandler* player = Player();
    return player && player->SelectBuildable.Active();
}

void Hotbar::Update() {
    if (SlotCount() == 0) return;
    UpdateDigits();
    UpdateScrolling();
    // The frame follows its slot when the slots are laid out after the selection (a selection
    // restored at the start comes before the grid places the slots).
    Slot* selected = m_SelectedSlot.Get();
    const Image* frame = m_Frame.Get();
    // A hidden frame has not been placed by a selection yet, so there is nothing to follow.
    if (!selected || !frame || !frame->GameObject().ActiveSelf()) return;
    const RectTransform* target = selected->GameObject().GetComponent<RectTransform>();
    const RectTransform* rect = frame->GameObject().GetComponent<RectTransform>();
    // Only a moved slot triggers a new placement, which avoids reordering the siblings on each
    // frame.
    if (target && rect && !(rect->AnchoredPosition() == target->AnchoredPosition())) PlaceFrame(*selected);
}

void Hotbar::UpdateDigits() {
    if (!m_SelectByDigits || BuildingSelectionActive() || !Input::AnyKeyDown()) return;
    int32_t n = 0;
    // Digits count from one: "3" selects index 2. Text that does not parse as a number leaves the
    // selection alone.
    if (TryParseInt(Input::InputString(), n)) TrySelectSlot(n - 1);
}

void Hotbar::UpdateScrolling() {
    if (!m_EnableScrolling || BuildingSelectionActive()) return;
    const InventoryController* inventory = InventoryController::Instance();
    if (inventory && !inventory->IsClosed()) return;
    PlayerEventHandler* player = Player();
    if (!player) return;
    const float scroll = player->ScrollValue.Get();
    const float limit = m_ScrollThreeshold;
    // Small movements add up until they reach the threshold. With a limit of 0.3, a scroll of 0.2
    // only accumulates; a second 0.2 makes 0.4, is clamped to 0.3 and counts as one step.
    m_CurScrollValue = std::clamp(m_CurScrollValue + scroll, -limit, limit);
    const bool up = scroll >= 0;  // no scroll counts as upwards
    // With a positive threshold, a frame without scrolling returns here and keeps what has
    // accumulated in either direction.
    if (up ? m_CurScrollValue < limit : m_CurScrollValue > -limit) return;
    const int count = SlotCount();
    m_CurScrollValue = 0;
    // Wraps at both ends. With 6 slots, going down from 0 gives -1, whose remainder is still -1 in
    // C++; adding 6 makes it 5. Going up from 5 gives 0.
    m_LastIndex = ((m_LastIndex + (up ? 1 : -1)) % count + count) % count;
    TrySelectSlot(m_LastIndex);
}

// Builds the frame on first use and caches it in m_Frame; later calls return the same image. It
// answers null while the container or its slots' parent is missing, so callers must check.
Image* Hotbar::Frame() {
    if (Image* frame = m_Frame.Get()) return frame;
    const ItemContainer* container = m_HotbarContainer.Get();
    SceneObject* parent = container ? container->m_SlotsParent.Get() : nullptr;
    if (!parent) return nullptr;
    SceneObject& object = parent->GetScene().CreateObject(kFrameName, &parent->GetTransform());
    RectOf(object);
    Image& image = object.AddComponent<Image>();
    image.SetRaycastTarget(false);  // taps go through to the slot below
    image.SetSprite(m_FrameSprite);
    image.SetColor(m_FrameColor);
    if (m_FrameSprite.empty()) {
        // Without a picture the frame is its four edges, so the slot stays visible inside.
        image.SetColor({0, 0, 0, 0});
        struct Edge {
            const char* name;
            Vector2 anchorMin, anchorMax, pivot;
            bool vertical;
        };
        // The anchors stretch an edge along its side, so only its thickness is given. "Top" spans
        // x from 0 to 1 at y 1 with size 0 by m_FrameEdge, and its pivot at y 1 makes it grow
        // inwards.
        for (const Edge& e :
             {Edge{"Top", {0, 1}, {1, 1}, {0.5f, 1}, false}, Edge{"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, false},
              Edge{"Left", {0, 0}, {0, 1}, {0, 0.5f}, true},
              Edge{"Right", {1, 0}, {1, 1}, {1, 0.5f}, true}}) {
            SceneObject& edge = parent->GetScene().CreateObject(e.name, &object.GetTransform());
            RectOf(edge).Set(e.anchorMin, e.anchorMax, e.pivot,
                             e.vertical ? Vector2{m_FrameEdge, 0} : Vector2{0, m_FrameEdge}, {0, 0});
            Image& line = edge.AddComponent<Image>();
            line.SetRaycastTarget(false);
            line.SetColor(m_FrameColor);
        }
    }
    // Created hidden; PlaceFrame shows it once there is a slot to mark.
    object.SetActive(false);
    m_Frame = Handle<Image>(&image);
    return &image;
}

void Hotbar::PlaceFrame(Slot& slot) {
    Image* frame = Frame();
    if (!frame) return;
    SceneObject& object = frame->GameObject();
    object.SetActive(true);
    // The last child: drawn over the slots.
    object.GetTransform().SetAsLastSibling();
    RectTransform& rect = RectOf(object);
    const RectTransform* target = slot.GameObject().GetComponent<RectTransform>();
    // Copying anchors and position puts the frame over the slot only because both are laid out
    // under the same parent.
    if (target) {
        // The slot's own rectangle (so its centre and size), at scale 1.
        rect.Set(target->AnchorMin(), target->AnchorMax(), target->Pivot(), target->SizeDelta(),
                 target->AnchoredPosition());
    }
    object.GetTransform().SetLocalScale(Vector3::One());
}

}  // namespace cw
