/*
 * Plays whole drags between an inventory and a hotbar and checks where the item ends up. A typical
 * test fills slots with Put, begins a drag that lifts the item out of its holder, and ends it over
 * a scene object or over nothing. The outcome is then read back from the holders: moved, merged,
 * swapped, dropped or returned. Items are compared by pointer, because a plain move must hand on
 * the same object while a split creates a second one. HoldKey has to come before BeginDrag, since
 * the split happens there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/items/ContainerFixture.h"

namespace cw::test {
namespace {

class Dragging : public ContainerFixture {
protected:
    Dragging() {
        Holders("Inventory", 3);
        // The count matters: the split remainder test fills both hotbar slots to leave no other
        // room there.
        Holders("Hotbar", 2);
    }
    // Needs a slot whose holder has an item with a Durability property; no step of the chain is
    // tested for null.
    float DurabilityAt(const std::string& name, int i) {
        return holders[name][static_cast<size_t>(i)]
            ->CurrentItem()
            ->GetPropertyValue("Durability")
            ->Float()
            .Current();
    }
    SceneObject* Over(const std::string& name, int i) { return &SlotOf(name, i).GameObject(); }
};

// The carried half is rounded down, so with an odd count the extra piece stays in the slot.
TEST_F(Dragging, ASplitDragCarriesTheSmallerHalf) {
    Put("Inventory", 0, "stone", 5);
    holders["Inventory"][0]->CurrentItem()->SetCurrentInStack(
        7);  // above the stack size on purpose: 7 splits 4 + 3
    HoldKey(KeyCode::LeftShift);
    BeginDrag("Inventory", 0);
    ASSERT_TRUE(dragHandler->IsDragging());
    EXPECT_EQ(CountAt("Inventory", 0), 4);
    EXPECT_EQ(dragHandler->DraggedItem()->CurrentInStack(), 3);
    EXPECT_NE(dragHandler->DraggedItem(), holders["Inventory"][0]->CurrentItem());
}

// Half of one rounds down to zero, which would leave nothing to carry, so the split key is ignored
// and the holder gives up its own object.
TEST_F(Dragging, AStackOfOneIsDraggedWholeEvenWithTheSplitKey) {
    Put("Inventory", 0, "axe", 1);
    const SavableItemPtr axe = holders["Inventory"][0]->CurrentItem();
    HoldKey(KeyCode::LeftShift);
    BeginDrag("Inventory", 0);
    EXPECT_EQ(dragHandler->DraggedItem(), axe);
    EXPECT_FALSE(holders["Inventory"][0]->HasItem());
}

TEST_F(Dragging, TheVisualIsACopyWithoutFrameThatLetsThePointerThrough) {
    Put("Inventory", 0, "wood", 6);
    BeginDrag("Inventory", 0);
    SceneObject* visual = dragHandler->DraggedVisual();
    ASSERT_NE(visual, nullptr);
    EXPECT_FALSE(visual->GetComponent<Slot>()->Enabled());
    EXPECT_FALSE(visual->GetComponent<Image>()->Enabled()) << "no background";
    SceneObject* frame = visual->FindDescendant("Frame");
    EXPECT_TRUE(frame == nullptr || !frame->ActiveSelf());
    EXPECT_EQ(visual->GetComponent<Slot>()->m_StackDisplayer->GetText(), "x6");
    EXPECT_FLOAT_EQ(visual->GetComponent<CanvasGroup>()->Alpha(), 0.75f);
    // A visual that blocked raycasts would lie between the pointer and the slot beneath it.
    EXPECT_FALSE(visual->GetComponent<CanvasGroup>()->BlocksRaycasts());
    EXPECT_FLOAT_EQ(visual->GetTransform().LocalScale().x, 0.85f);

    EndDrag("Inventory", 0, Over("Inventory", 2));
    // The visual is looked for one frame after the drop, so its removal may be deferred until
    // then.
    Frames(1);
    EXPECT_FALSE(dragHandler->IsDragging());
    EXPECT_EQ(dragHandler->DraggedVisual(), nullptr);
}

TEST_F(Dragging, NothingStartsOnAnEmptySlotOrWhileTheInventoryIsClosed) {
    BeginDrag("Inventory", 0);
    EXPECT_FALSE(dragHandler->IsDragging());
    // Slot 1 gets an item so that the second attempt can fail only because of the closed query,
    // not because the slot is empty.
    Put("Inventory", 1, "wood", 2);
    auto closed = [] { return true; };
    dragHandler->SetInventoryClosedQuery(ItemDragHandler::ClosedQuery::Bind(closed));
    BeginDrag("Inventory", 1);
    EXPECT_FALSE(dragHandler->IsDragging());
    EXPECT_EQ(CountAt("Inventory", 1), 2);
}

TEST_F(Dragging, OntoAnEmptySlotMovesTheSameObject) {
    Put("Inventory", 0, "axe", 1);
    const SavableItemPtr axe = holders["Inventory"][0]->CurrentItem();
    DragTo("Inventory", 0, Over("Hotbar", 1));
    EXPECT_EQ(holders["Hotbar"][1]->CurrentItem(), axe);
    EXPECT_FALSE(holders["Inventory"][0]->HasItem());
}

// The release target is the icon's own object, which is not the slot's, so the handler has to
// search upwards through the parents.
TEST_F(Dragging, ReleasingOnTheIconFindsTheSlotAboveIt) {
    Put("Inventory", 0, "axe", 1);
    DragTo("Inventory", 0, &SlotOf("Hotbar", 0).m_ItemIcon->GameObject());
    EXPECT_TRUE(holders["Hotbar"][0]->HasItem());
}

// 8 carried + 6 present = 14. The target stops at 10 and the remaining 4 return to slot 0 with
// durability 40, so the two stacks never blend their values.
TEST_F(Dragging, OntoTheSameKindMergesAndTheRestGoesHomeWithTheDraggedValues) {
    const PropertyValueList worn = Props(Durability(40));
    Put("Inventory", 0, "arrow", 8, &worn);
    Put("Hotbar", 0, "arrow", 6);
    DragTo("Inventory", 0, Over("Hotbar", 0));
    EXPECT_EQ(CountAt("Hotbar", 0), 10);
    EXPECT_EQ(DurabilityAt("Hotbar", 0), 100) << "the target stack keeps its own values";
    EXPECT_EQ(CountAt("Inventory", 0), 4);
    EXPECT_EQ(DurabilityAt("Inventory", 0), 40);
}

TEST_F(Dragging, ASplitRemainderThatFitsNowhereIsKept) {
    Put("Inventory", 0, "stone", 5);  // split: keeps 3, carries 2
    Put("Hotbar", 0, "stone", 4);     // room for 1
    Put("Hotbar", 1, "wood", 1);      // the hotbar has no other room
    HoldKey(KeyCode::LeftShift);
    // Of the 2 carried, 1 tops the hotbar stack up to 5. The other rejoins the 3 left at home,
    // giving 4, and 5 + 4 keeps the total at 9.
    DragTo("Inventory", 0, Over("Hotbar", 0));
    EXPECT_EQ(CountAt("Hotbar", 0), 5);
    EXPECT_EQ(CountAt("Inventory", 0), 4) << "the stone that fit nowhere went back to where it came from";
    int total = containers["Inventory"]->GetItemCount("stone") + containers["Hotbar"]->GetItemCount("stone");
    EXPECT_EQ(total, 9);
}

TEST_F(Dragging, OntoAnotherKindSwapsTheTwoObjects) {
    Put("Inventory", 0, "axe", 1);
    Put("Hotbar", 0, "meat", 3);
    const SavableItemPtr axe = holders["Inventory"][0]->CurrentItem();
    const SavableItemPtr meat = holders["Hotbar"][0]->CurrentItem();
    DragTo("Inventory", 0, Over("Hotbar", 0));
    EXPECT_EQ(holders["Hotbar"][0]->CurrentItem(), axe);
    EXPECT_EQ(holders["Inventory"][0]->CurrentItem(), meat);
}

// A swap needs both sides to accept. The inventory could hold the axe, but the Tools slot refuses
// meat, so neither item may move.
TEST_F(Dragging, ASwapTheInitialSlotRefusesPutsTheItemBack) {
    Holders("Tools", 1);
    Put("Tools", 0, "axe", 1);
    Put("Inventory", 0, "meat", 2);
    const SavableItemPtr axe = holders["Tools"][0]->CurrentItem();
    DragTo("Tools", 0, Over("Inventory", 0));
    EXPECT_EQ(holders["Tools"][0]->CurrentItem(), axe);
    EXPECT_EQ(CountAt("Inventory", 0), 2);
}

TEST_F(Dragging, ATargetThatRefusesTheItemSendsItBack) {
    Holders("Tools", 1);
    Put("Inventory", 0, "meat", 2);
    const SavableItemPtr meat = holders["Inventory"][0]->CurrentItem();
    DragTo("Inventory", 0, Over("Tools", 0));
    EXPECT_FALSE(holders["Tools"][0]->HasItem());
    EXPECT_EQ(holders["Inventory"][0]->CurrentItem(), meat);
}

TEST_F(Dragging, ReleasedOutsideAnySlotWithNoWayToDropItGoesBackIntoItsContainer) {
    Put("Inventory", 1, "meat", 2);
    int told = 0;
    // The listener runs during the drag and sees the full carried stack of 2. It is told even
    // though nothing can take the item and it goes back afterwards.
    dragHandler->PlayerDroppedItem.AddListener([&](ItemContainer& c, Slot& s, const SavableItemPtr& item) {
        ++told;
        EXPECT_EQ(&c, containers["Inventory"]);
        EXPECT_EQ(&s, &SlotOf("Inventory", 1));
        EXPECT_EQ(item->CurrentInStack(), 2);
    });
    DragTo("Inventory", 1, nullptr);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(containers["Inventory"]->GetItemCount("meat"), 2);
    // The meat left slot 1 but lands in slot 0, the first free one: this return goes through the
    // container, not straight to the old holder.
    EXPECT_EQ(CountAt("Inventory", 0), 2) << "added back by first fit";
}

TEST_F(Dragging, ReleasedOutsideAndDroppedLeavesTheContainer) {
    Put("Inventory", 0, "meat", 2);
    SavableItemPtr dropped;
    auto drop = [&](const SavableItemPtr& item, Slot*) {
        dropped = item;
        // True tells the handler that the item has been taken, so it is not put back.
        return true;
    };
    dragHandler->SetDropTryer(ItemDragHandler::DropTryer::Bind(drop));
    DragTo("Inventory", 0, nullptr);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(containers["Inventory"]->GetItemCount("meat"), 0);
}

TEST_F(Dragging, ASlotWithoutAHolderIsReportedAndTheItemKept) {
    Put("Inventory", 0, "axe", 1);
    // The slot stays in the scene without a holder behind it. The release must log the error and
    // return the axe rather than lose it.
    SlotOf("Hotbar", 1).LinkWithHolder(nullptr);
    DragTo("Inventory", 0, Over("Hotbar", 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, Slot::kNoHolderError));
    EXPECT_TRUE(holders["Inventory"][0]->HasItem());
}

// The release is over a valid, empty slot, so only the lack of a running drag keeps the wood from
// moving.
TEST_F(Dragging, AnEndWithoutABeginChangesNothing) {
    Put("Inventory", 0, "wood", 3);
    EndDrag("Inventory", 0, Over("Hotbar", 0));
    EXPECT_EQ(CountAt("Inventory", 0), 3);
    EXPECT_FALSE(holders["Hotbar"][0]->HasItem());
}

}  // namespace
}  // namespace cw::test
