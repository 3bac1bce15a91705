/*
 * Runs the item panel as a chain of events. Start hooks the inspectable containers: a press
 * selects a slot, and the release on it opens the panel and follows that slot's deselection and
 * its holder. Deselection and each release start a one-frame wait that closes the panel unless the
 * selection or the pointer still justifies it, and a holder that becomes empty closes it at once.
 * The button handlers read the item from the followed slot at click time and change the stack, and
 * the holder's announcement carries that change back to the panel.
 */
#include "game/items/ItemInspector.h"

#include <algorithm>

#include <cmath>

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/ModelIcons.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/core/HealthEventData.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/ui/MessageDisplayer.h"
#include "game/ui/TextWrap.h"

namespace cw {

namespace {
constexpr const char* kWaitRoutine = "WaitAndSelect";

// A draw of a random integer property, or 0 without one.
int32_t Draw(const SavableItem& item, const char* property) {
    // Max is excluded, so a property of 5 - 10 yields 5 to 9.
    const ItemProperty::Value* value = item.GetPropertyValue(property);
    return value ? value->RandomInt().RandomValue() : 0;
}

void PushMessage(const char* pattern, const std::string& name) {
    if (MessageDisplayer* messages = MessageDisplayer::Instance())
        messages->PushMessage(FormatText(pattern, {name}));
}
}  // namespace

// The added 1 means even a fully worn item gives something back, and the cap then limits small
// amounts. Amount 10 at ratio 1 gives 6 + 1 = 7; amount 5 at ratio 0.5 gives 1.5, rounded to 2,
// plus 1 = 3; amount 1 at ratio 1 would give 2 and is cut to 1.
int ItemInspector::DismantledAmount(float ratio, int amount) {
    // Times 6 over 10 rather than times 0.6: a product that is a half on paper stays one, so
    // it rounds to the even neighbour as it should.
    const double product = static_cast<double>(ratio) * amount * 6.0 / 10.0;
    // Never more than the recipe took: crafting and dismantling must not make materials.
    return std::min(static_cast<int>(std::nearbyint(product)) + 1, amount);
}

void ItemInspector::Awake() {
    auto bind = [this](const Handle<Button>& button, void (ItemInspector::*handler)()) {
        if (Button* b = button.Get())
            m_ButtonIds.push_back(b->OnClick().AddListener([this, handler] { (this->*handler)(); }));
    };
    // The ids are stored in the order of these calls, and OnDestroy pairs them with buttons by
    // position, so both orders must change together.
    bind(m_DismantleButton, &ItemInspector::On_DismantleClicked);
    bind(m_DropButton, &ItemInspector::On_DropClicked);
    bind(m_ConsumeButton, &ItemInspector::On_ConsumeClicked);
}

void ItemInspector::Start() {
    // A second run would subscribe to each container again and handle every release twice.
    if (m_Started) return;
    m_Started = true;
    for (const Handle<ItemContainer>& handle : m_InspectableContainers) {
        ItemContainer* container = handle.Get();
        if (!container) continue;
        // The release handler accepts only a slot that is already selected, so it relies on the
        // pointer-down listener below having run first.
        const int id = container->Slot_PointerUp.AddListener(
            [this](const PointerEventData& data, Slot& slot) { On_Slot_PointerUp(data, slot); });
        m_Listened.push_back({handle, id, false});
        // A pressed slot becomes the selected element (slots are no selectable widgets by themselves).
        const int down = container->Slot_PointerDown.AddListener([](const PointerEventData&, Slot& slot) {
            if (EventSystem* events = EventSystem::Current())
                events->SetSelectedGameObject(&slot.GameObject());
        });
        m_Listened.push_back({handle, down, true});
    }
    // Replaces a configured container whenever a GUIController exists; without one, the configured
    // handle stays.
    if (GUIController* gui = Controller())
        m_InventoryContainer = Handle<ItemContainer>(gui->GetContainer("Inventory"));
}

// The release listeners capture this, so they must leave containers that may outlive the panel.
// The down flag tells which of the two events an id belongs to.
void ItemInspector::OnDestroy() {
    for (const Listened& l : m_Listened)
        if (ItemContainer* container = l.container.Get())
            (l.down ? container->Slot_PointerDown : container->Slot_PointerUp).RemoveListener(l.id);
    m_Listened.clear();
    StopFollowingSlot();
    // The buttons die with the panel or before it; their lists hold lambdas bound to this.
    int i = 0;
    for (const Handle<Button>* button : {&m_DismantleButton, &m_DropButton, &m_ConsumeButton})
        if (Button* b = button->Get(); b && i < static_cast<int>(m_ButtonIds.size()))
            b->OnClick().RemoveListener(m_ButtonIds[i++]);
}

void ItemInspector::On_Slot_PointerUp(const PointerEventData&, Slot& slot) {
    const InventoryController* inventory = InventoryController::Instance();
    const EventSystem* events = EventSystem::Current();
    const bool selected = events && events->CurrentSelectedGameObject() == &slot.GameObject();
    // A release that fails this test leaves the shown item alone but still reaches the wait below,
    // which may close the panel.
    if (inventory && !inventory->IsClosed() && slot.HasItem() && selected) {
        if (SceneObject* window = m_Window.Get()) window->SetActive(true);
        Log::Info("test button " + slot.GameObject().Name());
        ShowInfo(*slot.CurrentItem());
        // One slot is followed at a time: its deselection and its holder's changes.
        StopFollowingSlot();
        m_InspectedSlot = Handle<Slot>(&slot);
        m_DeselectId =
            slot.E_Deselect.AddListener([this](const BaseEventData&, Slot&) { RestartWaitAndSelect(); });
        // The holder is kept by shared pointer, so its listener can be removed later even if the
        // slot is gone by then.
        m_InspectedHolder = slot.ItemHolder();
        m_InspectedHolder->Updated.AddListener(
            Message<ItemHolder>::Listener::Bind<&ItemInspector::On_InspectedHolderUpdated>(this));
    }
    RestartWaitAndSelect();
}

// Must run before m_InspectedSlot and m_DeselectId are overwritten, since they are what identifies
// the old subscription. The holder's listener has no id and is removed by an equal binding to the
// same method and object.
void ItemInspector::StopFollowingSlot() {
    if (Slot* slot = m_InspectedSlot.Get()) slot->E_Deselect.RemoveListener(m_DeselectId);
    if (m_InspectedHolder)
        m_InspectedHolder->Updated.RemoveListener(
            Message<ItemHolder>::Listener::Bind<&ItemInspector::On_InspectedHolderUpdated>(this));
    m_InspectedHolder.reset();
    m_DeselectId = 0;
}

void ItemInspector::RestartWaitAndSelect() {
    // Leaves at most one wait pending, so the check runs one frame after the latest event. It
    // stops every routine of this behaviour, which any routine added later would have to allow
    // for.
    StopAllRoutines();
    if (IsActiveAndEnabled()) StartRoutine(C_WaitAndSelect(), kWaitRoutine);
}

Routine ItemInspector::C_WaitAndSelect() {
    // Deselection can be announced before the next object is selected; a frame later the new
    // selection can be read.
    co_await NextFrame{};
    const EventSystem* events = EventSystem::Current();
    SceneObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    const Slot* slot = selected ? selected->GetComponent<Slot>() : nullptr;
    // Any filled slot keeps the panel open, not just the followed one, so moving between items
    // does not close it.
    if (slot && slot->HasItem()) co_return;
    // A press on the panel itself took the selection (one of its buttons, held until the click
    // comes on release): the panel stays for the click.
    if (!selected && PointerOnWindow()) co_return;
    const SceneObject* window = m_Window.Get();
    if (selected && window && selected->GetTransform().IsChildOf(window->GetTransform())) co_return;
    // Reached with nothing selected and the pointer off the panel, with an empty slot selected, or
    // with an object outside the window selected.
    CloseWindow();
}

void ItemInspector::On_InspectedHolderUpdated(const ItemHolder& holder) {
    // Count and property changes are announced too; only an emptied holder ends the inspection.
    if (holder.HasItem()) return;
    CloseWindow();
    StopFollowingSlot();
}

bool ItemInspector::PointerOnWindow() const {
    const SceneObject* window = m_Window.Get();
    const RectTransform* rect =
        window && window->ActiveInHierarchy() ? window->GetComponent<RectTransform>() : nullptr;
    return rect && rect->ScreenRect().Contains(Input::MousePosition());
}

void ItemInspector::CloseWindow() {
    if (SceneObject* window = m_Window.Get()) window->SetActive(false);
}

void ItemInspector::ClearSelection() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}

