#include <gtest/gtest.h>

#include "tests/game/crafting/CraftingScene.h"

namespace cw::test {
namespace {

using I = InventoryItems;
constexpr float kStep = 0.25f;  // big frames: the countdown only sums frame times

class CraftingQueueTest : public CraftingScene {
protected:
    void SetUp() override { BuildCraftingScene(); }
    void Run(float seconds) { engine->StepSeconds(seconds, kStep); }
};

TEST_F(CraftingQueueTest, TakesEveryUnitsMaterialsAtOnceAndRefusesANinthRequest) {
    Give(I::kWood, 30);
    Give(I::kStone, 30);
    ASSERT_TRUE(Craft(I::kTorch, 3));
    EXPECT_EQ(Count("Wood"), 27);
    EXPECT_EQ(Count("Stone"), 27);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(TimeText(*Shown()[0]), "2s (x3)");
    EXPECT_EQ(Fill(*Shown()[0]), 0);

    for (int i = 1; i < 8; ++i) ASSERT_TRUE(Craft(I::kArrow, 1)) << i;
    EXPECT_EQ(queue->ElementCount(), 8);
    EXPECT_FALSE(Craft(I::kArrow, 1));
    EXPECT_EQ(Count("Wood"), 20);
    EXPECT_EQ(queue->ElementCount(), 8);
}

TEST_F(CraftingQueueTest, RefusesRequestsThatCannotBeMade) {
    Give(I::kWood, 3);
    Give(I::kStone, 2);
    const struct {
        int id;
        int amount;
        const char* why;
    } cases[] = {
        {I::kTorch, 3, "materials for two only: nothing is made from nothing"},
        {I::kTorch, 0, "no units"},
        {I::kTorch, -2, "negative units"},
        {I::kHat, 1, "no recipe"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Craft(c.id, c.amount)) << c.why;
        EXPECT_EQ(Count("Wood"), 3) << c.why;
        EXPECT_EQ(Count("Stone"), 2) << c.why;
        EXPECT_EQ(queue->ElementCount(), 0) << c.why;
    }
    EXPECT_FALSE(inventory->CraftItem.Try(CraftData{}));
}

TEST_F(CraftingQueueTest, WorksRequestsInOrderWhileShowingTheNewestFirst) {
    Give(I::kWood, 20);
    Give(I::kStone, 20);
    ASSERT_TRUE(Craft(I::kArrow, 1));     // A: 1 s
    ASSERT_TRUE(Craft(I::kTorch, 1));     // B: 2 s
    ASSERT_TRUE(Craft(I::kStoneAxe, 1));  // C: 5 s
    std::vector<QueueElement*> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->GetCraftData().Result->Name(), "Stone Axe");
    EXPECT_EQ(shown[2]->GetCraftData().Result->Name(), "Arrow");
    EXPECT_EQ(queue->ActiveElement(), shown[2]);

    Run(1.25f);
    EXPECT_EQ(Count("Arrow"), 1);
    EXPECT_EQ(Count("Torch"), 0);
    EXPECT_EQ(Count("Stone Axe"), 0);
    Run(2.0f);
    EXPECT_EQ(Count("Torch"), 1);
    EXPECT_EQ(Count("Stone Axe"), 0);
    Run(5.0f);
    EXPECT_EQ(Count("Stone Axe"), 1);
    EXPECT_EQ(queue->ElementCount(), 0);
}

TEST_F(CraftingQueueTest, CountsDownOneUnitAndDisappears) {
    Give(I::kWood, 2);
    Give(I::kStone, 3);
    ASSERT_TRUE(Craft(I::kStoneAxe, 1));
    QueueElement* element = Shown().at(0);
    EXPECT_EQ(TimeText(*element), "5s (x1)");
    Handle<QueueElement> handle(element);
    std::string lastText;  // the element is gone at the end of the frame it completes in
    auto onComplete = [&] { lastText = TimeText(*element); };
    element->Complete.AddListener(Message<>::Listener::Bind(onComplete));
    std::vector<std::string> texts;
    for (int frame = 0; frame < 19 && handle; ++frame) {
        Frames(1, kStep);
        if (handle) texts.push_back(TimeText(*handle));
    }
    // 4.75 s in: rounded up it still reads 1 s, the bar is almost full, nothing made yet.
    ASSERT_GE(texts.size(), 19u);
    EXPECT_EQ(texts[0], "5s (x1)");
    EXPECT_EQ(texts[3], "4s (x1)");
    EXPECT_EQ(texts[18], "1s (x1)");
    EXPECT_NEAR(Fill(*handle), 0.95f, 1e-4f);
    EXPECT_EQ(Count("Stone Axe"), 0);
    Frames(1, kStep);
    EXPECT_EQ(Count("Stone Axe"), 1);
    EXPECT_EQ(lastText, "0s (x0)");
    EXPECT_FALSE(handle);
}

TEST_F(CraftingQueueTest, CancellingGivesBackTheUnitsNotYetMade) {
    Give(I::kWood, 20);
    Give(I::kStone, 20);
    ASSERT_TRUE(Craft(I::kTorch, 3));  // working: 3 Wood, 3 Stone taken
    ASSERT_TRUE(Craft(I::kArrow, 2));  // waiting: 2 Wood
    QueueElement* torches = Shown().at(1);
    QueueElement* arrows = Shown().at(0);

    // A waiting request comes back whole; the working one goes on.
    arrows->CancelCrafting();
    EXPECT_EQ(Count("Wood"), 17);
    Frames(1, kStep);
    EXPECT_EQ(queue->ActiveElement(), torches);
    EXPECT_EQ(TimeText(*torches), "2s (x3)");

    ASSERT_TRUE(Craft(I::kArrow, 2));
    Run(2.25f);  // the first torch is made, the second in work
    ASSERT_EQ(Count("Torch"), 1);
    EXPECT_EQ(torches->AmountToCraftRemained(), 2);
    torches->CancelCrafting();
    EXPECT_EQ(Count("Wood"), 17 - 2 + 2);
    EXPECT_EQ(Count("Stone"), 17 + 2);
    // The next request starts at once: its first second runs from the next frame.
    QueueElement* next = queue->ActiveElement();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetCraftData().Result->Name(), "Arrow");
    Run(1.0f);
    EXPECT_EQ(Count("Arrow"), 1);
    EXPECT_EQ(Count("Torch"), 1);
}

