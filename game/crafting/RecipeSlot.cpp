/*
 * Fills a recipe entry from an item and forwards pointer release and deselection through events
 * that also hand over the slot.
 */
#include "game/crafting/RecipeSlot.h"

#include "engine/ui/EventSystem.h"
#include "game/crafting/CraftingRules.h"
#include "game/items/GUIController.h"

namespace cw {

void RecipeSlot::ShowRecipeForItem(const ItemDataPtr& item) {
    // Stored before the null check, so a null item replaces the previous Result while the texts
    // and icon stay as they were.
    Result = item;
    if (!item) return;
    if (Text* name = m_RecipeName.Get()) name->SetText(ShownName(*item));
    if (Image* icon = m_Icon.Get()) icon->SetColor(item->Icon().m_Color);
    if (Text* letter = m_IconLetter.Get()) letter->SetText(item->Icon().m_Letter);
}

void RecipeSlot::OnPointerUp(const PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    PointerUp.Invoke(eventData, *this);
}

void RecipeSlot::OnDeselect(const BaseEventData& eventData) {
    const GUIController* gui = GUIController::Instance();
    if (gui && gui->MouseOverSelectionKeeper()) {
        // Returning here skips both E_Deselect and the base handler, so listeners are not told of
        // this loss.
        StartRoutine(C_Reselect(), "C_Reselect");
        return;
    }
    E_Deselect.Invoke(eventData, *this);
    Selectable::OnDeselect(eventData);
}

Routine RecipeSlot::C_Reselect() {
    // The wait lets the selection change in progress finish first.
    co_await NextFrame{};
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&GameObject());
}

}  // namespace cw