void ItemInspector::SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

// An item without a definition leaves the previous contents in place. Otherwise texts that do not
// apply are set empty, and the bar and buttons are hidden, so nothing of the last item shown
// remains.
void ItemInspector::ShowInfo(const SavableItem& item) {
    const ItemData* data = item.ItemData().get();
    if (!data) return;
    SetText(m_ItemName, data->DisplayName().empty() ? data->Name() : data->DisplayName());
    SetText(m_MainDescription,
            data->Descriptions().empty() ? std::string() : WrapText(item.GetDescription(0), m_LineLength));
    SetText(m_SecondaryDescription,
            data->Descriptions().size() < 2 ? std::string() : WrapText(item.GetDescription(1), m_LineLength));
    // The icon the slots show: drawn from the model where there is one, else the coloured tile.
    if (Image* icon = m_Icon.Get()) {
        const bool modelIcon = ModelIcons::Has(data->Name());
        icon->SetSprite(modelIcon ? ModelIcons::SpriteName(data->Name()) : std::string());
        icon->SetColor(modelIcon ? Color::White() : data->Icon().m_Color);
    }
    if (DurabilityBar* bar = m_DurabilityBar.Get()) {
        const ItemProperty::Value* durability = item.GetPropertyValue("Durability");
        bar->SetActive(durability != nullptr);
        if (durability) bar->SetFillAmount(durability->Float().Ratio());
    }
    const ItemProperty::Value* magazine = item.GetPropertyValue("Magazine");
    SetText(m_Magazine, magazine ? "Magazine: " + magazine->ToString() : std::string());
    if (Button* consume = m_ConsumeButton.Get())
        consume->GameObject().SetActive(item.HasProperty("Can Consume"));
    if (Button* dismantle = m_DismantleButton.Get())
        dismantle->GameObject().SetActive(item.HasProperty("Can Dismantle"));
}

