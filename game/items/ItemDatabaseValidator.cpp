/*
 * Checks an item database for mistakes that show only when its items are seen together, and
 * returns them as a list of errors and warnings. A first pass over the categories finds repeated
 * names. A second pass takes each item's recipe, craftable flag, burn result and description
 * lines, and asks the database by exact name whether the items they refer to exist. The database
 * itself is only read.
 */
#include "game/items/ItemDatabaseValidator.h"

#include <unordered_map>

#include "engine/core/FormatText.h"

namespace cw {

namespace {
std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}
std::string Index(const char* base, size_t i) {
    return std::string(base) + "[" + std::to_string(i) + "]";
}
}  // namespace

// Each finding refers to its item by plain pointer, so the list must not be used after the items
// are gone. Duplicate warnings come before all other findings because they have a pass of their
// own.
std::vector<ItemDatabaseProblem> ValidateItemDatabase(const ItemDatabase& database) {
    namespace IP = ItemProperty;
    std::vector<ItemDatabaseProblem> problems;
    auto add = [&](bool isError, const ItemData& item, std::string field, std::string message) {
        problems.push_back({isError, &item, std::move(field), std::move(message)});
    };

    std::unordered_map<std::string, const ItemData*> first;
    for (const auto& category : database.Categories()) {
        for (const auto& item : category.Items()) {
            // emplace leaves an existing entry alone, so `it` stays on the first bearer of the
            // name: of three items with one name, the second and the third are both reported
            // against the first.
            const auto [it, fresh] = first.emplace(item->Name(), item.get());
            if (!fresh)
                add(false, *item, "name",
                    "duplicate item name (the first is in category " + Quote(it->second->Category()) +
                        "); look-ups by name find the first");
        }
    }
    for (const auto& category : database.Categories()) {
        for (const auto& item : category.Items()) {
            ItemDataPtr found;
            // A recipe's ingredients are checked even when the item is not marked craftable.
            if (item->Recipe()) {
                const auto& required = item->Recipe()->RequiredItems();
                for (size_t i = 0; i < required.size(); ++i)
                    if (!database.FindItemByName(required[i].Name(), found))
                        add(true, *item, Index("recipe.requiredItems", i) + ".name",
                            "the recipe names the unknown item " + Quote(required[i].Name()));
            }
            if (item->IsCraftable() && !item->Recipe())
                add(true, *item, "recipe", "the item is craftable but has no recipe");
            if (item->IsCraftable() && item->Descriptions().empty())
                add(false, *item, "descriptions", "the item is craftable but has no description line");

            // Filled in property order; the description check needs the complete list, so it has
            // to come after this loop.
            std::vector<std::string> texts;
            for (size_t i = 0; i < item->PropertyValues().size(); ++i) {
                const auto& value = *item->PropertyValues()[i];
                texts.push_back(value.ToString());
                // Only a String payload is read as an item name; a value of this name with another
                // type is passed over.
                if (value.Name() == "Burn Result" && value.PayloadType() == IP::Type::String &&
                    !database.FindItemByName(value.String(), found))
                    add(true, *item, Index("properties", i) + " (\"Burn Result\").value",
                        "the burn result names the unknown item " + Quote(value.String()));
            }
            // Only the success of the formatting matters here; the text itself is not used.
            std::string formatted;
            for (size_t i = 0; i < item->Descriptions().size(); ++i)
                if (!TryFormatText(item->Descriptions()[i], texts, formatted))
                    add(true, *item, Index("descriptions", i),
                        "the line has a placeholder without a property value (the item has " +
                            std::to_string(texts.size()) + "), unbalanced braces, a width above " +
                            std::to_string(kFormatMaxWidth) + " or a text longer than " +
                            std::to_string(kFormatMaxLength) + " characters");
        }
    }
    return problems;
}

}  // namespace cw
