/*
 * Checks that the database validator reports broken links between items, and that the numbered
 * text formatter refuses to expand text without limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FormatText.h"
#include "game/items/ItemDatabaseValidator.h"
#include "tests/game/items/ItemTestData.h"

namespace cw {
namespace {

using namespace test;

TEST(ItemDatabaseValidator, FindsTheProblemsThatNeedTheWholeDatabase) {
    auto axe = Def("Axe", 1, "Tools", Props(Durability(100)));
    axe->m_IsCraftable = true;  // no recipe, no description
    auto rope = Def("Rope");
    auto recipe = std::make_shared<Recipe>();
    // No definition is called Vine, and none is called Bar further down, so both references lead
    // nowhere and count as errors.
    recipe->m_RequiredItems.push_back(RequiredItem{"Vine", 2});
    rope->m_Recipe = recipe;
    rope->m_Descriptions = {"Strong: {1}"};
    auto ore = Def("Ore", 8, "Resources", Props(Prop("Burn Result", IP::Type::String, std::string("Bar"))));
    auto again = Def("Axe");
    ItemDatabase db(std::vector<ItemCategory>{{"Tools", {axe}}, {"Resources", {rope, ore, again}}});

    std::vector<std::string> found;
    for (const auto& p : ValidateItemDatabase(db))
        found.push_back(std::string(p.isError ? "E " : "W ") + p.item->Name() + " " + p.field);
    // The vectors are compared in order, so the problems must come item by item in database order.
    // Two definitions are called Axe, yet a single name warning is expected.
    EXPECT_EQ(found,
              (std::vector<std::string>{"W Axe name", "E Axe recipe", "W Axe descriptions",
                                        "E Rope recipe.requiredItems[0].name", "E Rope descriptions[0]",
                                        "E Ore properties[0] (\"Burn Result\").value"}));
}

TEST(NumberedFormat, WidthsAndTheExpandedLengthAreCapped) {
    std::string out;
    EXPECT_TRUE(TryFormatText("[{0,5}|{0,-3}]", {"ab"}, out));
    EXPECT_EQ(out, "[   ab|ab ]");
    EXPECT_TRUE(TryFormatText("{0,256}", {"x"}, out));
    EXPECT_FALSE(TryFormatText("{0,257}", {"x"}, out));
    EXPECT_FALSE(TryFormatText("{0,1000000}", {"x"}, out));
    // Expanded in full this would give 3000 * 200 = 600000 characters. The length is checked after
    // the refusal because a failed call may still leave text in the output.
    std::string huge;
    for (int i = 0; i < 3000; ++i) huge += "{0,200}";  // each within the cap, the whole far above it
    EXPECT_FALSE(TryFormatText(huge, {"x"}, out));
    EXPECT_LE(out.size(), kFormatMaxLength);
}

}  // namespace
}  // namespace cw
