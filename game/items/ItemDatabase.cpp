/*
 * Holds the item catalogue by category and answers look-ups by id or name with a linear search.
 * Numbering happens whenever the categories are set, so look-ups by id rest on that step. The
 * recipe look-ups go through the item look-ups, and the out parameter is cleared first, so a
 * failed search leaves it empty.
 */
#include "game/items/ItemDatabase.h"

namespace cw {

ItemDatabase::ItemDatabase(std::vector<ItemCategory> categories,
                           std::vector<ItemProperty::Definition> itemProperties)
    : m_Categories(std::move(categories)), m_ItemProperties(std::move(itemProperties)) {
    AssignIds();
}

void ItemDatabase::SetCategories(std::vector<ItemCategory> categories) {
    m_Categories = std::move(categories);
    AssignIds();
}

// Numbers run on across categories and skip empty entries: categories of 3 and 2 items get ids 0
// to 2 and 3 to 4. Inserting or reordering items therefore shifts later ids.
void ItemDatabase::AssignIds() {
    int32_t counter = 0;
    for (auto& category : m_Categories) {
        for (auto& item : category.m_Items) {
            if (!item) continue;
            item->SetId(counter++);
            item->SetCategory(category.m_Name);
        }
    }
}

bool ItemDatabase::FindItemById(int32_t id, ItemDataPtr& item) const {
    item.reset();
    for (const auto& category : m_Categories)
        for (const auto& candidate : category.m_Items)
            if (candidate && candidate->Id() == id) {
                item = candidate;
                return true;
            }
    return false;
}

// The match is exact and case-sensitive; among items with equal names the first in category order
// wins.
bool ItemDatabase::FindItemByName(std::string_view name, ItemDataPtr& item) const {
    item.reset();
    for (const auto& category : m_Categories)
        for (const auto& candidate : category.m_Items)
            if (candidate && candidate->Name() == name) {
                item = candidate;
                return true;
            }
    return false;
}

bool ItemDatabase::FindRecipeById(int32_t id, RecipePtr& recipe) const {
    recipe.reset();
    ItemDataPtr item;
    if (!FindItemById(id, item)) return false;
    recipe = item->Recipe();
    // True means the item exists; its recipe may still be empty, so callers must test the pointer.
    return true;
}

bool ItemDatabase::FindRecipeByName(std::string_view name, RecipePtr& recipe) const {
    recipe.reset();
    ItemDataPtr item;
    if (!FindItemByName(name, item)) return false;
    recipe = item->Recipe();
    return true;
}

// Names come in numbering order, duplicates included.
std::vector<std::string> ItemDatabase::GetAllItemNames() const {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(GetItemCount()));
    for (const auto& category : m_Categories)
        for (const auto& item : category.m_Items)
            if (item) names.push_back(item->Name());
    return names;
}

int32_t ItemDatabase::GetItemCount() const {
    int32_t count = 0;
    for (const auto& category : m_Categories)
        for (const auto& item : category.m_Items)
            if (item) ++count;
    return count;
}

}  // namespace cw
