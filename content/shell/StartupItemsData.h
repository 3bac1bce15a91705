#pragma once
// The start inventory and hotbar as authored data (content/data/startup.json): two ordered
// lists of {"name", "count"}; an item the database does not know is an error.

#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/CatalogueReport.h"
#include "game/shell/StartupItems.h"

namespace cw {

class ItemDatabase;

struct StartupItemsData {
    std::vector<StartupItems::ItemToAdd> inventory;
    std::vector<StartupItems::ItemToAdd> hotbar;
};

/// Reads JSON text; `items` (may be null) checks the names.
StartupItemsData ParseStartupItems(std::string_view json, const ItemDatabase* items, CatalogueReport& report);
StartupItemsData LoadStartupItems(const std::string& path, const ItemDatabase* items,
                                  CatalogueReport& report);
std::string ShippedStartupItemsPath();

}  // namespace cw