void ItemInspector::On_ConsumeClicked() {
    Slot* slot = m_InspectedSlot.Get();
    // A shared copy keeps the item alive even when the removal below empties the holder.
    const SavableItemPtr item = slot ? slot->CurrentItem() : nullptr;
    PlayerEventHandler* player = Player();
    if (!item || !player || !item->HasProperty("Can Consume")) return;
    const float now = Time::Now();
    // Exactly 3 seconds is still refused. The initial time of -4 lets a consumption at time 0
    // through, since 0 + 4 is more than 3.
    if (!(now - m_LastConsumeTime > kConsumeInterval)) return;

    if (item->HasProperty("Thirst Change"))
        player->Thirst.Set(player->Thirst.Get() + static_cast<float>(Draw(*item, "Thirst Change")));
    if (item->HasProperty("Hunger Change"))
        player->Hunger.Set(player->Hunger.Get() + static_cast<float>(Draw(*item, "Hunger Change")));
    if (item->HasProperty("Health Change"))
        player->ChangeHealth.Try(HealthEventData(static_cast<float>(Draw(*item, "Health Change"))));
    if (const ItemProperty::Value* sound = item->GetPropertyValue("Consume Sound"))
        if (AudioUtils* audio = GameController::Audio()) audio->Play2D(sound->Sound(), m_ConsumeVolume);

    // The last piece goes through the long RemoveFromStack, which empties the holder instead of
    // leaving an item with count 0; the resulting Updated closes the panel through
    // On_InspectedHolderUpdated.
    if (item->CurrentInStack() == 1) {
        // One unit is dismantled (the return is one unit's); the rest of a stack stays.
        int removed = 0;
        slot->ItemHolder()->RemoveFromStack(1, removed);
        ClearSelection();
    } else {
        // The holder listens to its item, so lowering the count here, say from 3 to 2, still sends
        // Updated, and the panel stays open.
        item->SetCurrentInStack(item->CurrentInStack() - 1);
    }
    // Set only after a real consumption, so refused clicks do not lengthen the wait.
    m_LastConsumeTime = now;
}

void ItemInspector::On_DismantleClicked() {
    Slot* slot = m_InspectedSlot.Get();
    const SavableItemPtr item = slot ? slot->CurrentItem() : nullptr;
    if (!item || !item->ItemData()) return;
    // This refers into the item's definition, so the copy of the item above must outlive the loop
    // over the materials.
    const RecipePtr& recipe = item->ItemData()->Recipe();
    const ItemProperty::Value* durability = item->GetPropertyValue("Durability");
    if (!recipe || recipe->RequiredItems().empty() || !durability) {
        // Nothing to give back: the item stays rather than vanishing for nothing.
        PushMessage(kNotDismantledMessage, item->Name());
        return;
    }
    const ItemProperty::Float wear = durability->Float();
    // A zero default counts as fully worn rather than dividing by zero. Current 50 of default 100
    // gives 0.5, so a required amount of 10 returns 3 + 1 = 4.
    const float ratio = wear.Default() != 0 ? wear.Current() / wear.Default() : 0.0f;
    // One unit is dismantled (the return is one unit's); the rest of a stack stays.
    int removed = 0;
    // Removal comes before the materials are added, so a last unit taken from the inventory frees
    // its slot for them.
    slot->ItemHolder()->RemoveFromStack(1, removed);
    if (ItemContainer* inventory = m_InventoryContainer.Get())
        for (const RequiredItem& required : recipe->RequiredItems())
            inventory->TryAddItem(required.Name(), DismantledAmount(ratio, required.Amount()));
    PushMessage(kDismantledMessage, item->Name());
    m_DismantleAudio.Play2D(ItemSelectionMethod::RandomlyButExcludeLast);
}

void ItemInspector::On_DropClicked() {
    Slot* slot = m_InspectedSlot.Get();
    const SavableItemPtr item = slot ? slot->CurrentItem() : nullptr;
    if (!item) return;
    Log::Info("drop  " + item->Name());
    PlayerEventHandler* player = Player();
    // Compares the item instance, not its kind, so dropping a second item like the equipped one
    // leaves the equipped one in hand. Unequipping is requested before the item leaves the slot.
    if (player && player->EquippedItem.Get() == item) player->ChangeEquippedItem.Try(nullptr, true);
    if (InventoryController* inventory = InventoryController::Instance())
        if (inventory->Try_DropItem(item, slot))
            m_ItemDropAudio.Play2D(ItemSelectionMethod::RandomlyButExcludeLast, 1);
    // The selection is cleared whether or not the drop succeeded; the sound plays only when it
    // did.
    ClearSelection();
}

}  // namespace cw
