/*
 * Checks how a generation rule turns into an item, either drawn at random from a database or
 * looked up by name, and how large its stack becomes.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/items/ItemDatabase.h"
#include "game/items/ItemToGenerate.h"
#include "tests/game/items/ItemTestData.h"

namespace cw::test {
namespace {

// Builds one category whose items are named item0, item1 and so on, with the given stack sizes in
// order.
ItemDatabase DatabaseOf(std::vector<int> stackSizes) {
    ItemCategory category;
    category.m_Name = "All";
    for (size_t i = 0; i < stackSizes.size(); ++i)
        category.m_Items.push_back(Def("item" + std::to_string(i), stackSizes[i]));
    return ItemDatabase({std::move(category)});
}

TEST(ItemToGenerate, ARandomDrawNeverPicksTheHighestId) {
    Random::InitState(99);
    const ItemDatabase db = DatabaseOf(std::vector<int>(10, 5));
    const ItemToGenerate generate{true, "", 1};
    std::set<int> ids;
    for (int i = 0; i < 1000; ++i) {
        SavableItemPtr item;
        ASSERT_TRUE(generate.TryGenerate(&db, item));
        ids.insert(item->Id());
    }
    // Ten items have the ids 0 to 9, but the upper bound of the draw is exclusive, so 9 never
    // appears.
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(ids.count(9), 0u);
}

TEST(ItemToGenerate, ARandomItemGetsATenthOfItsStackPlusOne) {
    // The division drops the fraction: 64 / 10 = 6, plus 1 gives 7, while 5 / 10 = 0 gives 1. The
    // amount in the rule plays no part in a random draw.
    for (const auto& [stack, expected] : std::vector<std::pair<int, int>>{{1, 1}, {5, 1}, {10, 2}, {64, 7}}) {
        const ItemDatabase db = DatabaseOf({stack});  // one kind: the draw is always 0
        SavableItemPtr item;
        ASSERT_TRUE((ItemToGenerate{true, "", 1}.TryGenerate(&db, item)));
        EXPECT_EQ(item->CurrentInStack(), expected) << stack;
    }
}

TEST(ItemToGenerate, ANamedItemIsClampedOrRefusedWhenUnknown) {
    const ItemDatabase db = DatabaseOf({5, 10});
    SavableItemPtr item;
    // The 25 asked for are cut to the stack size of 10.
    ASSERT_TRUE((ItemToGenerate{false, "item1", 25}.TryGenerate(&db, item)));
    EXPECT_EQ(item->CurrentInStack(), 10);
    // Names are matched by case. The failed call also clears the item left by the success above,
    // so no stale result survives.
    EXPECT_FALSE((ItemToGenerate{false, "Item1", 1}.TryGenerate(&db, item)));
    EXPECT_EQ(item, nullptr);
    EXPECT_FALSE((ItemToGenerate{false, "item1", 1}.TryGenerate(nullptr, item)));
    const ItemDatabase empty;
    EXPECT_FALSE((ItemToGenerate{true, "", 1}.TryGenerate(&empty, item)));
}

}  // namespace
}  // namespace cw::test
