// Loot containers, their screen and lid, and loot table entries given to the inventory.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/stations/ItemPickup.h"
#include "game/stations/LootContainerOpener.h"
#include "game/stations/LootItem.h"
#include "game/stations/LootObject.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

using Items = InventoryItems;

class LootTest : public InventoryScene {
protected:
    void SetUp() override {
        // The pickups on the item templates are what a loot entry later fills with its drawn
        // amount.
        BuildScene({}, {}, [](SceneObject& root, const ItemData& item) {
            root.AddComponent<ItemPickup>().m_DefaultItem = item.Name();
        });
        // A second build, because the screen hangs below the interface root that the first one
        // creates.
        engine->Build([&] {
            SceneObject& screen = Make("Loot Screen", &gui->GameObject().GetTransform());
            SceneObject& slots = Make("Slots", &screen.GetTransform());
            auto& panel = screen.AddComponent<ItemContainer>();
            panel._Name = "Loot";
            panel.m_SlotTemplate = kSlotTemplate;
            panel.m_SlotsParent = Handle<SceneObject>(&slots);
            lootPanel = &panel;
            opener = &screen.AddComponent<LootContainerOpener>();
            opener->m_ItemContainer = Handle<ItemContainer>(&panel);
        });
        Wait(0.6f);  // past the inventory's start-up guard
    }
    /// A chest with three generators and a lid.
    LootObject& Chest() {
        LootObject* chest = nullptr;
        engine->Build([&] {
            SceneObject& object = Make("Chest");
            SceneObject& lid = Make("Lid", &object.GetTransform());
            chest = &object.AddComponent<LootObject>();
            // Each generator is tied to the holder of the same index. The unknown name in the
            // middle leaves holder 1 empty and does not move the stone forward into it.
            chest->m_InitialItems = {{false, "Wood", 5}, {false, "No Such Item", 1}, {false, "Stone", 2}};
            chest->m_Cover = Handle<SceneObject>(&lid);
        });
        return *chest;
    }
    // Reads the angle from the lid's own transform, so a test can tell that the object really
    // turns and not just the number the chest keeps.
    float LidAngle(const LootObject& chest) const {
        return chest.m_Cover->GetTransform().LocalEulerAngles().x;
    }
    // The 0.6 s spent here count towards the lid's closing, which the reversal test relies on.
    void Close() {
        inventory->SetState.Try(ET::InventoryState::Closed);
        Wait(0.6f);
    }

    ItemContainer* lootPanel = nullptr;
    LootContainerOpener* opener = nullptr;
};

TEST_F(LootTest, GeneratorsFillTheirOwnHoldersAndTheRestStartEmpty) {
    LootObject& chest = Chest();
    ASSERT_EQ(chest.ItemHolders().size(), 8u);
    EXPECT_EQ(chest.ItemHolders()[0]->CurrentItem()->Name(), "Wood");
    EXPECT_EQ(chest.ItemHolders()[0]->CurrentItem()->CurrentInStack(), 5);
    EXPECT_FALSE(chest.ItemHolders()[1]->HasItem());  // unknown name: no item
    EXPECT_EQ(chest.ItemHolders()[2]->CurrentItem()->Name(), "Stone");
    for (size_t i = 3; i < 8; ++i) EXPECT_FALSE(chest.ItemHolders()[i]->HasItem()) << i;
}

TEST_F(LootTest, TheScreenShowsTheHoldersAndTheLidIsOpenOnlyWhileItShows) {
    LootObject& chest = Chest();
    chest.OnInteract(*player);
    EXPECT_TRUE(inventory->State.Is(ET::InventoryState::Loot));
    EXPECT_EQ(opener->CurrentLootObject(), &chest);
    ASSERT_EQ(lootPanel->Slots().size(), 8u);
    // The panel's slot shows the chest's own holder and not a copy, so both refer to the same
    // contents.
    EXPECT_EQ(lootPanel->Slots()[0]->ItemHolder(), chest.ItemHolders()[0]);
    Wait(2);
    EXPECT_NEAR(chest.CurrentRotation(), 60, 0.1f);
    EXPECT_NEAR(LidAngle(chest), 60, 0.2f);

    // A second opening while the screen shows is refused.
    LootObject& other = Chest();
    other.OnInteract(*player);
    EXPECT_EQ(opener->CurrentLootObject(), &chest);
    Wait(1);
    EXPECT_NEAR(other.CurrentRotation(), 0, 0.01f);

    Close();
    Wait(2);
    EXPECT_NEAR(chest.CurrentRotation(), 0, 0.1f);
    // Reopened and closed again: one closing per close, still shut at the end.
    chest.OnInteract(*player);
    Wait(2);
    Close();
    Wait(2);
    EXPECT_NEAR(chest.CurrentRotation(), 0, 0.1f);
}

