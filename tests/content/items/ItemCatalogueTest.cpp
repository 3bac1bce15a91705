/*
 * Checks the item catalogue as shipped and how its loader treats damage. One group loads the
 * shipped file and compares categories, ids and properties with what the game's readers expect.
 * The other takes the shipped text, swaps one fragment through Broken, parses the result and looks
 * up the expected problem with FindProblem. Errors must leave no database at all, while warnings
 * still give one. Because the damage is done by text search, these tests depend on the exact
 * wording, spacing and order of the shipped file, and an edit there can call for an edit here.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "content/items/ItemCatalogue.h"
#include "engine/core/Log.h"
#include "game/items/SavableItem.h"

namespace cw {
namespace {

// A file that cannot be opened gives an empty text, which then shows up in Broken as a fragment
// that is not found.
std::string ShippedText() {
    std::ifstream file(ShippedItemCataloguePath());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The shipped text with the first `needle` replaced; fails the test when it is not there.
std::string Broken(const std::string& needle, const std::string& replacement) {
    std::string text = ShippedText();
    // The first match decides which item is damaged: "stackSize": 32, stands first in Wood, so
    // that is the item the stack size cases expect to see named.
    const size_t at = text.find(needle);
    // An EXPECT, because gtest's fatal asserts need a function returning void. After a miss the
    // text goes back unchanged and the calling test carries on.
    EXPECT_NE(at, std::string::npos) << "the shipped catalogue no longer contains: " << needle;
    if (at != std::string::npos) text.replace(at, needle.size(), replacement);
    return text;
}

// The item must match in full, the field in part, so a case can give just the telling piece of a
// long path. The pointer leads into report.problems and holds as long as that list is not changed;
// null means no match.
const CatalogueProblem* FindProblem(const CatalogueReport& report, CatalogueSeverity severity,
                                    const std::string& item, const std::string& fieldPart) {
    for (const auto& p : report.problems)
        if (p.severity == severity && p.item == item && p.field.find(fieldPart) != std::string::npos)
            return &p;
    return nullptr;
}

TEST(ItemCatalogue, TheShippedCatalogueLoadsWithoutProblems) {
    CatalogueReport report;
    const auto db = LoadItemCatalogue(ShippedItemCataloguePath(), report);
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    ASSERT_NE(db, nullptr);

    std::vector<std::string> categories;
    for (const auto& c : db->Categories()) categories.push_back(c.Name());
    // The order counts too: problem paths such as categories[1].items[0] for Stone Axe are built
    // from these positions.
    EXPECT_EQ(categories,
              (std::vector<std::string>{"Resources", "Tools", "Weapons", "Food", "Placeables", "Clothing"}));
}

TEST(ItemCatalogue, IdsOfTheShippedItemsAreFixed) {
    // Save texts store these ids: changing this table breaks existing saves.
    const std::vector<std::string> expected = {
        "Wood",     "Stone",       "Stick",        "Rope",         "Iron Ore",      "Iron Ingot",
        "Cloth",    "Feather",     "Animal Fat",   "Stone Axe",    "Stone Pickaxe", "Building Plan",
        "Torch",    "Bow",         "Arrow",        "Spear",        "Pistol",        "Ammunition",
        "Raw Meat", "Cooked Meat", "Berries",      "Water Bottle", "Campfire",      "Furnace",
        "Anvil",    "Storage Box", "Sleeping Bag", "Hat",          "Jacket",        "Trousers",
        "Boots"};
    CatalogueReport report;
    const auto db = LoadItemCatalogue(ShippedItemCataloguePath(), report);
    ASSERT_NE(db, nullptr);
    // Ids follow the position in this list, from 0 for Wood to 30 for Boots. An item inserted in
    // the middle of the catalogue would move the ids of the items after it, and this comparison
    // fails on that.
    ASSERT_EQ(db->GetAllItemNames(), expected);
    for (int id = 0; id < static_cast<int>(expected.size()); ++id) {
        ItemDataPtr item;
        ASSERT_TRUE(db->FindItemById(id, item));
        EXPECT_EQ(item->Name(), expected[static_cast<size_t>(id)]);
    }
}

TEST(ItemCatalogue, TheShippedItemsCarryWhatTheGameReads) {
    // Captures what is logged while items are built and their descriptions filled in; the count of
    // errors is checked after the loop.
    ScopedLogCapture log;
    CatalogueReport report;
    const auto db = LoadItemCatalogue(ShippedItemCataloguePath(), report);
    ASSERT_NE(db, nullptr);
    for (const auto& category : db->Categories()) {
        for (const auto& data : category.Items()) {
            // A real item is made from each definition, so the checks go through the same property
            // lookup and description texts that an item offers in play.
            SavableItem item(data, 1);
            SCOPED_TRACE(data->Name());
            EXPECT_TRUE(data->Icon().IsSet());
            EXPECT_FALSE(data->Descriptions().empty());
            for (int i = 0; i < static_cast<int>(data->Descriptions().size()); ++i)
                EXPECT_FALSE(item.GetDescription(i).empty());
            const std::string& c = category.Name();
            if (c == "Tools" || c == "Weapons" || c == "Clothing") {
                // Fatal, since the lines below dereference the property's value.
                ASSERT_TRUE(item.HasProperty("Durability"));
                EXPECT_EQ(item.GetPropertyValue("Durability")->PayloadType(), ItemProperty::Type::Float);
                EXPECT_GT(item.GetPropertyValue("Durability")->Float().Default(), 0);
                // Gear needs a recipe whether or not it is marked craftable; the check on
                // IsCraftable further down covers the other categories.
                EXPECT_TRUE(data->Recipe());
            }
            if (c == "Clothing") {
                EXPECT_TRUE(item.HasProperty("Defense"));
            }
            if (c == "Food") {
                EXPECT_TRUE(item.HasProperty("Can Consume"));
                for (const char* change : {"Health Change", "Hunger Change", "Thirst Change"})
                    EXPECT_EQ(item.GetPropertyValue(change)->PayloadType(), ItemProperty::Type::RandomInt);
            }
            if (c == "Placeables") {
                EXPECT_TRUE(item.HasProperty("Is Placeable"));
            }
            if (data->IsCraftable()) {
                EXPECT_TRUE(data->Recipe());
            }
            // An item that burns must say what it turns into, and that name must belong to an item
            // in the same database. A misspelt result would otherwise surface only when a station
            // finishes burning.
            if (item.HasProperty("Burn Time")) {
                ASSERT_TRUE(item.HasProperty("Burn Result"));
                ItemDataPtr result;
                EXPECT_TRUE(db->FindItemByName(item.GetPropertyValue("Burn Result")->String(), result));
            }
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // The lambda looks up the definition inside the constructor's argument, so the item can be
    // built in one expression.
    SavableItem meat(
        [&] {
            ItemDataPtr d;
            db->FindItemByName("Raw Meat", d);
            return d;
        }(),
        1);
    EXPECT_EQ(meat.GetPropertyValue("Burn Result")->String(), "Cooked Meat");
}

TEST(ItemCatalogue, EveryPropertyTheGameReadsHasTheKindItsReaderTakes) {
    // The readers: the inspector, vitals, smelting stations, dismantling, equipment wear, the
    // item list texts. A kind they cannot read turns into an item that silently does nothing.
    const std::vector<std::pair<std::string, ItemProperty::Type>> readers = {
        {"Durability", ItemProperty::Type::Float},        {"Defense", ItemProperty::Type::Int},
        {"Health Change", ItemProperty::Type::RandomInt}, {"Hunger Change", ItemProperty::Type::RandomInt},
        {"Thirst Change", ItemProperty::Type::RandomInt}, {"Consume Sound", ItemProperty::Type::Sound},
        {"Magazine", ItemProperty::Type::IntRange},       {"Burn Result", ItemProperty::Type::String},
        {"Fuel Time", ItemProperty::Type::Float},         {"Burn Time", ItemProperty::Type::Float}};
    CatalogueReport report;
    const auto db = LoadItemCatalogue(ShippedItemCataloguePath(), report);
    ASSERT_NE(db, nullptr);
    // Counts how many shipped items carry each property, for the check after the loop.
    std::map<std::string, int> users;
    for (const auto& category : db->Categories()) {
        for (const auto& data : category.Items()) {
            SCOPED_TRACE(data->Name());
            SavableItem item(data, 1);
            for (const auto& [name, type] : readers) {
                // Carrying a property is optional here; the kind is checked just for items that
                // have it.
                if (!item.HasProperty(name)) continue;
                ++users[name];
                const ItemProperty::Value& value = *item.GetPropertyValue(name);
                EXPECT_EQ(value.PayloadType(), type) << name;
                // The default of a float property is its full amount. Zero would mean fuel that
                // gives no time, or gear that is worn out from the start.
                if (type == ItemProperty::Type::Float) {
                    EXPECT_GT(value.Float().Default(), 0) << name << ": a full time";
                }
            }
            // Dismantling reads two more things from the item, so the flag alone is not enough.
            if (item.HasProperty("Can Dismantle")) {
                EXPECT_TRUE(item.HasProperty("Durability")) << "dismantling scales by durability";
                EXPECT_TRUE(data->Recipe()) << "dismantling returns the recipe";
            }
            if (item.HasProperty("Durability")) {
                // The item list texts read durability back as a whole number.
                const float full = item.GetPropertyValue("Durability")->Float().Default();
                // Equal to its floor means a whole number: 100 passes, 62.5 would fail.
                EXPECT_EQ(full, std::floor(full));
            }
        }
    }
    // Guards against a loop that passed because nothing carried the property. A name that was
    // never counted gets 0 from operator[] and fails here.
    for (const char* needed : {"Fuel Time", "Burn Time", "Magazine", "Defense"})
        EXPECT_GT(users[needed], 0) << needed << ": no shipped item carries it";
    ItemDataPtr plan;
    ASSERT_TRUE(db->FindItemByName("Building Plan", plan));
    // For this property its mere presence is checked, so it has no entry in the table of kinds.
    EXPECT_TRUE(SavableItem(plan, 1).HasProperty("Allows Building"));
}

// One piece of damage to the shipped text and the problem it must cause.
struct BrokenCase {
    const char* what;
    // Must occur in the shipped text exactly as written; when it occurs more than once, the first
    // place is the one replaced.
    std::string needle;
    std::string replacement;
    std::string item;   // the item named by the problem
    std::string field;  // a part of the field named by the problem
};
// Names the case in test listings (instead of a dump of its bytes).
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogue, IsRefusedNamingTheItemAndField) {
    const BrokenCase& c = GetParam();
    CatalogueReport report;
    const auto db = ParseItemCatalogue(Broken(c.needle, c.replacement), report);
    // One bad item is enough to withhold the whole database; the loader does not hand out the
    // remaining good items.
    EXPECT_EQ(db, nullptr);
    EXPECT_TRUE(report.HasErrors());
    const CatalogueProblem* problem = FindProblem(report, CatalogueSeverity::Error, c.item, c.field);
    ASSERT_NE(problem, nullptr) << report.ToText();
    // Checks the printed line as well as the stored problem, since the line is what a person
    // editing the catalogue gets to read.
    const std::string line = report.Describe(*problem);
    EXPECT_NE(line.find("error"), std::string::npos) << line;
    EXPECT_NE(line.find("\"" + c.item + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.field), std::string::npos) << line;
}

// Some cases turn on a small detail. The Pistol's current value of 9 lies outside its 0 to 8. The
// Wood description has one value, so {0} works and {1} has nothing to show. {0,1000000} is well
// formed but asks for a huge padding width. 18446744073709551615 must not wrap round to -1. "Int"
// is a valid type, yet "Fuel Time" is defined with another one. Several fragments stop in the
// middle of an object so that the rest of the shipped text still closes it.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenCatalogue,
    ::testing::Values(
        BrokenCase{"UnknownPropertyType", R"("properties": [{"name": "Fuel Time", "type": "Float")",
                   R"("properties": [{"name": "Fuel Time", "type": "Floot")", "Wood", "properties[0]"},
        BrokenCase{"PayloadOfAnotherKind", R"("type": "Float", "value": {"current": 10, "default": 10})",
                   R"("type": "Float", "value": "ten")", "Wood", "properties[0] (\"Fuel Time\").value"},
        BrokenCase{"PayloadMissingAMember", R"({"current": 10, "default": 10})", R"({"current": 10})", "Wood",
                   "properties[0]"},
        BrokenCase{"RangeWithCurrentOutside", R"({"current": 0, "min": 0, "max": 8})",
                   R"({"current": 9, "min": 0, "max": 8})", "Pistol", "Magazine"},
        BrokenCase{"RecipeNamesAnUnknownItem", R"("requiredItems": [{"name": "Wood", "amount": 1}])",
                   R"("requiredItems": [{"name": "Wod", "amount": 1}])", "Stick",
                   "recipe.requiredItems[0].name"},
        BrokenCase{"StackSizeZero", R"("stackSize": 32,)", R"("stackSize": 0,)", "Wood", "stackSize"},
        BrokenCase{"StackSizeNegative", R"("stackSize": 32,)", R"("stackSize": -4,)", "Wood", "stackSize"},
        BrokenCase{"StackSizeNotANumber", R"("stackSize": 32,)", R"("stackSize": "32",)", "Wood",
                   "stackSize"},
        BrokenCase{"BurnResultUnknown", R"("Burn Result", "type": "String", "value": "Iron Ingot")",
                   R"("Burn Result", "type": "String", "value": "Iron Bar")", "Iron Ore", "Burn Result"},
        BrokenCase{"PlaceholderWithoutValue", R"("A log of wood. Burns for {0} seconds.")",
                   R"("A log of wood. Burns for {1} seconds.")", "Wood", "descriptions[0]"},
        BrokenCase{"StackSizeAboveTheSignedRange", R"("stackSize": 32,)",
                   R"("stackSize": 18446744073709551615,)", "Wood", "stackSize"},
        BrokenCase{"MisspeltPropertyName", R"({"name": "Durability", "type": "Float", "value")",
                   R"({"name": "Durabilty", "type": "Float", "value")", "Stone Axe", "properties[0].name"},
        BrokenCase{"HugeTemplateWidth", R"("A log of wood. Burns for {0} seconds.")",
                   R"("A log of wood. Burns for {0,1000000} seconds.")", "Wood", "descriptions[0]"},
        BrokenCase{"TypeAgainstTheDefinitions", R"("properties": [{"name": "Fuel Time", "type": "Float")",
                   R"("properties": [{"name": "Fuel Time", "type": "Int")", "Wood", "properties[0]"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.what); });

TEST(ItemCatalogue, MalformedJsonIsRefusedWithItsLine) {
    const std::string needle = R"("name": "Stone",)";
    // Drops the comma after the name and nothing else, so the line count stays as it was.
    const std::string text = Broken(needle, R"("name": "Stone")");
    int needleLine = 1;
    // Counts the line feeds ahead of the damaged name; the comparison adds 1 for each. Starting at
    // 1 makes the result a line number as an editor shows it.
    for (size_t i = 0; i < text.find(R"("name": "Stone")"); ++i) needleLine += text[i] == '\n';

    CatalogueReport report;
    EXPECT_EQ(ParseItemCatalogue(text, report), nullptr);
    // Malformed text ends the reading at once, so there is a single problem and none about the
    // items.
    ASSERT_EQ(report.problems.size(), 1u);
    const CatalogueProblem& p = report.problems[0];
    EXPECT_EQ(p.severity, CatalogueSeverity::Error);
    // JSON allows white space before a comma, so its absence is noticed at the next token, one
    // line further down.
    EXPECT_EQ(p.line, needleLine + 1) << "the parser stops at the next line's token";
    EXPECT_NE(
        report.Describe(p).find("items.json:" + std::to_string(needleLine + 1) + ": error: malformed JSON"),
        std::string::npos)
        << report.Describe(p);
}

TEST(ItemCatalogue, ANumberBeyondADoubleIsRefusedWithItsLineAndField) {
    // Above the range of a double, and therefore refused while the text is parsed, unlike the
    // large whole numbers of the broken cases.
    const std::string text = Broken(R"("stackSize": 32,)", R"("stackSize": 1e400,)");
    CatalogueReport report;
    EXPECT_EQ(ParseItemCatalogue(text, report), nullptr);
    ASSERT_EQ(report.problems.size(), 1u) << report.ToText();
    // Line feeds before the number, plus 1, taken from the damaged text itself so that the test
    // does not depend on where Wood stands in the file.
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + text.find("1e400"), '\n'));
    EXPECT_EQ(report.problems[0].line, line);
    // The field is a path of indexes from the root, as no item has been read yet that could lend
    // its name.
    EXPECT_EQ(report.problems[0].field, "categories[0].items[0].stackSize");
}

TEST(ItemCatalogue, AMisspeltPropertyNameSuggestsTheDefinedOne) {
    CatalogueReport report;
    // The first such fragment belongs to Stone Axe, the first item of the second category, which
    // gives categories[1].items[0] in the expected text.
    ParseItemCatalogue(Broken(R"({"name": "Durability", "type": "Float", "value")",
                              R"({"name": "Durabilty", "type": "Float", "value")"),
                       report);
    EXPECT_NE(
        report.ToText().find("item \"Stone Axe\" (categories[1].items[0]), field \"properties[0].name\": the "
                             "property \"Durabilty\" is not in \"propertyDefinitions\" (did you mean "
                             "\"Durability\"?)"),
        std::string::npos)
        << report.ToText();
}

TEST(ItemCatalogue, AnUnreadableFileIsAnError) {
    CatalogueReport report;
    // The path given is also the source shown in the report, and no line number follows it because
    // nothing was read.
    EXPECT_EQ(LoadItemCatalogue("/nonexistent/items.json", report), nullptr);
    ASSERT_EQ(report.ErrorCount(), 1u);
    EXPECT_NE(report.ToText().find("/nonexistent/items.json: error: cannot open"), std::string::npos);
}

TEST(ItemCatalogue, ADuplicateNameIsAWarningAndTheFirstItemWins) {
    CatalogueReport report;
    // Renaming the Water Bottle makes a second item called Berries, directly behind the real one.
    const auto db = ParseItemCatalogue(Broken(R"("name": "Water Bottle",)", R"("name": "Berries",)"), report);
    // A duplicate name is a warning, so the database is still built.
    ASSERT_NE(db, nullptr) << report.ToText();
    EXPECT_EQ(report.ErrorCount(), 0u) << report.ToText();
    const CatalogueProblem* p = FindProblem(report, CatalogueSeverity::Warning, "Berries", "name");
    ASSERT_NE(p, nullptr) << report.ToText();
    // The problem points at the later of the two, the fourth item of the fourth category, and not
    // at the one that keeps the name.
    EXPECT_EQ(p->location, "categories[3].items[3]");
    ItemDataPtr berries;
    ASSERT_TRUE(db->FindItemByName("Berries", berries));
    // 20 is the id of the real Berries in the table of fixed ids; the renamed bottle stands at 21.
    EXPECT_EQ(berries->Id(), 20);
}

TEST(ItemCatalogue, ACraftableItemWithoutADescriptionIsAWarning) {
    CatalogueReport report;
    const auto db = ParseItemCatalogue(
        Broken(R"("descriptions": ["A straight stick. Burns for {0} seconds."],)", R"("descriptions": [],)"),
        report);
    ASSERT_NE(db, nullptr) << report.ToText();
    // Exactly one problem, and the database above is not null: the missing description is reported
    // without stopping the load.
    EXPECT_EQ(report.problems.size(), 1u) << report.ToText();
    EXPECT_NE(FindProblem(report, CatalogueSeverity::Warning, "Stick", "descriptions"), nullptr)
        << report.ToText();
}

TEST(ItemCatalogue, EveryProblemIsReportedNotJustTheFirst) {
    std::string text = Broken(R"("stackSize": 32,)", R"("stackSize": 0,)");
    const std::string needle = R"("requiredItems": [{"name": "Cloth", "amount": 2}])";
    // Unlike Broken, this has no check of its own: if the fragment were gone, find would return
    // npos and replace would throw std::out_of_range, failing the test. The fragment belongs to
    // Rope's recipe.
    text.replace(text.find(needle), needle.size(), R"("requiredItems": [{"name": "Clot", "amount": 2}])");
    CatalogueReport report;
    EXPECT_EQ(ParseItemCatalogue(text, report), nullptr);
    // The bad stack size of Wood must not keep the loader from reaching Rope's recipe, and neither
    // error may bring others with it.
    EXPECT_EQ(report.ErrorCount(), 2u) << report.ToText();
    EXPECT_NE(FindProblem(report, CatalogueSeverity::Error, "Wood", "stackSize"), nullptr);
    EXPECT_NE(FindProblem(report, CatalogueSeverity::Error, "Rope", "recipe.requiredItems[0].name"), nullptr);
    EXPECT_NE(report.ToText().find("items.json: 2 errors, 0 warnings"), std::string::npos) << report.ToText();
}

TEST(ItemCatalogue, SmallDocumentsCoverThePayloadForms) {
    // Written out here and independent of the shipped file, with one property for each of six
    // payload types. It has no "propertyDefinitions", and its second category has no "items"; both
    // must pass without a problem.
    const std::string text = R"({"categories": [{"name": "A", "items": [
        {"name": "x", "stackSize": 3, "properties": [
            {"name": "b", "type": "Bool", "value": true},
            {"name": "i", "type": "Int", "value": 4},
            {"name": "r", "type": "RandomInt", "value": {"min": 1, "max": 3}},
            {"name": "f", "type": "FloatRange", "value": {"current": 0.5, "min": 0, "max": 1}},
            {"name": "g", "type": "RandomFloat", "value": {"min": 0.25, "max": 0.75}},
            {"name": "p", "type": "None"}]}]}, {"name": "Empty"}]})";
    CatalogueReport report;
    const auto db = ParseItemCatalogue(text, report);
    ASSERT_NE(db, nullptr) << report.ToText();
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    const auto& values = db->Categories()[0].Items()[0]->PropertyValues();
    // Values come in the order of the properties in the text, which the list of expected texts
    // relies on.
    ASSERT_EQ(values.size(), 6u);
    std::vector<std::string> texts;
    for (const auto& v : values) texts.push_back(v->ToString());
    // A range shows its current value and its maximum but not its minimum, a random value shows
    // both ends, and a property of type None shows its own name.
    EXPECT_EQ(texts, (std::vector<std::string>{"True", "4", "1 - 3", "0.5 / 1", "0.25 - 0.75", "p"}));
    // A category without an item list is kept, with nothing in it.
    EXPECT_EQ(db->Categories()[1].Items().size(), 0u);
}

}  // namespace
}  // namespace cw
