/*
 * Shows a list of item holders through interface slots and edits the holders by way of those
 * slots. Until Setup has run there is no slot to add to or take from; it pairs slot i with holder
 * i and listens to the slot's events, which are passed on through the container's own events.
 * Adding and removing by kind or name walks the slot list in CollectionUtils. Shift-click and
 * AddAllFrom share one helper that offers a stack to another container, then takes the accepted
 * count from the source.
 */
#include "game/items/ItemContainer.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/core/GameController.h"
#include "game/items/CollectionUtils.h"
#include "game/items/GUIController.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {
constexpr const char* kInventory = "Inventory";
constexpr const char* kHotbar = "Hotbar";
constexpr const char* kLoot = "Loot";

// Offers the slot's stack to `target`; what it took leaves the slot.
void MoveStack(Slot& slot, ItemContainer& target) {
    // Holds its own reference, so the item outlives the change to the slot that follows.
    const SavableItemPtr item = slot.CurrentItem();
    int32_t added = 0;
    target.TryAddItem(item, added);
    int32_t removed = 0;
    // The target receives clones, so the same count has to leave the source or the items would be
    // doubled. With a stack of 10 of which 6 fitted, 6 are removed and 4 stay; when nothing fitted
    // the source is not touched.
    if (added > 0 && slot.ItemHolder()) slot.ItemHolder()->RemoveFromStack(added, removed);
}
}  // namespace

ItemContainer::~ItemContainer() {
    // The slot listeners capture this container, so they must be gone before its memory is. After
    // OnDestroy the list is already empty and this does nothing.
    Unsubscribe();
}

void ItemContainer::Awake() {
    // Slots authored in the panel take the container's requirements.
    for (Slot* slot : ChildSlots()) {
        // An empty list on the container leaves the slot's own authored requirements in place.
        if (!m_RequiredCategories.empty()) slot->m_RequiredCategories = m_RequiredCategories;
        if (!m_RequiredProperties.empty()) slot->m_RequiredProperties = m_RequiredProperties;
    }
}

void ItemContainer::OnDestroy() {
    Unsubscribe();
}

bool ItemContainer::IsOpen() const {
    if (!m_SetUp) return false;
    if (!m_Window) return true;
    // Asks for the state in the hierarchy, so a window that is itself active under an inactive
    // parent counts as closed.
    return m_Window->ActiveInHierarchy();
}

const ItemDatabase* ItemContainer::Database() const {
    if (m_Database) return m_Database.get();
    return GameController::ItemDatabase().get();
}

std::vector<Slot*> ItemContainer::ChildSlots() const {
    std::vector<Slot*> slots;
    if (!m_SlotsParent) return slots;
    // Looks at direct children only; a child without a Slot component is passed over, so slot
    // numbers can differ from child numbers.
    for (Transform* child : m_SlotsParent->GetTransform().Children())
        if (Slot* slot = child->GameObject().GetComponent<Slot>()) slots.push_back(slot);
    return slots;
}

void ItemContainer::Unsubscribe() {
    for (auto& sub : m_Subscriptions) {
        Slot* slot = sub.slot.Get();
        // The slot may have been destroyed before its container; then there is nothing left to
        // detach.
        if (!slot) continue;
        slot->PointerDown.RemoveListener(sub.pointerDown);
        slot->PointerUp.RemoveListener(sub.pointerUp);
        slot->E_Select.RemoveListener(sub.select);
        slot->BeginDrag.RemoveListener(sub.beginDrag);
        slot->Drag.RemoveListener(sub.drag);
        slot->EndDrag.RemoveListener(sub.endDrag);
        // This listener is identified by its method and object instead of a stored number, so the
        // binding must match the one made in Setup.
        slot->Refreshed.RemoveListener(Message<Slot>::Listener::Bind<&ItemContainer::On_SlotRefreshed>(this));
        // Unlinked last, when the listeners are off, so a refresh caused by unlinking would not be
        // forwarded.
        slot->LinkWithHolder(nullptr);
    }
    m_Subscriptions.clear();
}

