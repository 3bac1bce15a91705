/*
 * Exercises item containers, whose slots display and move what lies in item holders. A container
 * must first be given holders; until then it counts as closed and its slots follow nothing. A
 * change to an item or holder travels to the slot, which redraws its icon, count and durability. A
 * pointer press travels the other way, from the slot to its container, which forwards it and, with
 * shift held, moves the stack to another container. Stack limits decide how much of a move or an
 * add fits.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/items/ContainerFixture.h"

namespace cw::test {
namespace {

class Containers : public ContainerFixture {};

TEST_F(Containers, SetupReusesSlotsCreatesMissingOnesAndHidesTheRest) {
    Holders("Inventory", 3);
    ASSERT_EQ(containers["Inventory"]->Slots().size(), 3u);
    // Keeps the address, so that the second set-up can be shown to reuse this object and not just
    // build an equal one.
    Slot& first = SlotOf("Inventory", 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SlotOf("Inventory", i).ItemHolder(), holders["Inventory"][static_cast<size_t>(i)]);
    EXPECT_TRUE(containers["Inventory"]->IsOpen());

    // A copy of the pointers: the next call replaces the list, and the old holders must stay alive
    // for their listener counts to be read.
    const auto old = holders["Inventory"];
    Holders("Inventory", 1);
    ASSERT_EQ(containers["Inventory"]->Slots().size(), 1u);
    EXPECT_EQ(&SlotOf("Inventory", 0), &first) << "existing slots are reused";
    // The two surplus slot objects are still children, although the container now lists only one
    // slot. They are hidden for later reuse, not destroyed.
    EXPECT_EQ(containers["Inventory"]->m_SlotsParent->GetTransform().ChildCount(), 3);
    EXPECT_FALSE(old[1]->Updated.ListenerCount() > 0) << "hidden slots stop following their old holders";
    EXPECT_EQ(old[0]->Updated.ListenerCount(), 0u) << "the reused slot follows only its new holder";
}

TEST_F(Containers, AContainerIsClosedUntilSetUpAndFollowsItsWindow) {
    EXPECT_FALSE(containers["Loot"]->IsOpen());
    Holders("Loot", 2);
    EXPECT_TRUE(containers["Loot"]->IsOpen());
    // Openness is read from the window's active flag, so it needs no call on the container itself.
    containers["Loot"]->GameObject().SetActive(false);
    EXPECT_FALSE(containers["Loot"]->IsOpen());
}

TEST_F(Containers, ASlotShowsIconCountAndDurability) {
    Holders("Inventory", 3);
    const PropertyValueList worn = Props(Durability(25));
    Put("Inventory", 0, "wood", 1);
    Put("Inventory", 1, "wood", 7);
    Put("Inventory", 2, "axe", 1, &worn);
    Slot& one = SlotOf("Inventory", 0);
    Slot& seven = SlotOf("Inventory", 1);
    Slot& axe = SlotOf("Inventory", 2);
    EXPECT_TRUE(one.m_ItemIcon->Enabled());
    EXPECT_FALSE(one.m_StackDisplayer->Enabled()) << "a count of 1 is not shown";
    EXPECT_TRUE(seven.m_StackDisplayer->Enabled());
    EXPECT_EQ(seven.m_StackDisplayer->GetText(), "7");
    // Wood has no durability, so its bar stays hidden.
    EXPECT_FALSE(one.m_DurabilityBar->Active());
    ASSERT_TRUE(axe.m_DurabilityBar->Active());
    // 25 of 100 gives a fill of 0.25, and the colour below is taken from the gradient at that same
    // ratio.
    EXPECT_FLOAT_EQ(axe.m_DurabilityBar->m_Bar->FillAmount(), 0.25f);
    EXPECT_EQ(axe.m_DurabilityBar->m_Bar->GetColor(), axe.m_DurabilityBar->m_ColorGradient.Evaluate(0.25f));

    // Changes the item and never touches the slot: the redraw has to arrive through the holder. 50
    // of 100 then fills half the bar.
    holders["Inventory"][2]
        ->CurrentItem()
        ->GetPropertyValue("Durability")
        ->SetValue(ItemProperty::Type::Float, ItemProperty::Float(50, 100));
    EXPECT_FLOAT_EQ(axe.m_DurabilityBar->m_Bar->FillAmount(), 0.5f) << "a property change redraws the slot";
    holders["Inventory"][1]->SetItem(nullptr);
    EXPECT_FALSE(seven.m_ItemIcon->Enabled());
    EXPECT_FALSE(seven.m_StackDisplayer->Enabled());
}

TEST_F(Containers, AddingCountsPartialAddsAndRefusesBadSlotsAndNames) {
    Holders("Inventory", 2);
    int added = 0;
    EXPECT_TRUE(containers["Inventory"]->TryAddItem(Kind("stone"), 12, added))
        << "a partial add is a success";
    // Stone stacks up to 5, so two holders take 10 of the 12. Callers have to read the count,
    // since true does not mean that everything fitted.
    EXPECT_EQ(added, 10);
    EXPECT_FALSE(containers["Inventory"]->TryAddItem(Kind("stone"), 1, added));
    EXPECT_EQ(added, 0);

    // Fresh holders empty the container again; the stone had filled both slots.
    Holders("Inventory", 2);
    // With two slots the valid indices are 0 and 1, so 2 and -1 are the nearest ones outside.
    EXPECT_FALSE(containers["Inventory"]->TryAddItem(Kind("wood"), 1, 2, added));
    EXPECT_FALSE(containers["Inventory"]->TryAddItem(Kind("wood"), 1, -1, added));
    EXPECT_TRUE(containers["Inventory"]->TryAddItem(Kind("wood"), 4, 1, added));
    EXPECT_EQ(CountAt("Inventory", 1), 4);
    EXPECT_FALSE(containers["Inventory"]->TryAddItem("Wood", 1));
    EXPECT_TRUE(containers["Inventory"]->TryAddItem("wood", 1));
    // The single wood goes to the empty first slot although slot 1 holds a stack with room:
    // holders are tried in order.
    EXPECT_EQ(CountAt("Inventory", 0), 1);
}

TEST_F(Containers, CountsAndRemovalsUseExactNamesAndItemIdentity) {
    Holders("Inventory", 3);
    Put("Inventory", 0, "wood", 4);
    Put("Inventory", 2, "wood", 6);
    EXPECT_EQ(containers["Inventory"]->GetItemCount("wood"), 10);
    EXPECT_EQ(containers["Inventory"]->GetItemCount("WOOD"), 0);
    EXPECT_EQ(containers["Inventory"]->GetItemCount(Kind("wood")->Id()), 10);

    const SavableItemPtr second = holders["Inventory"][2]->CurrentItem();
    EXPECT_TRUE(containers["Inventory"]->HasItem(second));
    // Same kind and same count, but another object. Only identity keeps it from being taken for
    // the stored stack.
    const auto lookalike = std::make_shared<SavableItem>(Kind("wood"), 6);
    EXPECT_FALSE(containers["Inventory"]->HasItem(lookalike));
    EXPECT_FALSE(containers["Inventory"]->TryRemoveItem(lookalike));
    EXPECT_TRUE(containers["Inventory"]->TryRemoveItem(second));
    EXPECT_FALSE(holders["Inventory"][2]->HasItem());

    int removed = 0;
    // Only the 4 in the first slot are left by now, so asking for 9 removes 4 and reports that
    // number.
    containers["Inventory"]->RemoveItems("wood", 9, removed);
    EXPECT_EQ(removed, 4);
}

TEST_F(Containers, AddingAnItemClonesItsValuesAndLeavesTheObjectOut) {
    Holders("Inventory", 1);
    const PropertyValueList worn = Props(Durability(30));
    const auto arrow = std::make_shared<SavableItem>(Kind("arrow"), 3, &worn);
    EXPECT_TRUE(containers["Inventory"]->TryAddItem(arrow));
    const SavableItemPtr placed = holders["Inventory"][0]->CurrentItem();
    ASSERT_NE(placed, nullptr);
    // The container stores a new item with the same count and properties, so later changes to the
    // caller's object do not reach it.
    EXPECT_NE(placed, arrow);
    EXPECT_EQ(placed->CurrentInStack(), 3);
    EXPECT_EQ(placed->GetPropertyValue("Durability")->Float().Current(), 30);
    EXPECT_FALSE(containers["Inventory"]->TryAddItem(SavableItemPtr{}));
}

TEST_F(Containers, AddAllFromTakesFromTheOtherExactlyWhatFitted) {
    Holders("Inventory", 1);
    Holders("Loot", 3);
    Put("Inventory", 0, "stone", 3);
    Put("Loot", 0, "stone", 4);
    Put("Loot", 1, "wood", 2);
    // The inventory has room for 5 - 3 = 2 stones, which leaves 4 - 2 = 2 in the loot. Its only
    // holder is taken by stone, so the wood stays where it is.
    containers["Inventory"]->AddAllFrom(*containers["Loot"]);
    EXPECT_EQ(CountAt("Inventory", 0), 5);
    EXPECT_EQ(CountAt("Loot", 0), 2) << "two stones did not fit";
    EXPECT_EQ(CountAt("Loot", 1), 2) << "wood found no holder";
    // Adding a container to itself must neither duplicate nor lose anything.
    containers["Inventory"]->AddAllFrom(*containers["Inventory"]);
    EXPECT_EQ(CountAt("Inventory", 0), 5);
}

TEST_F(Containers, ShiftClickMovesFromTheInventoryToTheHotbarWhileTheLootIsClosed) {
    Holders("Inventory", 1);
    Holders("Hotbar", 1);
    Holders("Loot", 1);
    // The loot has holders but its window is inactive, so the move has to pass it over and choose
    // the hotbar.
    containers["Loot"]->GameObject().SetActive(false);
    Put("Inventory", 0, "wood", 30);
    Put("Hotbar", 0, "wood", 20);
    HoldKey(KeyCode::LeftShift);

    PointerEventData press;
    SlotOf("Inventory", 0).OnPointerDown(press);
    // Wood stacks up to 30: the hotbar takes 10 on top of its 20, and 30 - 10 = 20 stay behind.
    EXPECT_EQ(CountAt("Hotbar", 0), 30);
    EXPECT_EQ(CountAt("Inventory", 0), 20);
}

TEST_F(Containers, ShiftClickGoesToAnOpenLootAndFromElsewhereToTheInventory) {
    Holders("Inventory", 1);
    Holders("Hotbar", 1);
    Holders("Loot", 1);
    Put("Inventory", 0, "stone", 5);
    HoldKey(KeyCode::LeftShift);
    PointerEventData press;
    SlotOf("Inventory", 0).OnPointerDown(press);
    // The hotbar is open and empty as well, so an open loot container takes precedence over it.
    EXPECT_EQ(CountAt("Loot", 0), 5);
    EXPECT_FALSE(holders["Inventory"][0]->HasItem()) << "everything moved: the source is emptied";

    // From any place but the inventory the target is the inventory, so the same click brings the
    // stack back.
    SlotOf("Loot", 0).OnPointerDown(press);
    EXPECT_EQ(CountAt("Inventory", 0), 5);

    press.Button = PointerButton::Right;
    SlotOf("Inventory", 0).OnPointerDown(press);
    EXPECT_EQ(CountAt("Inventory", 0), 5) << "only the left button moves";
}

TEST_F(Containers, APressWithoutShiftIsOnlyForwarded) {
    Holders("Inventory", 1);
    Holders("Hotbar", 1);
    Put("Inventory", 0, "stone", 5);
    int forwarded = 0;
    // No key is held in this test, so the listener must be reached while the stack stays put.
    containers["Inventory"]->Slot_PointerDown.AddListener(
        [&](const PointerEventData&, Slot&) { ++forwarded; });
    PointerEventData press;
    SlotOf("Inventory", 0).OnPointerDown(press);
    EXPECT_EQ(forwarded, 1);
    EXPECT_EQ(CountAt("Inventory", 0), 5);
}

TEST_F(Containers, AllowsItemNeedsEveryPropertyAndOneOfTheCategories) {
    Holders("Tools", 1);
    Slot& slot = SlotOf("Tools", 0);
    // Added to the category rule the slot already has. The axe meets both, and the next two items
    // each miss one.
    slot.m_RequiredProperties = {"Durability"};
    EXPECT_TRUE(slot.AllowsItem(SavableItem(Kind("axe"), 1)));
    EXPECT_FALSE(slot.AllowsItem(SavableItem(Kind("bare axe"), 1))) << "a tool without durability";
    EXPECT_FALSE(slot.AllowsItem(SavableItem(Kind("arrow"), 1))) << "durability but not a tool";
    // Empty lists demand nothing, so even meat is allowed.
    slot.m_RequiredCategories.clear();
    slot.m_RequiredProperties.clear();
    EXPECT_TRUE(slot.AllowsItem(SavableItem(Kind("meat"), 1)));
}

TEST_F(Containers, UnknownContainerNamesWarn) {
    EXPECT_EQ(controller->GetContainer("Backpack"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No container with the name Backpack found!"));
    EXPECT_EQ(controller->GetContainer("Hotbar"), containers["Hotbar"]);
}

TEST_F(Containers, TheInventorySoundFollowsTheState) {
    // The two addresses serve only to tell the clips apart and are never dereferenced. The empty
    // deleter keeps the shared pointer from freeing memory that was never allocated.
    const auto open =
        std::shared_ptr<const AudioClip>(reinterpret_cast<const AudioClip*>(0x10), [](const AudioClip*) {});
    const auto close =
        std::shared_ptr<const AudioClip>(reinterpret_cast<const AudioClip*>(0x20), [](const AudioClip*) {});
    controller->m_InventoryOpenClip = open;
    controller->m_InventoryCloseClip = close;
    std::vector<ItemProperty::SoundClip> played;
    auto record = [&](const ItemProperty::SoundClip& clip) { played.push_back(clip); };
    controller->SetSoundHook(GUIController::SoundHook::Bind(record));
    controller->On_InventoryStateChanged(ET::InventoryState::Normal);
    controller->On_InventoryStateChanged(ET::InventoryState::Loot);
    controller->On_InventoryStateChanged(ET::InventoryState::Closed);
    // Going from Normal to Loot plays the opening clip again: the choice depends on the new state
    // alone, not on the one before.
    EXPECT_EQ(played, (std::vector<ItemProperty::SoundClip>{open, open, close}));
}

}  // namespace
}  // namespace cw::test
