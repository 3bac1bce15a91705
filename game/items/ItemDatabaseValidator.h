#pragma once
// The checks of an item database that need all of it: names that repeat, recipes and burn
// results that name items, craftable items with and without recipes, description lines whose
// placeholders have property values. The catalogue runs them after reading; tests and tools
// may run them on any database.

#include <string>
#include <vector>

#include "game/items/ItemDatabase.h"

namespace cw {

/// One finding of the validator about one item.
struct ItemDatabaseProblem {
    bool isError = true;  // false: a warning, the database is usable
    const ItemData* item = nullptr;
    std::string field;  // the item's field, as the catalogue writes it ("recipe.requiredItems[0].name")
    std::string message;
};

/// Every cross-item problem of `database`, in category order, then item order.
std::vector<ItemDatabaseProblem> ValidateItemDatabase(const ItemDatabase& database);

}  // namespace cw
