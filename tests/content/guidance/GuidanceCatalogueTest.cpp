/*
 * Loads the shipped guidance file and a series of broken ones, with item and piece names checked
 * against the shipped catalogues. The good file is compared hint by hint, first as written and
 * then in its form for touch screens. Each broken file is put together from one valid goal, an
 * optional second goal and one hint, and must give a null catalogue and a report that names the
 * field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/building/PieceCatalogue.h"
#include "content/guidance/GuidanceCatalogue.h"
#include "content/items/ItemCatalogue.h"
#include "game/items/ItemDatabase.h"

namespace cw {
namespace {

// The items are loaded first because the piece loader takes them too. Both reports are dropped, so
// this helper itself says nothing about a failed load.
GuidanceNameChecks ShippedChecks() {
    CatalogueReport itemsReport, piecesReport;
    std::shared_ptr<const ItemDatabase> items = LoadItemCatalogue(ShippedItemCataloguePath(), itemsReport);
    std::shared_ptr<const PieceCatalogue> pieces =
        LoadPieceCatalogue(ShippedPieceCataloguePath(), piecesReport, items.get());
    return GuidanceChecksFor(items, pieces);
}

TEST(GuidanceCatalogue, TheShippedHintsAndGoalsLoadWithTheirTexts) {
    CatalogueReport report;
    const auto data = LoadGuidanceCatalogue(ShippedGuidanceCataloguePath(), report, ShippedChecks());
    ASSERT_TRUE(data) << report.ToText();
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    std::vector<std::string> texts;
    for (const GuidanceHint& hint : data->Hints) texts.push_back(hint.Text);
    // The whole list is compared, so adding, removing, rewording or reordering a shipped hint
    // needs the same change here. The goals below are only looked up by name, and a further goal
    // passes unnoticed.
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Hold the left button to chop", "E: pick up", "Tab: inventory and crafting", "B: build",
                  "Night is coming: build a fire and a shelter", "Sleep in the bag to skip the night"}));
    for (const char* goal : {"gather", "axe", "campfire", "shelter", "bag", "night"})
        EXPECT_NE(data->FindGoal(goal), nullptr) << goal;
    std::vector<std::string> touch;
    for (const GuidanceHint& hint : data->WithTouchTexts().Hints) touch.push_back(hint.Text);
    EXPECT_EQ(touch, (std::vector<std::string>{"Hold Hit to chop", "Use: pick up",
                                               "Bag: inventory and crafting", "Build: choose what to build",
                                               "Night is coming: build a fire and a shelter",
                                               "Sleep in the bag to skip the night"}))
        << "a hint without a touch text keeps its text on a phone";
    EXPECT_EQ(data->Hints[0].Text, "Hold the left button to chop") << "the desktop's texts stay";
}

TEST(GuidanceCatalogue, ErrorsNameTheEntryAndTheField) {
    // A valid goal that stands first in every case. It makes 'axe' the only known goal name, so
    // "after": "fire" finds nothing and the extra goal of the last case is a duplicate.
    const std::string goal =
        R"({"name": "axe", "text": "Craft an axe", "steps": [{"event": "crafted", "what": ["Stone Axe"]}]})";
    struct Case {
        const char* hint;
        // Text placed straight after the first goal, so a second goal has to bring its own leading
        // comma.
        const char* extraGoal;
        // A part of the report, not a full line. The text for 'jumped' leaves open what follows
        // "chopped", and the two touch cases fix the field but not the reason.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "a", "text": "A", "shows": "sometimes", "done": [{"event": "slept"}]})", "",
         R"(field "shows": 'sometimes' is not one of "always")"},
        {R"({"name": "a", "text": "A", "shows": "always", "done": [{"event": "jumped"}]})", "",
         R"(field "done[0].event": 'jumped' is not one of "chopped")"},
        {R"({"name": "a", "text": "A", "shows": "always", "after": "fire", "done": [{"event": "slept"}]})",
         "", R"(field "after": no goal named 'fire')"},
        {R"({"name": "a", "text": "A", "shows": "always", "done": [{"event": "slept", "what": ["Bed"]}]})",
         "", R"(field "done[0].what": "slept" concerns nothing named)"},
        {R"({"name": "a", "text": "A", "shows": "always", "done": [{"event": "crafted", "what": ["Stonee Axe"]}]})",
         "", R"(field "done[0].what": no item named 'Stonee Axe')"},
        {R"({"name": "a", "text": "A", "shows": "always", "done": [{"event": "placed", "what": ["Castle"]}]})",
         "", R"(field "done[0].what": no piece named 'Castle')"},
        {R"({"name": "A b", "text": "A", "shows": "always", "done": [{"event": "slept"}]})", "",
         R"(field "name": must be lower-case letters, digits and '-')"},
        {R"({"name": "a", "text": "A", "touch": "", "shows": "always", "done": [{"event": "slept"}]})", "",
         R"(field "touch": )"},
        {R"({"name": "a", "text": "A", "touch": ["Hit"], "shows": "always", "done": [{"event": "slept"}]})",
         "", R"(field "touch": )"},
        {R"({"name": "a", "text": "A", "shows": "always", "done": []})", "",
         R"(field "done": must name at least one happening)"},
        {R"({"name": "a", "text": "A", "shows": "always", "done": [{"event": "slept"}]})",
         R"(, {"name": "axe", "text": "Again", "steps": [{"event": "slept"}]})",
         R"(field "name": a second goal named 'axe')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string json =
            std::string(R"({"goals": [)") + goal + c.extraGoal + R"(], "hints": [)" + c.hint + "]}";
        CatalogueReport report;
        // A null result is required in each case: one bad hint or goal refuses the whole file, the
        // valid goal included.
        EXPECT_EQ(ParseGuidanceCatalogue(json, report, ShippedChecks()), nullptr);
        EXPECT_NE(report.ToText().find(c.expected), std::string::npos) << report.ToText();
    }
}

}  // namespace
}  // namespace cw
