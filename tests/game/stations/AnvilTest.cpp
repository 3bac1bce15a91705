// Repairs at the anvil: the materials a worn item needs, the repair time, the result at full
// durability with the materials taken, the stops that cost nothing, and the anvil screen.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/stations/Anvil.h"
#include "game/stations/AnvilGUI.h"
#include "tests/game/stations/StationScene.h"

namespace cw::test {
namespace {

using K = StationItems;

// Adds to the station scene an anvil, a way to load it with a worn item, and a count of what the
// player holds.
class AnvilTest : public StationScene {
protected:
    Anvil& MakeAnvil() { return Make("Anvil").AddComponent<Anvil>(); }
    /// A new item of `kind` at `durability` in the anvil's input.
    SavableItemPtr Worn(Anvil& anvil, int kind, float durability) {
        SavableItemPtr item = NewItem(kind);
        auto* value = item->GetPropertyValue("Durability");
        // Only the current value changes; the default is passed through, because it is what full
        // durability is measured against. The value is set before the item enters the holder, so
        // the anvil sees it already worn.
        value->SetValue(ItemProperty::Type::Float, ItemProperty::Float(durability, value->Float().Default()));
        anvil.InputHolder()->SetItem(item);
        return item;
    }
    int Have(const char* name) const { return inventory->GetItemCount(name); }
};

TEST_F(AnvilTest, TheRepairShareGrowsWithWearAndIsAtLeastOneOfEachMaterial) {
    Build();
    Anvil& anvil = MakeAnvil();
    Recipe recipe;
    recipe.m_RequiredItems = {{"stone", 3}, {"wood", 2}, {"ingot", 1}, {"ore", 5}};
    struct Case {
        float ratio, durability;
        std::vector<int> needs;
    };
    // Needs are R(amount x ratio x (1 - durability)) + 1, with durability as a share from 0 to 1
    // and not the 0 to 100 that items carry. For 5 ore at ratio 0.6 and durability 0 that is
    // R(3.0) + 1 = 4. The added one is why a nearly new item still costs one of each.
    const Case cases[] = {
        {0.6f, 0.5f, {2, 2, 1, 3}},  // R(0.9)+1, R(0.6)+1, R(0.3)+1, R(1.5)+1
        {0.6f, 0.9f, {1, 1, 1, 1}},
        {0.6f, 0.0f, {3, 2, 2, 4}},
        {1.0f, 0.5f, {3, 2, 1, 3}},  // halves go to the even neighbour: R(1.5) = 2, R(0.5) = 0, R(2.5) = 2
    };
    // Two stones are held throughout, so Has must stay 2 whatever the need works out to.
    Give(K::kStone, 2);
    for (const Case& c : cases) {
        anvil.m_RequirementRatio = c.ratio;
        anvil.CalculateRequiredItems(recipe, c.durability);
        std::vector<int> needs;
        for (const auto& entry : anvil.RequiredItems()) needs.push_back(entry.Needs);
        EXPECT_EQ(needs, c.needs) << "ratio " << c.ratio << ", durability " << c.durability;
        EXPECT_EQ(anvil.RequiredItems()[0].Name, "stone");
        EXPECT_EQ(anvil.RequiredItems()[0].Has, 2);
    }
}

TEST_F(AnvilTest, AHalfWornAxeIsRepairedInHalfItsRecipeTimeAndTheMaterialsAreTaken) {
    Build();
    Anvil& anvil = MakeAnvil();
    Give(K::kStone, 5);
    Give(K::kWood, 5);
    SavableItemPtr axe = Worn(anvil, K::kAxe, 50);
    ASSERT_TRUE(anvil.InputItemReadyForRepair.Get());
    ASSERT_TRUE(anvil.Repairing.TryStart());

    // Ten steps make a second, so this is 5 of the 10 seconds the repair takes. The item stays in
    // the input until the end.
    Steps(50);
    EXPECT_NEAR(anvil.RepairProgress.Get(), 0.5f, 1e-4f);
    EXPECT_EQ(anvil.InputHolder()->CurrentItem(), axe);
    // One step more than the remaining 50, so that rounding in the summed time cannot leave the
    // repair just short of its end.
    Steps(51);
    EXPECT_FALSE(anvil.InputHolder()->HasItem());
    EXPECT_EQ(anvil.ResultHolder()->CurrentItem(), axe);
    EXPECT_FLOAT_EQ(axe->GetPropertyValue("Durability")->Float().Current(), 100);
    EXPECT_EQ(Have("stone"), 3);
    EXPECT_EQ(Have("wood"), 3);
    EXPECT_FALSE(anvil.Repairing.Active());
    EXPECT_FLOAT_EQ(anvil.RepairProgress.Get(), 0);
}

TEST_F(AnvilTest, ARepairThatCannotStartOrIsStoppedCostsNothing) {
    Build();
    struct Case {
        const char* what;
        int kind;
        float durability;
        int stone;
        bool resultOccupied;
        bool starts;
        bool takeItemAt1s;
        bool takeStoneAt1s;
    };
    // The first four rows are refused at the start; the last two start and are broken off after
    // one second. In both groups the item and the materials must remain as they were.
    const Case cases[] = {
        {"not enough materials", K::kAxe, 50, 1, false, false, false, false},
        {"full durability", K::kAxe, 100, 5, false, false, false, false},
        {"not craftable", K::kBareAxe, 10, 5, false, false, false, false},
        {"the result slot is occupied", K::kAxe, 50, 5, true, false, false, false},
        {"the item taken out", K::kAxe, 50, 5, false, true, true, false},
        {"the materials taken away", K::kAxe, 50, 5, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the inventory so that the counts at the end belong to this row alone.
        inventory->RemoveItemsFromCollection("Inventory");
        Give(K::kStone, c.stone);
        Give(K::kWood, 5);
        Anvil& anvil = MakeAnvil();
        Frames(1);
        if (c.resultOccupied) Put(*anvil.ResultHolder(), K::kStone, 1);
        SavableItemPtr item = Worn(anvil, c.kind, c.durability);
        EXPECT_EQ(anvil.Repairing.TryStart(), c.starts);
        // One second into a repair of ten, so a repair that started is still under way when
        // something is removed.
        Steps(10);
        if (c.takeItemAt1s) anvil.InputHolder()->SetItem(nullptr);
        // Leaves 1 stone of 5, below the 2 that the repair needs.
        if (c.takeStoneAt1s) inventory->RemoveItems("stone", 4);
        // Guards the table itself: a row that starts without naming a reason to stop would
        // complete and does not belong here.
        EXPECT_FALSE(c.starts && !c.takeItemAt1s && !c.takeStoneAt1s);
        EXPECT_FALSE(anvil.Repairing.Active());
        EXPECT_FLOAT_EQ(anvil.RepairProgress.Get(), 0);
        // Runs past the full repair time, so a repair that only seemed to have stopped would show
        // up in the durability or the counts.
        Steps(100);
        EXPECT_FLOAT_EQ(item->GetPropertyValue("Durability")->Float().Current(), c.durability);
        EXPECT_EQ(Have("stone"), c.takeStoneAt1s ? 1 : c.stone);
        EXPECT_EQ(Have("wood"), 5);
    }
}

TEST_F(AnvilTest, ARecipeOfNoTimeRepairsOnTheNextFrame) {
    Build();
    Anvil& anvil = MakeAnvil();
    Give(K::kStone, 2);  // R(0.6) + 1
    SavableItemPtr axe = Worn(anvil, K::kQuickAxe, 0);
    ASSERT_TRUE(anvil.Repairing.TryStart());
    // Even with no time to wait, TryStart does not finish the repair itself; the next frame does.
    EXPECT_TRUE(anvil.Repairing.Active());
    Frames(1);
    EXPECT_EQ(anvil.ResultHolder()->CurrentItem(), axe);
    EXPECT_FLOAT_EQ(axe->GetPropertyValue("Durability")->Float().Current(), 100);
    EXPECT_EQ(Have("stone"), 0);
    EXPECT_FALSE(anvil.Repairing.Active());
}

TEST_F(AnvilTest, AResultSlotFilledDuringTheRepairKeepsTheRepairedItemInTheInput) {
    Build();
    Anvil& anvil = MakeAnvil();
    Give(K::kStone, 5);
    Give(K::kWood, 5);
    // At 90 of 100 the repair takes a tenth of the recipe time, 2 seconds, and the 21 steps below
    // go just beyond it.
    SavableItemPtr axe = Worn(anvil, K::kAxe, 90);
    ASSERT_TRUE(anvil.Repairing.TryStart());
    // Placed after TryStart, because an occupied result slot would have refused the start. The
    // repair still completes, but the item has nowhere to go and stays where it is.
    SavableItemPtr other = Put(*anvil.ResultHolder(), K::kIngot, 2);
    Steps(21);
    EXPECT_EQ(anvil.ResultHolder()->CurrentItem(), other);
    EXPECT_EQ(anvil.InputHolder()->CurrentItem(), axe);
    EXPECT_FLOAT_EQ(axe->GetPropertyValue("Durability")->Float().Current(), 100);
    EXPECT_FALSE(anvil.Repairing.Active());
    // The item left in the input is now at full durability, so it does not count as ready for
    // another repair.
    EXPECT_FALSE(anvil.InputItemReadyForRepair.Get());
}

TEST_F(AnvilTest, RestoredContentsGiveOneInputItemAtItsSavedDurability) {
    Build();
    Anvil& anvil = MakeAnvil();
    // The arguments are the input item's id and durability, then the result item's id and amount.
    // The input has no amount, as it holds a single item.
    anvil.SetItems(K::kAxe, 37.5f, K::kStone, 4);
    Frames(1);
    ASSERT_TRUE(anvil.InputHolder()->HasItem());
    EXPECT_EQ(Count(anvil.InputHolder()), 1);
    EXPECT_FLOAT_EQ(anvil.InputHolder()->CurrentItem()->GetPropertyValue("Durability")->Float().Current(),
                    37.5f);
    EXPECT_TRUE(anvil.InputItemReadyForRepair.Get());
    EXPECT_EQ(Count(anvil.ResultHolder()), 4);

    Anvil& empty = MakeAnvil();
    // An id of -1 stands for an empty slot and must not create an item.
    empty.SetItems(-1, -1, -1, -1);
    Frames(1);
    EXPECT_FALSE(empty.InputHolder()->HasItem());
    EXPECT_FALSE(empty.ResultHolder()->HasItem());
}

TEST_F(AnvilTest, TheScreenListsTheMaterialsInTheColourOfWhatTheInventoryHolds) {
    AnvilGUI* screen = nullptr;
    Build([&] {
        SceneObject& panel = Make("Anvil Screen", &guiRoot->GetTransform());
        MakeContainer("Input", panel);
        MakeContainer("Result", Make("Out", &panel.GetTransform()));
        screen = &panel.AddComponent<AnvilGUI>();
        screen->m_RequiredItemsText = Handle<Text>(&Make("List", &panel.GetTransform()).AddComponent<Text>());
    });
    Anvil& anvil = MakeAnvil();
    // One stone against the two needed gives the red line; five wood cover their two and give the
    // yellow one.
    Give(K::kStone, 1);
    Give(K::kWood, 5);
    Wait(0.6f);
    anvil.OnInteract(*player);
    ASSERT_TRUE(inventory->State.Is(ET::InventoryState::Anvil));
    const Text& text = *screen->m_RequiredItemsText;
    EXPECT_EQ(text.GetText(), AnvilGUI::kPlaceItemText);

    Worn(anvil, K::kAxe, 50);
    EXPECT_EQ(text.GetText(),
              "Requires: \n<color=#FF0000>stone x 2</color> \n<color=#FFEB04>wood x 2</color> \n");
    // A second stone turns its line yellow although the item in the anvil has not been touched, so
    // the list also has to follow changes in the inventory.
    Give(K::kStone, 1);
    EXPECT_EQ(text.GetText(),
              "Requires: \n<color=#FFEB04>stone x 2</color> \n<color=#FFEB04>wood x 2</color> \n");
    Worn(anvil, K::kAxe, 100);
    EXPECT_EQ(text.GetText(), AnvilGUI::kNoRepairText);
    // The screen's slots must show the anvil's own holders and not copies, so that moving an item
    // on the screen moves it in the anvil.
    EXPECT_EQ(screen->InputContainer()->Slots()[0]->ItemHolder(), anvil.InputHolder());
    EXPECT_EQ(screen->ResultContainer()->Slots()[0]->ItemHolder(), anvil.ResultHolder());
}

}  // namespace
}  // namespace cw::test
