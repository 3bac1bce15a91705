/*
 * Checks how an amount of one item is spread over a list of holders and taken out again.
 * HoldersWith turns plain counts into holders and Counts turns them back, so a case reads as
 * numbers before and after. How much was really moved comes back through a reference argument,
 * which the tests compare as well.
 */
#include <gtest/gtest.h>

#include "game/items/CollectionUtils.h"
#include "tests/game/items/ItemTestData.h"

namespace cw::test {
namespace {

// The part that does not fit is amount minus added: 35 into three stacks of 10 adds 30 and leaves
// 5.
struct AddCase {
    const char* what;
    std::vector<int> before;  // counts per holder, 0 = empty (all of one kind)
    int stackSize;
    int amount;
    std::vector<int> after;
    int added;
};

// Keep each count within the stack size, because what TryAddItem did not take is not checked here.
std::vector<ItemHolderPtr> HoldersWith(const ItemDataPtr& kind, const std::vector<int>& counts) {
    std::vector<ItemHolderPtr> list;
    for (int c : counts) {
        list.push_back(std::make_shared<ItemHolder>());
        int added = 0;
        if (c > 0) list.back()->TryAddItem(kind, c, added);
    }
    return list;
}

std::vector<int> Counts(const std::vector<ItemHolderPtr>& list) {
    std::vector<int> out;
    for (const auto& h : list) out.push_back(h->HasItem() ? h->CurrentItem()->CurrentInStack() : 0);
    return out;
}

// The single pass does not look for partial stacks first: with {0, 3, 0}, all 5 go into the empty
// first holder and the 3 stays as it is.
TEST(CollectionUtils, AddsFirstFitInSlotOrderInOnePass) {
    const std::vector<AddCase> cases = {
        {"EmptySlotBeforeAPartialStackTakesTheNewStack", {0, 3, 0}, 10, 5, {5, 3, 0}, 5},
        {"PartialStacksAreToppedUpInOrder", {4, 2}, 5, 3, {5, 4}, 3},
        {"AnAmountOverSeveralEmptySlots", {0, 0, 0}, 10, 25, {10, 10, 5}, 25},
        {"WhatDoesNotFitIsLeftOut", {0, 0, 0}, 10, 35, {10, 10, 10}, 30},
        {"AFullContainerTakesNothing", {5, 5}, 5, 2, {5, 5}, 0},
    };
    for (const auto& c : cases) {
        const ItemDataPtr kind = Def("wood", c.stackSize);
        const auto list = HoldersWith(kind, c.before);
        // Starts at -1 so that a call that does not write its result fails even where 0 is
        // expected.
        int added = -1;
        CollectionUtils::AddItem(kind, c.amount, list, added);
        EXPECT_EQ(Counts(list), c.after) << c.what;
        EXPECT_EQ(added, c.added) << c.what;
    }
}

// Of the 6 Wood, 2 fill the stack of 8 and 4 start a new one. The old stack keeps its Durability
// of 100, and only the new one gets the 5 from worn.
TEST(CollectionUtils, SkipsOtherKindsAndGivesCustomValuesOnlyToEmptyHolders) {
    auto wood = Def("wood", 10, "R", Props(Durability(100)));
    auto stone = Def("stone", 10);
    stone->m_Id = 1;
    std::vector<ItemHolderPtr> list = {std::make_shared<ItemHolder>(), std::make_shared<ItemHolder>(),
                                       std::make_shared<ItemHolder>()};
    int added = 0;
    list[0]->TryAddItem(stone, 2, added);
    list[1]->TryAddItem(wood, 8, added);
    const PropertyValueList worn = Props(Durability(5));
    CollectionUtils::AddItem(wood, 6, list, added, &worn);
    EXPECT_EQ(added, 6);
    EXPECT_EQ(Counts(list), (std::vector<int>{2, 10, 4}));
    EXPECT_EQ(list[1]->CurrentItem()->GetPropertyValue("Durability")->Float().Current(), 100);
    EXPECT_EQ(list[2]->CurrentItem()->GetPropertyValue("Durability")->Float().Current(), 5);
}

// Removing 7 takes all 5 of the first stack and 2 of the second, which leaves 3.
TEST(CollectionUtils, RemovesFromTheFirstStacksAndClearsEmptiedHolders) {
    const ItemDataPtr wood = Def("wood", 5);
    const auto list = HoldersWith(wood, {5, 5});
    int removed = 0;
    CollectionUtils::RemoveItems("wood", 7, list, removed);
    EXPECT_EQ(removed, 7);
    EXPECT_FALSE(list[0]->HasItem());
    EXPECT_EQ(Counts(list), (std::vector<int>{0, 3}));
    // removed still holds 7 here, so the 0 also shows that the call overwrites it and does not add
    // to it.
    CollectionUtils::RemoveItems("Wood", 3, list, removed);
    EXPECT_EQ(removed, 0) << "names are compared exactly";
}

}  // namespace
}  // namespace cw::test
