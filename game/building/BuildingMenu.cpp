/*
 * Runs the building window as a player activity and keeps the on-screen controls matched to it.
 * Start hooks two tryers into SelectBuildable, so opening and closing happen inside the activity's
 * own start and stop attempts. What is shown after closing depends on whether the builder still
 * has a preview, and Update restores the usual controls once that preview is gone. Category
 * presses arrive separately through SelectCategory.
 */
#include "game/building/BuildingMenu.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/PlayerBuilder.h"
#include "game/core/GameController.h"
#include "game/core/ItemSelectionMethod.h"
#include "game/crafting/Window.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/SavableItem.h"

namespace cw {

RectTransform* BuildingMenu::SelectionHighlight() const {
    return m_SelectionHighlight.Get();
}

// The negative angle makes positive values run clockwise. An angle of 90 at distance 200 turns up
// into right, giving the position (200, 0).
void BuildingMenu::PlaceOnRing(RectTransform& target, float angle, float distance) {
    const Quaternion turn = Quaternion::Euler(0, 0, -angle);
    const Vector3 at = turn * Vector3::Up() * distance;
    target.SetAnchoredPosition({at.x, at.y});
    target.GetTransform().SetLocalRotation(turn);
}

void BuildingMenu::Start() {
    if (PlayerEventHandler* player = Player()) {
        player->SelectBuildable.AddStartTryer(
            TryerDelegate::Bind<&BuildingMenu::TryStart_SelectBuildable>(this));
        player->SelectBuildable.AddStopTryer(
            TryerDelegate::Bind<&BuildingMenu::TryStop_SelectBuildable>(this));
    }
    m_Inventory = Handle<InventoryController>(InventoryController::Instance());
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&BuildingMenu::OnChanged_InventoryState>(this));
}

void BuildingMenu::Update() {
    // The placement controls belong to a preview: they go when it does (the item left the
    // hand, or the last placeable was set down) and the usual controls come back.
    const SceneObject* buttons = BuildButtons.Get();
    const PlayerEventHandler* player = Player();
    // Requiring the build buttons to be visible makes this a one-time switch: the block hides
    // them, so later frames pass over it.
    if (buttons && buttons->ActiveSelf() && player && !player->SelectBuildable.Active() && !PreviewExists()) {
        SetActive(BuildButtons, false);
        SetActive(ControlButtons, true);
        SetActive(Hotbar, true);
    }
}

// A missing player or a player without a builder counts as having no preview.
bool BuildingMenu::PreviewExists() {
    PlayerEventHandler* player = Player();
    const PlayerBuilder* builder = player ? player->GameObject().GetComponent<PlayerBuilder>() : nullptr;
    return builder && builder->m_BuildingHelpers.PreviewExists();
}

void BuildingMenu::SetActive(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

void BuildingMenu::SelectCategory(BuildingCategory& category) {
    // Hiding comes before showing, so pressing the selected category again ends with its pieces
    // visible.
    if (BuildingCategory* previous = m_SelectedCategory.Get()) previous->ShowPieces(false);
    m_SelectedCategory = Handle<BuildingCategory>(&category);
    if (category.CategoryIndex >= 1) category.ShowPieces(true);
    m_CategoryIndex = category.CategoryIndex;
    // With a spacing of 45, category 2 puts the highlight 90 degrees clockwise from the top.
    if (RectTransform* highlight = m_SelectionHighlight.Get())
        PlaceOnRing(*highlight, m_Spacing * static_cast<float>(m_CategoryIndex), m_Distance);
    m_RefreshAudio.Play2D(ItemSelectionMethod::RandomlyButExcludeLast);
    if (Text* name = m_CategoryName.Get()) name->SetText(category.CategoryName());
}

// Every refusal comes before the first change to the screen, so a failed start leaves the controls
// as they were. A missing inventory does not prevent opening, but one that is not closed does.
bool BuildingMenu::TryStart_SelectBuildable() {
    PlayerEventHandler* player = Player();
    const InventoryController* inventory = m_Inventory.Get();
    if (!player || (inventory && !inventory->IsClosed())) return false;
    const SavableItemPtr& item = player->EquippedItem.Get();
    if (!item || !item->HasProperty(PlayerBuilder::kBuildingProperty)) return false;
    SetActive(ControlButtons, false);
    SetActive(BuildButtons, false);
    SetActive(Hotbar, false);
    if (Button* close = CloseButton.Get()) {
        // One listener however often the menu opens.
        close->OnClick().RemoveAllListeners();
        // The listener holds a handle instead of a plain pointer, so a click after the menu is
        // gone does nothing.
        Handle<BuildingMenu> self(this);
        close->OnClick().AddListener([self] {
            if (BuildingMenu* menu = self.Get())
                if (PlayerEventHandler* p = menu->Player()) p->SelectBuildable.TryStop();
        });
        close->GameObject().SetActive(true);
    }
    if (gui::Window* window = m_Window.Get()) window->Open();
    return true;
}

// Never refuses, so only another tryer can keep the activity running.
bool BuildingMenu::TryStop_SelectBuildable() {
    if (gui::Window* window = m_Window.Get()) window->Close(false);
    if (Button* close = CloseButton.Get()) close->GameObject().SetActive(false);
    // Which controls come back follows whether a preview is there to place, not the
    // place button's state: the hotbar returns either way (hidden, its keys would be dead).
    SetActive(Hotbar, true);
    // Without a preview the usual controls return at once. With one, the build buttons take their
    // place until Update sees the preview disappear.
    if (!PreviewExists()) {
        SetActive(ControlButtons, true);
        if (Button* close = CloseButton.Get()) close->OnClick().RemoveAllListeners();
    } else {
        SetActive(BuildButtons, true);
    }
    return true;
}

void BuildingMenu::OnChanged_InventoryState() {
    const InventoryController* inventory = m_Inventory.Get();
    PlayerEventHandler* player = Player();
    // Only an inventory that is not closed ends the activity; TryStart_SelectBuildable refuses in
    // that same state, so the menu cannot reopen over it.
    if (!inventory || inventory->IsClosed() || !player) return;
    // Repeated while active; a stop refused by another tryer ends the loop.
    while (player->SelectBuildable.Active())
        if (!player->SelectBuildable.TryStop()) break;
}

}  // namespace cw
