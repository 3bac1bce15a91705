/*
 * Checks how the item database numbers items and finds them and their recipes. Ids follow the
 * order of categories and of the items in them, and are given when categories are handed over, so
 * an edited copy counts only after it is set again. Look-ups report success by their return value
 * and overwrite their out value even when they fail.
 */
#include <gtest/gtest.h>

#include "game/items/ItemDatabase.h"
#include "tests/game/items/ItemTestData.h"

namespace cw::test {
namespace {

// Items start with the category "unassigned", so the names expected later can only come from the
// database.
ItemDatabase MakeDatabase(const std::vector<std::vector<std::string>>& categories) {
    std::vector<ItemCategory> out;
    for (size_t c = 0; c < categories.size(); ++c) {
        ItemCategory category;
        category.m_Name = "Category" + std::to_string(c);
        for (const auto& name : categories[c]) category.m_Items.push_back(Def(name, 5, "unassigned"));
        out.push_back(std::move(category));
    }
    return ItemDatabase(std::move(out));
}

TEST(ItemDatabase, IdsAreDenseInAuthoringOrderAndEmptyCategoriesTakeNone) {
    const ItemDatabase db = MakeDatabase({{"a", "b", "c"}, {}, {"d", "e"}});
    EXPECT_EQ(db.GetItemCount(), 5);
    EXPECT_EQ(db.GetAllItemNames(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "Category0"}, {"b", "Category0"}, {"c", "Category0"}, {"d", "Category2"}, {"e", "Category2"}};
    // Category1 is empty and uses up no id: c has 2 and d, in Category2, has 3.
    for (int id = 0; id < 5; ++id) {
        ItemDataPtr item;
        ASSERT_TRUE(db.FindItemById(id, item)) << id;
        EXPECT_EQ(item->Id(), id);
        EXPECT_EQ(item->Name(), expected[static_cast<size_t>(id)].first);
        EXPECT_EQ(item->Category(), expected[static_cast<size_t>(id)].second);
    }
}

TEST(ItemDatabase, ReassigningAfterAnInsertRenumbersWhatFollows) {
    ItemDatabase db = MakeDatabase({{"a", "b"}, {"c"}});
    auto categories = db.Categories();
    // The order becomes a, new, b, c, which moves c from 2 to 3.
    categories[0].m_Items.insert(categories[0].m_Items.begin() + 1, Def("new", 1));
    db.SetCategories(std::move(categories));
    ItemDataPtr item;
    ASSERT_TRUE(db.FindItemByName("c", item));
    EXPECT_EQ(item->Id(), 3);
}

TEST(ItemDatabase, NameLookUpTakesTheFirstMatchAndIsCaseSensitive) {
    ItemDatabase db = MakeDatabase({{"wood"}, {"stone", "wood"}});
    ItemDataPtr item;
    ASSERT_TRUE(db.FindItemByName("wood", item));
    // The two "wood" items have ids 0 and 2.
    EXPECT_EQ(item->Id(), 0);

    item = db.Categories()[0].Items()[0];
    EXPECT_FALSE(db.FindItemByName("Wood", item));
    EXPECT_EQ(item, nullptr) << "a failed look-up empties its out value";
    // Three items take ids 0 to 2, so 3 is just past the end.
    EXPECT_FALSE(db.FindItemById(3, item));
    EXPECT_FALSE(db.FindItemById(-1, item));
}

TEST(ItemDatabase, RecipeLookUpsTellAMissingItemFromAMissingRecipe) {
    ItemDatabase db = MakeDatabase({{"wood", "axe"}});
    auto recipe = std::make_shared<Recipe>();
    recipe->m_Duration = 4;
    recipe->m_RequiredItems = {{"wood", 3}};
    db.Categories()[0].Items()[1]->m_Recipe = recipe;

    // Starts with a real recipe, so the null below must have been written by the look-up.
    RecipePtr found = recipe;
    EXPECT_TRUE(db.FindRecipeById(0, found)) << "an item without a recipe still answers true";
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(db.FindRecipeByName("axe", found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Duration(), 4);
    EXPECT_EQ(found->RequiredItems()[0].Amount(), 3);
    EXPECT_FALSE(db.FindRecipeById(7, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(db.FindRecipeByName("Axe", found));
}

}  // namespace
}  // namespace cw::test