void ItemContainer::Setup(const std::vector<ItemHolderPtr>& holders) {
    if (m_SlotTemplate.empty() || !m_SlotsParent) return;
    // Must come before the new links: a repeated Setup would otherwise leave the old listeners on
    // reused slots and forward their events twice. The early return above keeps an earlier set-up
    // as it was.
    Unsubscribe();
    m_ItemHolders = holders;

    std::vector<Slot*> slots = ChildSlots();
    Engine& engine = Engine::Current();
    // Creates just the missing slots: with 6 holders and 4 child slots it makes 2. With 4 holders
    // and 6 child slots it makes none, and the loop below hides the last two.
    while (slots.size() < holders.size()) {
        SceneObject* made = engine.Instantiate(m_SlotTemplate, {}, {}, &m_SlotsParent->GetTransform());
        Slot* slot = made ? made->GetComponent<Slot>() : nullptr;
        if (!slot) {
            if (made) engine.Destroy(made);
            break;  // an unknown template or one without a slot: show what fits
        }
        made->GetTransform().SetLocalPosition({0, 0, 0});
        made->GetTransform().SetLocalScale({1, 1, 1});
        // Unlike in Awake, the lists are assigned even when empty, so a created slot carries
        // exactly the container's requirements.
        slot->m_RequiredCategories = m_RequiredCategories;
        slot->m_RequiredProperties = m_RequiredProperties;
        slots.push_back(slot);
    }

    m_Slots.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot* slot = slots[i];
        const bool shown = i < holders.size();
        slot->GameObject().SetActive(shown);
        if (!shown) continue;
        m_Slots.emplace_back(slot);
        slot->SetParent(this);
        // Linked before the Refreshed listener is added, so a refresh caused by linking is not
        // forwarded from here.
        slot->LinkWithHolder(holders[i]);

        SlotSubscription sub;
        sub.slot = Handle<Slot>(slot);
        sub.pointerDown = slot->PointerDown.AddListener(
            [this](const PointerEventData& data, Slot& s) { On_SlotPointerDown(data, s); });
        sub.pointerUp = slot->PointerUp.AddListener(
            [this](const PointerEventData& data, Slot& s) { Slot_PointerUp.Invoke(data, s); });
        sub.select = slot->E_Select.AddListener(
            [this](const BaseEventData& data, Slot& s) { Slot_Select.Invoke(data, s); });
        // The drag events also pass this container, which tells a listener where the drag takes
        // place.
        sub.beginDrag = slot->BeginDrag.AddListener(
            [this](const PointerEventData& data, Slot& s) { Slot_BeginDrag.Invoke(data, s, *this); });
        sub.drag = slot->Drag.AddListener(
            [this](const PointerEventData& data, Slot& s) { Slot_Drag.Invoke(data, s, *this); });
        sub.endDrag = slot->EndDrag.AddListener(
            [this](const PointerEventData& data, Slot& s) { Slot_EndDrag.Invoke(data, s, *this); });
        slot->Refreshed.AddListener(Message<Slot>::Listener::Bind<&ItemContainer::On_SlotRefreshed>(this));
        m_Subscriptions.push_back(sub);
    }
    m_SetUp = true;
}

void ItemContainer::On_SlotRefreshed(const Slot& slot) {
    Slot_Refreshed.Send(slot);
}

// The result reports whether anything fitted, not whether all did: for 10 offered and 4 placed it
// returns true with added at 4, and the caller has to deal with the other 6.
bool ItemContainer::TryAddItem(const ItemDataPtr& itemData, int32_t amount, int32_t& added) {
    CollectionUtils::AddItem(itemData, amount, m_Slots, added);
    return added > 0;
}

bool ItemContainer::TryAddItem(const ItemDataPtr& itemData, int32_t amount) {
    int32_t added = 0;
    return TryAddItem(itemData, amount, added);
}

bool ItemContainer::TryAddItem(const ItemDataPtr& itemData, int32_t amount, int32_t slotId, int32_t& added) {
    added = 0;
    // The id is an index into the shown slots: with 6 slots, 0 to 5 are accepted. The sign is
    // checked before the cast to size_t, which would turn a negative id into a huge index.
    if (slotId < 0 || slotId >= static_cast<int32_t>(m_Slots.size())) return false;
    Slot* slot = m_Slots[static_cast<size_t>(slotId)].Get();
    if (!slot || !slot->ItemHolder()) return false;
    return slot->ItemHolder()->TryAddItem(itemData, amount, added);
}

