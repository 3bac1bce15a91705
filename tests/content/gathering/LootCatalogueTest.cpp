// The gathering data: the shipped file, and broken ones, each problem naming its entry.

#include <gtest/gtest.h>

#include <string>

#include "content/gathering/LootCatalogue.h"
#include "content/items/ItemCatalogue.h"
#include "game/items/ItemDatabase.h"

namespace cw {
namespace {

// Loads the shipped items that the loot tables' item names are looked up in. The report is local
// and dropped, so a failed load reaches a test only as a null pointer, which has to be asserted on
// before the database is dereferenced.
std::shared_ptr<ItemDatabase> ShippedItems() {
    CatalogueReport report;
    return LoadItemCatalogue(ShippedItemCataloguePath(), report);
}

TEST(LootCatalogueTest, TheShippedFileIsCleanAndCoversTheLevel) {
    const auto items = ShippedItems();
    ASSERT_TRUE(items);
    CatalogueReport report;
    const auto catalogue = LoadLootCatalogue(ShippedLootCataloguePath(), *items, report);
    ASSERT_TRUE(catalogue) << report.ToText();
    // Stricter than having a catalogue at all: a warning still leaves a usable one, as the cases
    // of the next test show, but the shipped file must not cause even that.
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    // Every terrain tree kind is mineable; rocks and bushes exist; two chests.
    for (const char* prototype : {"Pine", "Oak", "Birch"}) {
        bool found = false;
        // The |= gathers the result over the whole list, so neither the order of the mineables nor
        // a second kind with the same prototype changes the outcome.
        for (const MineableKind& kind : catalogue->mineables) found |= kind.prototype == prototype;
        EXPECT_TRUE(found) << prototype;
    }
    // Asserted, not expected, because the next line dereferences the result.
    ASSERT_TRUE(catalogue->FindMineable("Rock"));
    EXPECT_EQ(catalogue->FindMineable("Rock")->purpose, ToolPurpose::BreakRocks);
    EXPECT_TRUE(catalogue->FindMineable("Berry Bush"));
    // Two chests and the well, the one container that refills: two water bottles a day.
    EXPECT_EQ(catalogue->containers.size(), 3u);
    const LootContainerKind* well = catalogue->FindContainer("Well");
    ASSERT_TRUE(well);
    EXPECT_EQ(well->shape, "well");
    EXPECT_TRUE(well->refill);
    ASSERT_EQ(well->items.size(), 1u);
    EXPECT_EQ(well->items[0].m_CustomName, "Water Bottle");
    EXPECT_EQ(well->items[0].m_StackSize, 2);
    for (const LootContainerKind& kind : catalogue->containers) {
        // Compares two booleans, so it fails both for a well that does not refill and for another
        // container that does.
        EXPECT_EQ(kind.refill, kind.name == "Well") << kind.name;
    }
}

// Each case parses one small catalogue on its own and checks whether a catalogue came back and
// whether the report holds the expected text. The text is only searched for, so further problems
// in the same input do not fail a case: the mineable with purpose 'Dig' also names table X, which
// its empty table list does not define.
TEST(LootCatalogueTest, EveryProblemNamesItsEntryAndField) {
    const auto items = ShippedItems();
    ASSERT_TRUE(items);
    struct Case {
        const char* json;
        // True where a null catalogue is expected. Chances 0 and 0 add up to 0 and refuse the
        // file, while 60 and 40 add up to 100, which only warns and still yields a catalogue.
        bool refused;
        const char* problem;  // a line of the report
    };
    // Where an expected text has no "error" or "warning" in front, the severity is checked only
    // through the refused flag.
    const Case cases[] = {
        {R"({"tables": [{"name": "T", "entries": [{"item": "Wod", "chance": 1}]}]})", true,
         R"(error: table "T" (tables[0]), field "entries[0].item": unknown item 'Wod' (did you mean 'Wood'?))"},
        {R"({"tables": [{"name": "T", "entries": [{"item": "Wood", "chance": 0}, {"item": "Stick", "chance": 0}]}]})",
         true, R"(error: table "T" (tables[0]), field "entries": chances add up to 0)"},
        {R"({"tables": [{"name": "T", "entries": [{"item": "Wood", "chance": 60}, {"item": "Stick", "chance": 40}]}]})",
         false, R"(warning: table "T" (tables[0]), field "entries": chances add up to 100, not 1)"},
        {R"({"tables": [{"name": "T", "entries": [{"item": "Wood", "chance": 1, "min": 3, "max": 2}]}]})",
         true, R"(field "entries[0].max": is 2, below min 3)"},
        {R"({"tables": [{"name": "T", "entries": []}]})", true,
         R"(field "entries": must hold at least one entry)"},
        {R"({"tables": [], "mineables": [{"name": "M", "shape": "pine", "purpose": "CutWood", "table": "X"}]})",
         true, R"(error: mineable "M" (mineables[0]), field "table": no loot table named 'X')"},
        {R"({"tables": [], "mineables": [{"name": "M", "shape": "cube", "purpose": "Dig", "table": "X"}]})",
         true, R"(field "purpose": unknown tool purpose 'Dig')"},
        {R"({"tables": [], "containers": [{"name": "C", "capacity": 1, "items": [{"item": "Wood"}, {"random": true}]}]})",
         false, R"(warning: container "C" (containers[0]), field "items": 2 items for 1 holders)"},
        {R"({"tables": [], "containers": [{"name": "C", "shape": "barrel"}]})", true,
         R"(error: container "C" (containers[0]), field "shape": unknown shape 'barrel' (one of chest, well))"},
        {R"({"tables": [], "containers": [{"name": "C", "refill": "yes"}]})", true,
         R"(error: container "C" (containers[0]), field "refill")"},
        {R"({"tables": [], "containers": [{"name": "C", "refill": true, "items": [{"item": "Wood"}, {"random": true}]}]})",
         false,
         R"(warning: container "C" (containers[0]), field "refill": random items are made once and never refilled)"},
        {R"({"tables": [], "containers": [{"name": "C", "refill": true}]})", false,
         R"(warning: container "C" (containers[0]), field "refill": has no named items)"},
        {R"({"tables": [], "containers": [{"name": "C", "refil": true}]})", false,
         R"(container "C" (containers[0]), field "refil")"},
    };
    for (const Case& c : cases) {
        // A fresh report for each case, so that text from an earlier one cannot satisfy the
        // search.
        CatalogueReport report;
        const auto catalogue = ParseLootCatalogue(c.json, *items, report);
        EXPECT_EQ(catalogue == nullptr, c.refused) << c.json << "\n" << report.ToText();
        EXPECT_NE(report.ToText().find(c.problem), std::string::npos) << report.ToText();
    }
}

}  // namespace
}  // namespace cw
