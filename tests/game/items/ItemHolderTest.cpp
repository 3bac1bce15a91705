/*
 * Pins down how a holder stores one stack and when it announces a change. Adding, removing and
 * replacing go through the holder, while HolderWatch counts what arrives on its Updated message.
 * The holder also listens to the item it contains and relays that item's stack and property
 * changes, so several tests change the item directly. The exact counts are part of the contract:
 * some calls announce twice, even when nothing was added.
 */
#include <gtest/gtest.h>

#include "game/items/ItemHolder.h"
#include "tests/game/items/ItemTestData.h"

namespace cw::test {
namespace {

class Holder : public ::testing::Test {
protected:
    ItemDataPtr wood = Def("wood", 3);
    // Stone and axe get ids of their own, so that the kinds differ by more than their names.
    ItemDataPtr stone = [] {
        auto d = Def("stone", 10);
        d->m_Id = 1;
        return d;
    }();
    ItemDataPtr axe = [] {
        auto d = Def("axe", 1, "Tools", Props(Durability(100)));
        d->m_Id = 2;
        return d;
    }();
    ItemHolder holder;
    // Must be declared after the holder: members are destroyed in reverse order, and the watch
    // removes its listener from the holder in its destructor.
    HolderWatch watch{holder};
};

// True means that something was added, not that everything fitted. Of the 5 asked for, 3 fill the
// stack, and the caller learns from `added` that 2 are left over.
TEST_F(Holder, AddingToAnEmptyHolderStopsAtTheStackSizeAndAnnouncesTwice) {
    int added = -1;
    EXPECT_TRUE(holder.TryAddItem(wood, 5, added));
    EXPECT_EQ(added, 3);
    ASSERT_TRUE(holder.HasItem());
    EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 3);
    EXPECT_EQ(watch.count, 2);
    EXPECT_EQ(watch.last, &holder);
}

// An announcement is therefore no proof that the count changed.
TEST_F(Holder, AddingToAFullStackTakesNothingButStillAnnouncesTwice) {
    int added = 0;
    holder.TryAddItem(wood, 3, added);
    watch.count = 0;
    EXPECT_FALSE(holder.TryAddItem(wood, 1, added));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(watch.count, 2);
}

TEST_F(Holder, AnotherKindIsRefusedSilently) {
    int added = 0;
    holder.TryAddItem(wood, 1, added);
    watch.count = 0;
    EXPECT_FALSE(holder.TryAddItem(stone, 1, added));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(watch.count, 0);
    EXPECT_EQ(holder.CurrentItem()->Name(), "wood");
}

TEST_F(Holder, AnAmountBelowOneLeavesAnEmptyHolderEmpty) {
    // Starts at 7 so that the final 0 proves the refused calls write the result.
    int added = 7;
    EXPECT_FALSE(holder.TryAddItem(wood, 0, added));
    EXPECT_FALSE(holder.TryAddItem(wood, -2, added));
    EXPECT_EQ(added, 0);
    EXPECT_FALSE(holder.HasItem());
    EXPECT_EQ(watch.count, 0);
}

TEST_F(Holder, CustomValuesAreUsedOnlyByAnEmptyHolder) {
    const PropertyValueList worn = Props(Durability(10));
    int added = 0;
    auto wornDef = Def("arrow", 5, "Weapons", Props(Durability(100)));
    holder.TryAddItem(wornDef, 1, added, &worn);
    EXPECT_EQ(holder.CurrentItem()->GetPropertyValue("Durability")->Float().Current(), 10);
    // The second arrow arrives with durability 100 but joins the stack at 10, since a stack has
    // one set of values.
    const PropertyValueList fresh = Props(Durability(100));
    holder.TryAddItem(wornDef, 1, added, &fresh);
    EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 2);
    EXPECT_EQ(holder.CurrentItem()->GetPropertyValue("Durability")->Float().Current(), 10);
}