TEST_F(LootTest, ReopeningWhileTheLidClosesReversesItFromWhereItIs) {
    LootObject& chest = Chest();
    chest.OnInteract(*player);
    Wait(2);
    Close();  // 0.6 s of closing
    // The limits of 1 and 59 make sure the lid is caught in mid-swing; at either end a reversal
    // could not be told from a fresh start.
    const float halfway = chest.CurrentRotation();
    EXPECT_GT(halfway, 1);
    EXPECT_LT(halfway, 59);
    chest.OnInteract(*player);
    Frames(1);
    // One frame is enough: a lid that restarted from shut would now be below the remembered angle.
    EXPECT_GT(chest.CurrentRotation(), halfway);
}

TEST_F(LootTest, ADisabledContainerDoesNotOpen) {
    LootObject& chest = Chest();
    chest.SetEnabled(false);
    chest.OnInteract(*player);
    EXPECT_TRUE(inventory->IsClosed());
}

TEST_F(LootTest, SavedContentsReplaceKnownIdsAndLeaveTheRest) {
    LootObject& chest = Chest();
    // The lists are matched by index: 7 arrows go to holder 0, the unknown 999 leaves holder 1
    // empty, and a torch replaces the stone in holder 2. Holder 3 lies past the lists and stays as
    // it was.
    chest.SetLootItems({Items::kArrow, 999, Items::kTorch}, {7, 1, 1}, {50, 50, 50});
    Frames(1);
    EXPECT_EQ(chest.ItemHolders()[0]->CurrentItem()->Name(), "Arrow");
    EXPECT_EQ(chest.ItemHolders()[0]->CurrentItem()->CurrentInStack(), 7);
    EXPECT_FALSE(chest.ItemHolders()[1]->HasItem());
    EXPECT_EQ(chest.ItemHolders()[2]->CurrentItem()->Name(), "Torch");
    EXPECT_FALSE(chest.ItemHolders()[3]->HasItem());
}

TEST_F(LootTest, LootAmountsAreDrawnScaledAndRoundedUp) {
    // The upper bound is exclusive, so 2, 3 or 4 is drawn. Scaled by 1.5 that gives 3, 4.5 and 6,
    // rounded up to 3, 5 and 6; a drawn 5 would show up as 8.
    const LootItem entry{"Stone", 1, 2, 5};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int added = 0;
        entry.AddToInventory(added, 1.5f);
        seen.insert(added);
        // Empties the inventory of stone after each draw, since a full one would cut the added
        // amount and spoil the set.
        inventory->RemoveItems("Stone", 100);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 5, 6}));

    // Starts at -1 so that the expected 0 must have been written by the call.
    int added = -1;
    LootItem{"Stone", 1, 0, 1}.AddToInventory(added, 1);  // draws 0: nothing to add
    EXPECT_EQ(added, 0);
    LootItem{"Nothing Like It", 1, 1, 3}.AddToInventory(added, 1);
    EXPECT_EQ(added, 0);
}

TEST_F(LootTest, APickupFromALootEntryHoldsADrawnAmount) {
    // With 4 excluded the range holds only 3, which makes the random amount predictable.
    const LootItem entry{"Wood", 1, 3, 4};
    SceneObject* pickup = entry.CreatePickup({1, 2, 3}, Quaternion::Identity());
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(pickup->GetComponent<ItemPickup>()->ItemToAdd()->CurrentInStack(), 3);
    EXPECT_EQ(LootItem({"Pebble", 1, 1, 2}).CreatePickup({}, {}), nullptr);  // no world object
}

}  // namespace
}  // namespace cw::test