bool ItemContainer::TryAddItem(std::string_view name, int32_t amount, int32_t& added) {
    added = 0;
    const ItemDatabase* database = Database();
    ItemDataPtr data;
    if (!database || !database->FindItemByName(name, data)) return false;
    return TryAddItem(data, amount, added);
}

bool ItemContainer::TryAddItem(std::string_view name, int32_t amount) {
    int32_t added = 0;
    return TryAddItem(name, amount, added);
}

bool ItemContainer::TryAddItem(const SavableItemPtr& item, int32_t& added) {
    added = 0;
    if (!item || !item->ItemData()) return false;
    // Hands over the item's current values, so a worn piece keeps its wear instead of getting the
    // defaults of its kind. The source item is left unchanged; whoever is moving it must take the
    // added count away.
    CollectionUtils::AddItem(item->ItemData(), item->CurrentInStack(), m_Slots, added,
                             &item->CurrentPropertyValues());
    return added > 0;
}

bool ItemContainer::TryAddItem(const SavableItemPtr& item) {
    int32_t added = 0;
    return TryAddItem(item, added);
}

bool ItemContainer::TryRemoveItem(const SavableItemPtr& item) {
    if (!item) return false;
    for (const auto& slot : m_Slots) {
        // Compares the object, not the kind, so another stack of the same item is not taken by
        // mistake. Clearing the holder removes the whole stack.
        if (slot && slot->ItemHolder() && slot->ItemHolder()->CurrentItem() == item) {
            slot->ItemHolder()->SetItem(nullptr);
            return true;
        }
    }
    return false;
}

void ItemContainer::RemoveItems(std::string_view itemName, int32_t amount, int32_t& removed) {
    CollectionUtils::RemoveItems(itemName, amount, m_Slots, removed);
}

void ItemContainer::RemoveItems(std::string_view itemName, int32_t amount) {
    int32_t removed = 0;
    RemoveItems(itemName, amount, removed);
}

bool ItemContainer::HasItem(const SavableItemPtr& item) const {
    if (!item) return false;
    // Searches the holders instead of the slots, so a holder for which no slot could be made is
    // covered too.
    for (const auto& holder : m_ItemHolders)
        if (holder && holder->CurrentItem() == item) return true;
    return false;
}

// Sums stack sizes, not slots: stacks of 20 and 5 count as 25.
int32_t ItemContainer::GetItemCount(int32_t itemID) const {
    int32_t count = 0;
    for (const auto& slot : m_Slots)
        if (slot && slot->HasItem() && slot->CurrentItem()->Id() == itemID)
            count += slot->CurrentItem()->CurrentInStack();
    return count;
}

int32_t ItemContainer::GetItemCount(std::string_view itemName) const {
    int32_t count = 0;
    for (const auto& slot : m_Slots)
        if (slot && slot->HasItem() && slot->CurrentItem()->Name() == itemName)
            count += slot->CurrentItem()->CurrentInStack();
    return count;
}

void ItemContainer::AddAllFrom(ItemContainer& other) {
    if (&other == this) return;  // adding a container to itself would double every stack
    for (const auto& slot : other.Slots())
        if (slot && slot->HasItem()) MoveStack(*slot, *this);
}

void ItemContainer::On_SlotPointerDown(const PointerEventData& data, Slot& slot) {
    // Listeners run first, and the test for an item comes after them, so it sees the slot as they
    // left it.
    Slot_PointerDown.Invoke(data, slot);
    if (!Input::GetKey(KeyCode::LeftShift) || data.Button != PointerButton::Left || !slot.HasItem()) return;
    QuickMove(slot);
}

void ItemContainer::QuickMove(Slot& slot) {
    GUIController* controller = Controller<GUIController>();
    if (!controller) return;
    ItemContainer* target = nullptr;
    if (_Name == kInventory) {
        // The loot panel exists only where the game has storage; without it the hotbar takes the stack.
        ItemContainer* loot = controller->FindContainer(kLoot);
        // A loot container that was never set up, or whose window is inactive, counts as closed,
        // and the stack goes to the hotbar.
        target = loot && loot->IsOpen() ? loot : controller->GetContainer(kHotbar);
    } else {
        target = controller->GetContainer(kInventory);
    }
    if (target) MoveStack(slot, *target);
}

}  // namespace cw
