#pragma once
// The recipe list: one slot per craftable item of the item database, grouped by item
// category (in database order), shown when the menu's selected tab names their category.
//
// On top of the tabs two filters narrow the list: a search text (part of the shown or
// internal name, any letter case) and "can craft now" (the inventory holds the materials
// for one unit). A slot shows when all three agree; the list re-applies them whenever the
// tab, the search, the switch or (for "can craft now") the inventory changes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Message.h"
#include "game/crafting/CraftingMenu.h"
#include "game/crafting/ObjectHolder.h"
#include "game/crafting/RecipeSlot.h"

namespace cw {

class ItemContainer;
class ItemDatabase;
class Slot;

class CraftingList : public Component {
public:
    /// {0}: the item's internal name.
    static constexpr std::string_view kSlotNameFormat = "Recipe Slot ({0})";

    /// Sent once the slots exist.
    Message<> RecipesGenerated;

    const std::vector<ObjectHolder>& RecipesByCategory() const { return m_RecipesByCategory; }

    /// Makes the slots from the inventory controller's item database (or the configured one).
    void GenerateRecipes();
    /// Shows only recipes whose name contains `query` (any letter case); empty shows all.
    void SetSearchQuery(std::string query);
    const std::string& SearchQuery() const { return m_SearchQuery; }
    /// Shows only recipes the inventory has the materials for (one unit).
    void SetOnlyCraftable(bool on);
    bool OnlyCraftable() const { return m_OnlyCraftable; }
    /// Shows or hides every slot under the tab, the search and the switch.
    void ApplyFilters();
    /// Moves the list back to its top.
    void ScrollToTop();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Configured.
    Handle<CraftingMenu> m_CraftingMenu;
    Handle<SceneObject> m_ListTransform;
    Handle<RecipeSlot> m_RecipeTemplate;
    Handle<ItemContainer> m_Inventory;               // for "can craft now"
    std::shared_ptr<const ItemDatabase> m_Database;  // when set, used instead of the inventory controller's

private:
    void OnChanged_SelectedCategory();
    void On_InventorySlotRefreshed(const Slot& slot);
    bool Shows(const RecipeSlot& slot, bool tabShows) const;

    std::vector<ObjectHolder> m_RecipesByCategory;
    std::string m_SearchQuery;
    bool m_OnlyCraftable = false;
    bool m_InventoryChanged = false;
    bool m_Generated = false;
};

}  // namespace cw