TEST_F(Holder, TheLongRemoveReportsWhatItTookAndEmptiesOnTheLastPiece) {
    struct Case {
        int take;
        int removed;
        int left;  // -1: the holder is empty
    };
    // Each case takes from a fresh stack of 5. Asking for 9 removes only the 5 present, and taking
    // the last piece clears the holder instead of leaving a count of zero.
    for (const Case c : {Case{2, 2, 3}, Case{4, 4, 1}, Case{5, 5, -1}, Case{9, 5, -1}, Case{0, 0, 5}}) {
        ItemHolder h;
        int added = 0;
        h.TryAddItem(stone, 5, added);
        int removed = -1;
        h.RemoveFromStack(c.take, removed);
        EXPECT_EQ(removed, c.removed) << c.take;
        if (c.left < 0) {
            EXPECT_FALSE(h.HasItem()) << c.take;
        } else {
            ASSERT_TRUE(h.HasItem()) << c.take;
            EXPECT_EQ(h.CurrentItem()->CurrentInStack(), c.left) << c.take;
        }
    }
}

TEST_F(Holder, RemovingFromAnEmptyHolderAnnouncesNothing) {
    int removed = 3;
    holder.RemoveFromStack(2, removed);
    holder.RemoveFromStack(2);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(watch.count, 0);
}

// Unlike the overload that reports the amount, this one leaves the item in place: 4 - 10 stops at
// 0 and HasItem stays true. Callers must not take HasItem to mean that pieces are left.
TEST_F(Holder, TheShortRemoveKeepsAnItemOfCountZero) {
    int added = 0;
    holder.TryAddItem(stone, 4, added);
    watch.count = 0;
    holder.RemoveFromStack(10);
    ASSERT_TRUE(holder.HasItem());
    EXPECT_EQ(holder.CurrentItem()->CurrentInStack(), 0);
    EXPECT_EQ(watch.count, 2);
}

TEST_F(Holder, APropertyChangeAnnouncesOnlyTheHolderOfThatItemOnce) {
    ItemHolder other;
    HolderWatch otherWatch(other);
    int added = 0;
    holder.TryAddItem(axe, 1, added);
    // Both holders share the axe definition but own separate item objects, so a change to one must
    // not reach the other.
    other.TryAddItem(axe, 1, added);
    watch.count = otherWatch.count = 0;

    holder.CurrentItem()->GetPropertyValue("Durability")->SetValue(IP::Type::Float, IP::Float(50, 100));
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(otherWatch.count, 0);
}

TEST_F(Holder, SetItemAnnouncesEvenTheSameItemAndMovesTheSubscription) {
    int added = 0;
    holder.TryAddItem(axe, 1, added);
    const SavableItemPtr item = holder.CurrentItem();
    watch.count = 0;
    holder.SetItem(item);
    EXPECT_EQ(watch.count, 1);

    ItemHolder next;
    HolderWatch nextWatch(next);
    // For a moment both holders have the item. Clearing the old one must drop its own subscription
    // and leave the new holder's intact.
    next.SetItem(item);
    holder.SetItem(nullptr);
    watch.count = nextWatch.count = 0;
    // The count is already 1, so this shows that setting an equal value is announced too.
    item->SetCurrentInStack(1);
    EXPECT_EQ(watch.count, 0) << "the old holder no longer relays the item";
    EXPECT_EQ(nextWatch.count, 1);
}

TEST_F(Holder, AHolderDestroyedBeforeItsItemStopsListening) {
    SavableItemPtr item;
    {
        ItemHolder shortLived;
        int added = 0;
        shortLived.TryAddItem(axe, 1, added);
        // The shared pointer keeps the item alive beyond the holder's scope, which is what would
        // make a leftover subscription dangle.
        item = shortLived.CurrentItem();
    }
    item->SetCurrentInStack(1);  // must not reach the destroyed holder
    EXPECT_EQ(item->StackChanged.ListenerCount(), 0u);
    EXPECT_EQ(item->PropertyChanged.ListenerCount(), 0u);
}

}  // namespace
}  // namespace cw::test
