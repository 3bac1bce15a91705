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
#include <vector>

#include "game/items/ItemDatabase.h"

namespace cw {

enum class CatalogueSeverity { Error, Warning };

/// One problem found in a catalogue.
struct CatalogueProblem {
    CatalogueSeverity severity = CatalogueSeverity::Error;
    std::string item;      // the item's name (or where it sits, when it has none); empty for the file
    std::string location;  // where the item sits, "categories[1].items[0]"; empty for the file
    std::string field;     // the field within the item (or the file), "recipe.requiredItems[1].name"
    std::string message;
    int line = 0;          // known for malformed JSON only
};

/// Everything found while reading one catalogue.
struct CatalogueReport {
    std::string source = "items.json";
    std::vector<CatalogueProblem> problems;

    size_t ErrorCount() const;
    size_t WarningCount() const;
    bool HasErrors() const { return ErrorCount() > 0; }
    /// One line per problem, then a summary line.
    std::string ToText() const;
    /// One problem as a line: `items.json: error: item "Bow" (categories[2].items[0]), field "stackSize": ...`.
    std::string Describe(const CatalogueProblem& problem) const;
};

/// Reads a catalogue from JSON text; null when the report has errors.
std::shared_ptr<ItemDatabase> ParseItemCatalogue(std::string_view json, CatalogueReport& report);
/// Reads the catalogue file at `path` (an unreadable file is an error); null when the report has errors.
std::shared_ptr<ItemDatabase> LoadItemCatalogue(const std::string& path, CatalogueReport& report);
/// The path of the catalogue shipped with the game.
std::string ShippedItemCataloguePath();

}  // namespace cw
