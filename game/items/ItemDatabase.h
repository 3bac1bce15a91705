#pragma once
// Every item kind of the game, grouped in categories. Kinds are found by their dense id
// (authoring order; used in save texts) or by their exact name (used by code, recipes and
// loot). Look-ups take the first match in category order, then item order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/ItemCategory.h"
#include "game/items/ItemData.h"
#include "game/items/ItemProperty.h"
#include "game/items/Recipe.h"

namespace cw {

class ItemDatabase {
public:
    ItemDatabase() = default;
    /// A database of `categories`, with ids and category names assigned.
    explicit ItemDatabase(std::vector<ItemCategory> categories,
                          std::vector<ItemProperty::Definition> itemProperties = {});

    /// The categories in display order.
    const std::vector<ItemCategory>& Categories() const { return m_Categories; }
    /// The property catalogue authoring offers (the game itself does not read it).
    const std::vector<ItemProperty::Definition>& ItemProperties() const { return m_ItemProperties; }

    /// Replaces the categories and reassigns every id and category name.
    void SetCategories(std::vector<ItemCategory> categories);
    /// Gives every item its id (a running counter over categories, then items) and its
    /// category's name. Runs after every edit of the categories.
    void AssignIds();

    /// The first item with `id`; `item` is empty and the result false when none has it.
    bool FindItemById(int32_t id, ItemDataPtr& item) const;
    /// The first item named exactly `name` (case-sensitive); false and empty when none.
    bool FindItemByName(std::string_view name, ItemDataPtr& item) const;
    /// The recipe of the first item with `id` (which may be empty: still true); false when no item.
    bool FindRecipeById(int32_t id, RecipePtr& recipe) const;
    /// The recipe of the first item named `name`; false when no item.
    bool FindRecipeByName(std::string_view name, RecipePtr& recipe) const;
    /// Every item's name, in category order then item order.
    std::vector<std::string> GetAllItemNames() const;
    /// Number of items over all categories.
    int32_t GetItemCount() const;

private:
    std::vector<ItemCategory> m_Categories;
    std::vector<ItemProperty::Definition> m_ItemProperties;
};

}  // namespace cw