TEST_F(CraftingQueueTest, KeepsTheRecipeItWasAskedFor) {
    Give(I::kWood, 10);
    Give(I::kStone, 10);
    ASSERT_TRUE(Craft(I::kTorch, 2));
    // The catalogue changes the torch meanwhile: dearer and slower.
    SetRecipe(I::kTorch, 10, {{"Stone", 3}});
    Run(2.25f);
    EXPECT_EQ(Count("Torch"), 1);  // still the old 2 s per unit
    Shown().at(0)->CancelCrafting();
    EXPECT_EQ(Count("Wood"), 9);  // the old materials of one unit come back
    EXPECT_EQ(Count("Stone"), 9);
}

TEST_F(CraftingQueueTest, HoldsAUnitUntilTheInventoryHasRoom) {
    Give(I::kWood, 1);
    Give(I::kStone, 1);
    ASSERT_TRUE(Craft(I::kTorch, 1));
    // Fill every slot (torches stack one per slot).
    for (int i = 0; i < inventorySize; ++i) Give(I::kHat, 1);
    Run(3.0f);
    ASSERT_EQ(Shown().size(), 1u);
    QueueElement* element = Shown()[0];
    EXPECT_TRUE(element->IsWaitingForRoom());
    EXPECT_EQ(element->AmountToCraftRemained(), 1);
    EXPECT_EQ(Count("Torch"), 0);

    HolderOf("Inventory", 5).SetItem(nullptr);
    Frames(2, kStep);
    EXPECT_EQ(Count("Torch"), 1);
    EXPECT_EQ(queue->ElementCount(), 0);
}

TEST_F(CraftingQueueTest, AZeroSecondRecipeDoesNotStickTheQueue) {
    SetRecipe(I::kArrow, 0, {{"Wood", 1}});
    Give(I::kWood, 10);
    Give(I::kStone, 10);
    ASSERT_TRUE(Craft(I::kArrow, 3));
    EXPECT_EQ(Count("Arrow"), 3);  // made on the spot
    Frames(1, kStep);
    ASSERT_TRUE(Craft(I::kTorch, 1));
    EXPECT_EQ(queue->ActiveElement()->GetCraftData().Result->Name(), "Torch");
    ASSERT_TRUE(Craft(I::kArrow, 2));  // waits behind the torch, then goes at once...
    ASSERT_TRUE(Craft(I::kTorch, 1));  // ...and this one still starts after it
    Run(2.25f);
    EXPECT_EQ(Count("Torch"), 1);
    EXPECT_EQ(Count("Arrow"), 5);
    Run(2.0f);
    EXPECT_EQ(Count("Torch"), 2);
    EXPECT_EQ(queue->ElementCount(), 0);
}

TEST_F(CraftingQueueTest, ARefundThatDoesNotFitGoesToTheHotbarThenTheWorld) {
    Give(I::kWood, 3);
    Give(I::kStone, 5);
    ASSERT_TRUE(Craft(I::kCampfire, 1));
    for (int i = 0; i < inventorySize; ++i) Give(I::kHat, 1);
    int added = 0;
    for (int i = 0; i < hotbarSize - 1; ++i) inventory->AddItemToCollection(I::kHat, 1, "Hotbar", added);
    Shown().at(0)->CancelCrafting();
    EXPECT_EQ(Container("Hotbar")->GetItemCount("Wood"), 3);  // the one free hotbar slot
    Frames(1);
    int thrown = 0;
    engine->ForEachLiveObject([&](SceneObject& o) { thrown += o.Name() == "Stone Pickup"; });
    EXPECT_EQ(thrown, 1);  // one stack of 5 stones lies in front of the player
    EXPECT_FALSE(log.ContainsSubstring("could not be given back"));
}

class CraftingQueueSetup : public CraftingScene {};

TEST_F(CraftingQueueSetup, WithoutAnInventoryTheQueueRefusesEverything) {
    BuildCraftingScene(true, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, CraftingQueue::kNoInventoryError));
    EXPECT_FALSE(inventory->CraftItem.HasTryer());
    EXPECT_FALSE(Craft(I::kTorch, 1));
}

}  // namespace
}  // namespace cw::test
