/*
 * Fills the recipe window from the inspected slot and sends its craft request. Once the list has
 * generated its slots, On_RecipesGenerated attaches a click listener to each; a click on the
 * selected slot leads to Inspect, which stores the item with an amount of 1 and draws both through
 * ShowRecipeInfo. The amount controls change m_CurrentDesiredAmount and draw again, as LateUpdate
 * does after an inventory change. Other clicks, and deselections, go through C_CheckSelection,
 * which closes the window unless a recipe slot is selected a frame later.
 */
#include "game/crafting/RecipeInspector.h"

#include <algorithm>
#include <limits>

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/ui/EventSystem.h"
#include "game/crafting/CraftData.h"
#include "game/crafting/CraftingRules.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"

namespace cw {

namespace {
using GeneratedListener = Message<>::Listener;
using SlotListener = Message<Slot>::Listener;

// A label that is not assigned is skipped, so callers can pass optional ones without a check.
void Show(const Handle<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}
}  // namespace

void RecipeInspector::Awake() {
    if (CraftingList* list = m_CraftingList.Get())
        list->RecipesGenerated.AddListener(
            GeneratedListener::Bind<&RecipeInspector::On_RecipesGenerated>(this));
    else
        Log::Error(std::string(kNoCraftingListError));
    if (ItemContainer* inventory = m_Inventory.Get())
        inventory->Slot_Refreshed.AddListener(
            SlotListener::Bind<&RecipeInspector::On_InventorySlotRefreshed>(this));
    Show(m_TotalTime, {});
}

// These two listeners are bound to this object directly, so they must be removed before it goes.
// The slot listeners capture a Handle instead and do nothing once the inspector is gone.
void RecipeInspector::OnDestroy() {
    if (CraftingList* list = m_CraftingList.Get())
        list->RecipesGenerated.RemoveListener(
            GeneratedListener::Bind<&RecipeInspector::On_RecipesGenerated>(this));
    if (ItemContainer* inventory = m_Inventory.Get())
        inventory->Slot_Refreshed.RemoveListener(
            SlotListener::Bind<&RecipeInspector::On_InventorySlotRefreshed>(this));
}

void RecipeInspector::LateUpdate() {
    // What the player has changes while the window is open (a unit made, a stack dragged).
    if (!m_InventoryChanged) return;
    // On_InventorySlotRefreshed only raises this flag, so many slots refreshed in one frame cost a
    // single redraw here.
    m_InventoryChanged = false;
    if (m_InspectedItem) ShowRecipeInfo(m_InspectedItem);
}

void RecipeInspector::On_InventorySlotRefreshed(const Slot&) {
    m_InventoryChanged = true;
}

void RecipeInspector::On_RecipesGenerated() {
    const CraftingList* list = m_CraftingList.Get();
    if (!list) return;
    Handle<RecipeInspector> self(this);
    for (const ObjectHolder& group : list->RecipesByCategory())
        for (const auto& object : group.ObjectList())
            if (RecipeSlot* slot = object ? object->GetComponent<RecipeSlot>() : nullptr)
                slot->PointerUp.AddListener([self](const PointerEventData& data, RecipeSlot& s) {
                    if (RecipeInspector* inspector = self.Get()) inspector->On_Slot_PointerUp(data, s);
                });
}

void RecipeInspector::On_Slot_PointerUp(const PointerEventData& data, RecipeSlot& slot) {
    const InventoryController* controller = InventoryController::Instance();
    const EventSystem* events = EventSystem::Current();
    const bool open = controller && !controller->IsClosed();
    // Without a controller or an event system the click also falls through to the delayed check,
    // which can close the window.
    if (open && events && events->CurrentSelectedGameObject() == &slot.GameObject()) {
        Inspect(slot);
        return;
    }
    StartRoutine(C_CheckSelection(), "C_CheckSelection");
}

void RecipeInspector::Inspect(RecipeSlot& slot) {
    if (reciptwindow* window = m_Window.Get()) window->Open();
    m_InspectedSlot = Handle<RecipeSlot>(&slot);
    // Set before ShowRecipeInfo, which reads it for the row totals, the time and the amount label.
    m_CurrentDesiredAmount = 1;
    m_InspectedItem = slot.Result;
    ShowRecipeInfo(m_InspectedItem);
    Handle<RecipeInspector> self(this);
    slot.E_Deselect.AddListener([self](const BaseEventData& data, RecipeSlot& s) {
        if (RecipeInspector* inspector = self.Get()) inspector->On_Slot_Deselect(data, s);
    });
}

void RecipeInspector::On_Slot_Deselect(const BaseEventData&, RecipeSlot&) {
    StartRoutine(C_CheckSelection(), "C_CheckSelection");
}

Routine RecipeInspector::C_CheckSelection() {
    // Waits a frame so that the test looks at what has become selected by then, not at the
    // selection of the moment the event arrived. Moving from one recipe slot to another therefore
    // keeps the window open.
    co_await NextFrame{};
    const EventSystem* events = EventSystem::Current();
    const SceneObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (selected && selected->GetComponent<RecipeSlot>()) co_return;
    if (reciptwindow* window = m_Window.Get()) window->Close(false);
    m_InspectedSlot.Reset();
}

int32_t RecipeInspector::CountInInventory(const std::string& name) const {
    const ItemContainer* inventory = m_Inventory.Get();
    // Without an inventory everything counts as 0, so needed materials show as missing and
    // Try_StartCrafting refuses a recipe that needs any.
    return inventory ? inventory->GetItemCount(name) : 0;
}

void RecipeInspector::ShowRecipeInfo(const ItemDataPtr& item) {
    if (!item) return;
    Show(m_ItemName, ShownName(*item));
    Show(m_Description, ShownDescription(*item));
    if (Image* icon = m_Icon.Get()) icon->SetColor(item->Icon().m_Color);
    Show(m_IconLetter, item->Icon().m_Letter);

    // Static, so the reference below has a lasting empty list to bind to when the item has no
    // recipe; all rows are then blanked.
    static const std::vector<RequiredItem> kNone;
    const std::vector<RequiredItem>& required = item->Recipe() ? item->Recipe()->RequiredItems() : kNone;
    // The desired amount is 0 until a slot is inspected. The rows then show the needs of one unit,
    // while the time and the amount label below use the 0 itself.
    const int32_t batch = std::max(1, m_CurrentDesiredAmount);
    std::string missing;
    for (size_t i = 0; i < m_RequiredItemsTable.size(); ++i) {
        RequiredItemRow* row = m_RequiredItemsTable[i].Get();
        if (!row) continue;
        // Rows beyond the recipe's needs are cleared, or they would keep the materials of the
        // recipe shown before.
        if (i >= required.size()) {
            row->Set(0, "", 0, 0);
            continue;
        }
        const int32_t total = batch * required[i].Amount();
        const int32_t have = CountInInventory(required[i].Name());
        row->Set(required[i].Amount(), required[i].Name(), total, have);
        // Three units at 2 Wood each need 6; with 4 held, "2 Wood" joins the missing line.
        if (have < total)
            missing += (missing.empty() ? "" : ", ") + FormatInt(total - have) + " " + required[i].Name();
    }
    if (m_MissingMaterials) {
        Show(m_MissingMaterials, missing.empty() ? std::string() : FormatText(kMissingFormat, {missing}));
    }

    // Widened before multiplying: 90 s for 30,000,000 units is 2,700,000,000 s, which an int32_t
    // cannot hold.
    const int64_t seconds =
        static_cast<int64_t>(item->Recipe() ? item->Recipe()->Duration() : 0) * m_CurrentDesiredAmount;
    Show(m_TotalTime, FormatText(kTotalTimeFormat, {FormatInt(seconds)}));
    Show(m_DesiredAmount, m_CurrentDesiredAmount > 0 ? "x" + FormatInt(m_CurrentDesiredAmount)
                                                     : FormatInt(m_CurrentDesiredAmount));
}

void RecipeInspector::TryIncreaseAmount() {
    if (!m_InspectedItem) return;
    // Stops at the largest int32_t, because incrementing past it would be signed overflow, which
    // is undefined.
    if (m_CurrentDesiredAmount < std::numeric_limits<int32_t>::max()) ++m_CurrentDesiredAmount;
    ShowRecipeInfo(m_InspectedItem);
}

void RecipeInspector::TryDecreaseAmount() {
    if (!m_InspectedItem) return;
    // The lower bound holds the amount at 1: 1 - 1 = 0 is raised back to 1. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires, even if the
    // configured maximum is 0.
    m_CurrentDesiredAmount = std::clamp(m_CurrentDesiredAmount - 1, 1, std::max(1, m_MaxCraftAmount));
    ShowRecipeInfo(m_InspectedItem);
}

void RecipeInspector::Try_StartCrafting() {
    if (!m_InspectedItem) return;
    // One short material ends the attempt silently, before any request is sent. An item without a
    // recipe skips this loop, and the queue's tryer turns it down through HasMaterialsFor.
    if (m_InspectedItem->Recipe())
        for (const RequiredItem& required : m_InspectedItem->Recipe()->RequiredItems())
            if (static_cast<int64_t>(required.Amount()) * m_CurrentDesiredAmount >
                CountInInventory(required.Name()))
                return;
    if (m_CurrentDesiredAmount < 1) return;
    InventoryController* controller = InventoryController::Instance();
    // CraftingQueue::Start installs the tryer behind CraftItem. A refusal, such as a full queue,
    // leaves the desired amount as it was, so the player can try again; only an accepted request
    // sets it back to 1.
    if (!controller || !controller->CraftItem.Try(CraftData{m_InspectedItem, m_CurrentDesiredAmount})) return;
    m_CurrentDesiredAmount = 1;
    ShowRecipeInfo(m_InspectedItem);
}

}  // namespace cw
