/*
 * Connects one anvil at a time to the screen. Opening goes through the inventory's OpenAnvil
 * attempt: the inventory state must change first, then the containers are bound to the anvil's
 * holders and its progress and ready values are listened to. From then on each notification
 * redraws the bar or the materials text from the anvil's current values. When the inventory
 * closes, the anvil is saved, its listeners are removed and the handle is cleared, in that order.
 */
#include "game/stations/AnvilGUI.h"

#include <cstdio>

#include "engine/core/FormatText.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/Slot.h"
#include "game/stations/Anvil.h"

namespace cw {

namespace {
// Null when no descendant has the name or the one found carries no container; callers keep the
// result in a handle and test it on use.
ItemContainer* ContainerBelow(SceneObject& root, const char* name) {
    SceneObject* found = root.FindDescendant(name);
    return found ? found->GetComponent<ItemContainer>() : nullptr;
}
}  // namespace

std::string AnvilGUI::Hex(const Color& color) {
    const Color32 c = Color32::FromColor(color);
    // Room for '#', six digits and the terminating zero. Alpha is dropped: red 1, green 0, blue 0
    // gives "#FF0000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

void AnvilGUI::Awake() {
    m_InputContainer = Handle<ItemContainer>(ContainerBelow(GameObject(), kInputName));
    m_ResultContainer = Handle<ItemContainer>(ContainerBelow(GameObject(), kResultName));
    // The inventory controller may wake after the screen: hook up once the build has woken.
    GameObject().GetScene().GetEngine().WhenBuilt([self = Handle<AnvilGUI>(this)] {
        AnvilGUI* gui = self.Get();
        InventoryController* inventory = InventoryController::Instance();
        // This runs later than Awake, so the screen may be gone by then; without a controller,
        // opening an anvil is left without an answer from here.
        if (!gui || !inventory) return;
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&AnvilGUI::OnChanged_State>(gui));
        inventory->OpenAnvil.SetTryer(
            Attempt<Handle<Anvil>>::GenericTryerDelegate::Bind<&AnvilGUI::Try_OpenAnvil>(gui));
    });
    if (Button* button = m_RepairButton.Get()) {
        Handle<AnvilGUI> self(this);
        button->OnClick().AddListener([self] {
            if (AnvilGUI* gui = self.Get()) gui->On_ButtonClicked();
        });
    }
}

void AnvilGUI::Start() {
    m_EnoughHex = Hex(m_HasEnoughColor);
    m_NotEnoughHex = Hex(m_NotEnoughColor);
    InventoryController* inventory = InventoryController::Instance();
    if (ItemContainer* container =
            inventory ? inventory->FindCollection(InventoryController::kInventoryName) : nullptr) {
        m_InventoryContainer = Handle<ItemContainer>(container);
        container->Slot_Refreshed.AddListener(
            Message<Slot>::Listener::Bind<&AnvilGUI::On_InventorySlotRefreshed>(this));
    }
    Redraw();
}

void AnvilGUI::OnDestroy() {
    // The anvil can outlive the screen, so its listeners must not stay bound to this object.
    Forget();
}

bool AnvilGUI::Try_OpenAnvil(Handle<Anvil>& handle) {
    InventoryController* inventory = InventoryController::Instance();
    Anvil* anvil = handle.Get();
    if (!inventory || !anvil || !inventory->IsClosed()) return false;
    // A refused state change leaves the screen as it was, since nothing has been bound yet. The
    // state listener also runs on this change, but returns early because the inventory is no
    // longer closed.
    if (!inventory->SetState.Try(ET::InventoryState::Anvil)) return false;
    m_CurrentAnvil = handle;
    if (ItemContainer* input = m_InputContainer.Get()) input->Setup(anvil->InputHolder());
    if (ItemContainer* result = m_ResultContainer.Get()) result->Setup(anvil->ResultHolder());
    anvil->RepairProgress.AddChangeListener(
        Value<float>::Listener::Bind<&AnvilGUI::OnChanged_RepairProgress>(this));
    anvil->InputItemReadyForRepair.AddChangeListener(
        Value<bool>::Listener::Bind<&AnvilGUI::OnChanged_InputReady>(this));
    // The listeners report only later changes, so the bar and the text are brought up to date once
    // by hand, for example for a repair already under way.
    OnChanged_RepairProgress();
    Redraw();
    return true;
}

void AnvilGUI::On_ButtonClicked() {
    // The anvil's own start check decides, so a click without a ready item, with a full result
    // slot or with too few materials starts nothing.
    if (Anvil* anvil = m_CurrentAnvil.Get()) anvil->Repairing.TryStart();
}

void AnvilGUI::OnChanged_State() {
    InventoryController* inventory = InventoryController::Instance();
    // Called on every state change; it acts only on closing, and only while an anvil is open.
    if (!m_CurrentAnvil.Get() || !inventory || !inventory->IsClosed()) return;
    // Closing the screen is when the anvil's contents are kept.
    m_CurrentAnvil->SaveItems();
    // Must come after saving, because it clears the handle the save goes through.
    Forget();
    Redraw();
}

// Removal binds the same method and object again to name the listener that was added. Skipping it
// would leave a closed anvil updating the screen, and reopening would add the listeners again.
// With no anvil open it only clears the handle.
void AnvilGUI::Forget() {
    if (Anvil* anvil = m_CurrentAnvil.Get()) {
        anvil->RepairProgress.RemoveChangeListener(
            Value<float>::Listener::Bind<&AnvilGUI::OnChanged_RepairProgress>(this));
        anvil->InputItemReadyForRepair.RemoveChangeListener(
            Value<bool>::Listener::Bind<&AnvilGUI::OnChanged_InputReady>(this));
    }
    m_CurrentAnvil = {};
}

void AnvilGUI::OnChanged_RepairProgress() {
    Anvil* anvil = m_CurrentAnvil.Get();
    // Without an open anvil the bar is emptied; otherwise progress is the filled share, so 0.4
    // fills 40 percent.
    if (Image* bar = m_ProgressBar.Get()) bar->SetFillAmount(anvil ? anvil->RepairProgress.Get() : 0.0f);
}

void AnvilGUI::OnChanged_InputReady() {
    // Also reached when the anvil announces an unchanged flag after a recount, which is how new
    // amounts get to the text.
    Redraw();
}

void AnvilGUI::On_InventorySlotRefreshed(const Slot&) {
    // The anvil listens to the same slots. If this listener runs before its recount, the anvil's
    // forced update redraws the text once more.
    Redraw();
}

std::string AnvilGUI::RequiredItemsText() {
    Anvil* anvil = m_CurrentAnvil.Get();
    // The order matters: an empty input also has the ready flag false, and would otherwise be
    // described as an item that needs no repair.
    if (!anvil || !anvil->InputHolder()->HasItem()) return std::string(kPlaceItemText);
    if (!anvil->InputItemReadyForRepair.Get()) return std::string(kNoRepairText);
    // Covers a call made before Start has worked out the colour texts.
    if (m_EnoughHex.empty()) {
        m_EnoughHex = Hex(m_HasEnoughColor);
        m_NotEnoughHex = Hex(m_NotEnoughColor);
    }
    std::string text(kRequiresText);
    // The line shows the amount needed, not the amount held: needing 4 with 3 at hand prints 4 in
    // the not-enough colour.
    for (const auto& entry : anvil->RequiredItems())
        text += FormatText(kRequirementLine, {entry.HasEnough() ? m_EnoughHex : m_NotEnoughHex, entry.Name,
                                              FormatInt(entry.Needs)});
    return text;
}

void AnvilGUI::Redraw() {
    if (Text* text = m_RequiredItemsText.Get()) text->SetText(RequiredItemsText());
}

// Null while no anvil is open, and also once the open one has been destroyed.
Anvil* AnvilGUI::CurrentAnvil() const {
    return m_CurrentAnvil.Get();
}

ItemContainer* AnvilGUI::InputContainer() const {
    return m_InputContainer.Get();
}

ItemContainer* AnvilGUI::ResultContainer() const {
    return m_ResultContainer.Get();
}

}  // namespace cw
