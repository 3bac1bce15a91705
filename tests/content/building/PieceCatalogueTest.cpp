/*
 * Loads the shipped building pieces and then gives the parser faulty ones to see what it reports.
 * Both tests load the item catalogue first, because materials and placeable pieces are checked
 * against the items. The error cases build a small JSON text in which a good piece comes before
 * the bad one, so a reported index is always 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/building/PieceCatalogue.h"
#include "content/items/ItemCatalogue.h"
#include "game/items/ItemDatabase.h"

namespace cw {
namespace {

// The report is dropped here, so a failed load shows only as a null pointer, which the callers
// have to check.
std::shared_ptr<ItemDatabase> ShippedItems() {
    CatalogueReport report;
    return LoadItemCatalogue(ShippedItemCataloguePath(), report);
}

TEST(PieceCatalogue, TheShippedPiecesLoadWithoutProblems) {
    const auto items = ShippedItems();
    ASSERT_TRUE(items);
    CatalogueReport report;
    const auto catalogue = LoadPieceCatalogue(ShippedPieceCataloguePath(), report, items.get());
    ASSERT_TRUE(catalogue) << report.ToText();
    // Warnings count as problems too, so the shipped file has to load without a single remark.
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    for (const char* name : {"Wooden Foundation", "Wooden Pillar", "Wooden Wall", "Wooden Doorway",
                             "Wooden Window Wall", "Wooden Floor", "Wooden Stairs", "Wooden Roof", "Campfire",
                             "Furnace", "Anvil", "Storage Box", "Sleeping Bag"})
        EXPECT_NE(catalogue->Find(name), nullptr) << name;
    // The loop above has already looked for this piece by name; here its optional door data must
    // be present as well.
    EXPECT_TRUE(catalogue->Find("Wooden Doorway")->door.has_value());
}

TEST(PieceCatalogue, ErrorsNameThePieceAndTheField) {
    const auto items = ShippedItems();
    // Valid in itself, so an error can only come from the piece placed after it.
    const std::string good = R"({"name": "A", "box": {"center": [0, 0, 0], "size": [1, 1, 1]},
        "parts": [{"center": [0, 0, 0], "size": [1, 1, 1], "material": "wood"}]})";
    struct Case {
        const char* piece;
        const char* expected;
    };
    // A side of 0 fails because the range (0, 50] leaves zero out. That case also uses the
    // material glass, which the text below does not define, but only the box message is looked
    // for. Gold fails because there is no such item, while Wood is an item and fails only for
    // lacking a property.
    const Case cases[] = {
        {R"({"name": "B", "parts": [{"center": [0, 0, 0], "size": [1, 1, 1], "material": "wood"}]})",
         R"(piece "B" (pieces[1]), field "box": missing)"},
        {R"({"name": "B", "box": {"center": [0, 0, 0], "size": [1, 1, 1]},
             "parts": [{"center": [0, 0, 0], "size": [1, 1, 1], "material": "wood"}],
             "sockets": [{"position": [0, 0, 0], "accepts": [{"piece": "Nothing", "offset": [0, 0, 0]}]}]})",
         R"(piece "B" (pieces[1]), field "sockets[0].accepts[0].piece": names no piece: 'Nothing')"},
        {R"({"name": "B", "materials": [{"name": "Gold", "amount": 2}], "box": {"center": [0, 0, 0], "size": [1, 1, 1]},
             "parts": [{"center": [0, 0, 0], "size": [1, 1, 1], "material": "wood"}]})",
         R"(piece "B" (pieces[1]), field "materials[0].name": 'Gold' is not an item)"},
        {R"({"name": "B", "box": {"center": [0, 0, 0], "size": [1, 0, 1]},
             "parts": [{"center": [0, 0, 0], "size": [1, 1, 1], "material": "glass"}]})",
         R"(piece "B" (pieces[1]), field "box.size": each side must lie in (0, 50])"},
        {R"({"name": "B", "neededSpace": "Attic", "box": {"center": [0, 0, 0], "size": [1, 1, 1]},
             "parts": [{"center": [0, 0, 0], "size": [1, 1, 1], "material": "wood"}]})",
         R"(field "neededSpace": 'Attic' is not a building space)"},
        {R"({"name": "Wood", "placeable": true, "box": {"center": [0, 0, 0], "size": [1, 1, 1]},
             "parts": [{"center": [0, 0, 0], "size": [1, 1, 1], "material": "wood"}]})",
         R"(field "placeable": the item 'Wood' lacks the property "Is Placeable")"},
    };
    for (const Case& c : cases) {
        // Adds the expected message to a failure, which tells the cases of the loop apart.
        SCOPED_TRACE(c.expected);
        CatalogueReport report;
        const std::string json = std::string(R"({"materials": {"wood": "#8B5A2B"}, "categories": ["None"],
            "pieces": [)") + good +
                                 ", " + c.piece + "]}";
        // One bad piece rejects the whole catalogue, although piece A is in order.
        EXPECT_EQ(ParsePieceCatalogue(json, report, items.get()), nullptr);
        EXPECT_NE(report.ToText().find(c.expected), std::string::npos) << report.ToText();
    }
}

}  // namespace
}  // namespace cw
