/*
 * Takes a request's materials up front, then turns them into items one unit at a time inside a
 * routine that advances once per frame. Initialize fixes the recipe and the unit count, and
 * StartCrafting does nothing until it has run. The remaining count ties the two ways out together:
 * the routine lowers it as units reach the inventory and ends in Finish, while CancelCrafting
 * refunds by whatever is left of it.
 */
#include "game/crafting/QueueElement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GameEvents.h"
#include "game/crafting/CraftingRefund.h"
#include "game/items/CollectionUtils.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"

namespace cw {

namespace {
int32_t Duration(const RecipePtr& recipe) {
    return recipe ? recipe->Duration() : 0;
}
}  // namespace

void QueueElement::Initialize(const CraftData& craftData, ItemContainer& inventory) {
    if (m_Initialized) return;
    // The recipe as it is now: a later change of the item's recipe must not change what
    // this request costs, takes or gives back.
    m_Recipe = craftData.Result ? craftData.Result->Recipe() : nullptr;
    if (m_Recipe)
        for (const RequiredItem& required : m_Recipe->RequiredItems()) {
            int32_t removed = 0;
            // The batch is paid at once: 3 units of a recipe needing 2 Wood remove 6. The removed
            // count is not examined, so the caller must have checked the materials first.
            CollectionUtils::RemoveItems(required.Name(), craftData.Amount * required.Amount(),
                                         inventory.Slots(), removed);
        }
    m_Result = craftData.Result;
    if (m_Result) {
        if (Image* icon = m_Icon.Get()) icon->SetColor(m_Result->Icon().m_Color);
        if (Text* letter = m_IconLetter.Get()) letter->SetText(m_Result->Icon().m_Letter);
    }
    ShowCountdown(Duration(m_Recipe), craftData.Amount);
    SetProgress(0);
    m_CraftData = craftData;
    m_Inventory = Handle<ItemContainer>(&inventory);
    m_AmountToCraftRemained = craftData.Amount;
    m_Initialized = true;
}

void QueueElement::StartCrafting() {
    if (m_Initialized) StartRoutine(C_Update(), "C_Update");
}

void QueueElement::CancelCrafting() {
    if (IsDestroying()) return;  // a second press in the same frame gives nothing back twice
    // The countdown stops before the refund, so no further unit can be made from materials being
    // handed back.
    StopAllRoutines();
    if (m_AmountToCraftRemained > 0 && m_Recipe) {
        const InventoryController* controller = InventoryController::Instance();
        const ItemDatabase* database = controller ? controller->Database() : nullptr;
        for (const RequiredItem& required : m_Recipe->RequiredItems()) {
            ItemDataPtr material;
            if (!database || !database->FindItemByName(required.Name(), material)) continue;
            // With 5 units requested, 2 made and 2 Wood per unit, 3 * 2 = 6 Wood go back.
            GiveBack(material, m_AmountToCraftRemained * required.Amount(), m_Inventory.Get());
        }
    }
    m_AmountToCraftRemained = 0;
    Cancel.Send(*this);
    Destroy(&GameObject());
}

Routine QueueElement::C_Update() {
    if (m_AmountToCraftRemained <= 0) {
        Finish();
        co_return;
    }
    const float duration = static_cast<float>(Duration(m_Recipe));
    float remaining = duration;
    for (;;) {
        // A zero-second recipe enters here straight away and, given room, makes all its units
        // without yielding a frame. The division by duration further down is therefore reached
        // only when duration is above zero.
        while (!(remaining > 0)) {
            ItemContainer* inventory = m_Inventory.Get();
            int32_t added = 0;
            if (inventory) CollectionUtils::AddItem(m_Result, 1, inventory->Slots(), added);
            if (added < 1) {
                // No room: keep the unit until there is some, rather than let it vanish.
                m_WaitingForRoom = true;
                SetProgress(1);
                co_await NextFrame{};
                continue;
            }
            m_WaitingForRoom = false;
            if (GameEvents* events = GameEvents::Current())
                events->Crafted.Send(ItemReport{m_Result->Name(), added});
            // Lowered only after the inventory took the unit, so a cancel while waiting for room
            // still refunds it. Listeners of Crafted run before this and still see the unit
            // counted.
            --m_AmountToCraftRemained;
            SetProgress(0);
            ShowCountdown(0, m_AmountToCraftRemained);
            if (m_AmountToCraftRemained <= 0) {
                Finish();
                co_return;
            }
            // Time overshot in the last frame is not carried into the next unit.
            remaining = duration;
        }
        co_await NextFrame{};
        remaining = std::max(remaining - Time::Delta(), 0.0f);
        // Rounded up, so 2.3 seconds left reads as 3 and 0 appears only when the unit is due.
        ShowCountdown(static_cast<int32_t>(std::ceil(remaining)), m_AmountToCraftRemained);
        SetProgress(1 - remaining / duration);
    }
}

void QueueElement::ShowCountdown(int32_t seconds, int32_t units) {
    Text* text = m_RemainedTime.Get();
    if (!text) return;
    text->SetText(FormatText(kCountdownFormat, {FormatInt(seconds), FormatInt(units)}));
}

void QueueElement::SetProgress(float fill) {
    if (Image* bar = m_ProgressBar.Get()) bar->SetFillAmount(fill);
}

void QueueElement::Finish() {
    // Sent before the destruction is requested, so listeners run while the element still exists.
    Complete.Send();
    Destroy(&GameObject());
}

}  // namespace cw
