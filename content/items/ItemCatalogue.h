#pragma once
// The item catalogue: the item database as authored data (content/data/items.json), read and
// checked. Reading reports every problem with the item and field it concerns. Errors
// (malformed JSON, unknown property types, payloads that do not fit their type, recipes
// that name unknown items, stack sizes below 1, ...) mean no database is made, so the game
// never starts with a wrong one; warnings (a duplicate item name, a craftable item without
// a description line, ...) are reported and the database is made anyway.

#include <memory>
#include <string>
#include <string_view>

#include "content/catalogue/CatalogueReport.h"
#include "game/items/ItemDatabase.h"

namespace cw {

/// Reads a catalogue from JSON text; null when the report has errors.
std::shared_ptr<ItemDatabase> ParseItemCatalogue(std::string_view json, CatalogueReport& report);
/// Reads the catalogue file at `path` (an unreadable file is an error); null when the report has errors.
std::shared_ptr<ItemDatabase> LoadItemCatalogue(const std::string& path, CatalogueReport& report);
/// The path of the catalogue shipped with the game (see ContentData.h for where it is looked for).
std::string ShippedItemCataloguePath();

}  // namespace cw
