/*
 * Clones a template into one slot per craftable item, then filters by switching those clones on or
 * off. Waking hooks the tab and inventory listeners, starting builds the slots, and each filter
 * change ends in the same pass over the groups. That pass does nothing until the slots exist, so a
 * tab or search set earlier takes effect when the start step runs it. Inventory refreshes only
 * raise a flag for the late update, so many in one frame cost at most one pass there.
 */
#include "game/crafting/CraftingList.h"

#include "engine/core/FormatText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/crafting/CraftingRules.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {
using ChangeListener = Value<Handle<CraftingCategory>>::Listener;
using SlotListener = Message<Slot>::Listener;
}  // namespace

void CraftingList::Awake() {
    // Both reactions to a new tab go through one listener: back to the top, then the filter.
    if (CraftingMenu* menu = m_CraftingMenu.Get())
        menu->SelectedCategory.AddChangeListener(
            ChangeListener::Bind<&CraftingList::OnChanged_SelectedCategory>(this));
    if (ItemContainer* inventory = m_Inventory.Get())
        inventory->Slot_Refreshed.AddListener(
            SlotListener::Bind<&CraftingList::On_InventorySlotRefreshed>(this));
}

// The menu or inventory may be gone before this list, so each handle is tested again. The bindings
// must match those made in Awake for the removal to find them.
void CraftingList::OnDestroy() {
    if (CraftingMenu* menu = m_CraftingMenu.Get())
        menu->SelectedCategory.RemoveChangeListener(
            ChangeListener::Bind<&CraftingList::OnChanged_SelectedCategory>(this));
    if (ItemContainer* inventory = m_Inventory.Get())
        inventory->Slot_Refreshed.RemoveListener(
            SlotListener::Bind<&CraftingList::On_InventorySlotRefreshed>(this));
}

void CraftingList::Start() {
    GenerateRecipes();
    ScrollToTop();
    // The menu may have picked its first tab before the slots existed.
    ApplyFilters();
}

void CraftingList::LateUpdate() {
    if (!m_InventoryChanged) return;
    // Cleared even while the switch is off: turning it on runs a full pass that reads the
    // inventory afresh.
    m_InventoryChanged = false;
    if (m_OnlyCraftable) ApplyFilters();
}

// Appends groups and clones without clearing earlier ones, so it counts on being called once. A
// configured database wins over the controller's; without a template or database it leaves the
// list ungenerated.
void CraftingList::GenerateRecipes() {
    RecipeSlot* original = m_RecipeTemplate.Get();
    const ItemDatabase* database = m_Database.get();
    if (!database)
        if (const InventoryController* controller = InventoryController::Instance())
            database = controller->Database();
    if (!original || !database) return;
    original->GameObject().SetActive(true);
    Transform* parent = m_ListTransform ? &m_ListTransform->GetTransform() : &GetTransform();
    Engine& engine = Engine::Current();
    for (const ItemCategory& category : database->Categories()) {
        // The reference stays valid because the vector does not grow again until the inner loop is
        // done. A category with no craftable items still gets its empty group.
        ObjectHolder& group = m_RecipesByCategory.emplace_back();
        group.m_Name = category.Name();
        for (const auto& item : category.Items()) {
            if (!item->IsCraftable()) continue;
            SceneObject* clone = engine.Instantiate(original->GameObject(), parent);
            if (!clone) continue;
            clone->SetName(FormatText(kSlotNameFormat, {item->Name()}));
            if (RecipeSlot* slot = clone->GetComponent<RecipeSlot>()) slot->ShowRecipeForItem(item);
            group.m_ObjectList.emplace_back(clone);
        }
    }
    original->GameObject().SetActive(false);
    // Set before the message goes out, so a listener that applies the filters gets a real pass.
    m_Generated = true;
    RecipesGenerated.Send();
}

void CraftingList::SetSearchQuery(std::string query) {
    if (query == m_SearchQuery) return;
    m_SearchQuery = std::move(query);
    ApplyFilters();
}

void CraftingList::SetOnlyCraftable(bool on) {
    if (on == m_OnlyCraftable) return;
    m_OnlyCraftable = on;
    ApplyFilters();
}

void CraftingList::ScrollToTop() {
    if (SceneObject* list = m_ListTransform.Get())
        if (RectTransform* rect = list->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0});
}

void CraftingList::OnChanged_SelectedCategory() {
    ScrollToTop();
    ApplyFilters();
}

void CraftingList::On_InventorySlotRefreshed(const Slot&) {
    m_InventoryChanged = true;
}

bool CraftingList::Shows(const RecipeSlot& slot, bool tabShows) const {
    // A slot without an item has no name or recipe to test, so the tab alone decides.
    if (!tabShows || !slot.Result) return tabShows;
    const ItemData& item = *slot.Result;
    if (!ContainsIgnoringCase(ShownName(item), m_SearchQuery) &&
        !ContainsIgnoringCase(item.Name(), m_SearchQuery))
        return false;
    if (!m_OnlyCraftable) return true;
    const ItemContainer* inventory = m_Inventory.Get();
    // With no inventory configured nothing counts as craftable, and the switch hides every slot
    // that has an item.
    return inventory && HasMaterialsFor(item, 1, *inventory);
}

void CraftingList::ApplyFilters() {
    if (!m_Generated) return;
    const CraftingMenu* menu = m_CraftingMenu.Get();
    // The first Get reads the menu's value and the second resolves the handle, which is null
    // before a choice or once the tab is destroyed.
    const CraftingCategory* tab = menu ? menu->SelectedCategory.Get().Get() : nullptr;
    for (const ObjectHolder& group : m_RecipesByCategory) {
        // Before any tab is chosen every category shows.
        const bool tabShows = !tab || tab->HasCategory(group.Name());
        for (const auto& object : group.ObjectList()) {
            SceneObject* o = object.Get();
            if (!o) continue;
            const RecipeSlot* slot = o->GetComponent<RecipeSlot>();
            const bool show = slot ? Shows(*slot, tabShows) : tabShows;
            if (o->ActiveSelf() != show) o->SetActive(show);
        }
    }
}

}  // namespace cw
