// The hotbar in a real inventory scene: selection by digits, scroll and taps, the slot
// scaling and frame, the equip requests it makes, and the used-up item leaving it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/ui/RectTransform.h"
#include "game/items/Hotbar.h"
#include "tests/support/EquipStandIn.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

using Items = InventoryItems;

class HotbarTest : public InventoryScene {
protected:
    HotbarTest() {
        // The input system and its device exist before the scene is built, so they are already
        // there when the hotbar starts in the frames run below.
        input = &engine->AddSystem<Input>();
        device = std::make_unique<VirtualInputDevice>(*input);
        BuildScene();
        engine->Build([&] {
            SceneObject& panel = Container("Hotbar")->GameObject();
            hotbar = &panel.AddComponent<Hotbar>();
            hotbar->m_HotbarContainer = Handle<ItemContainer>(Container("Hotbar"));
            hotbar->m_SelectedSlotScale = 1.25f;
        });
        // Installed before any frame runs, so the request made by the first selection is recorded
        // too.
        equip.Install(*player);
        HolderOf("Hotbar", 0).SetItem(NewItem(Items::kStoneAxe));
        // Slot 1 stays empty between the two items, and tests rely on that to select a slot with
        // nothing in it.
        HolderOf("Hotbar", 2).SetItem(NewItem(Items::kTorch));
        Frames(2);  // started, and the first slot selected a frame later
    }
    // The device is built on the engine's Input, so it is let go here, ahead of the other members
    // and of the base fixture that holds the engine.
    ~HotbarTest() override { device.reset(); }

    // The at() call makes a wrong index throw instead of reading past the slots; a negative one
    // becomes a huge size_t and throws as well.
    Slot& SlotAt(int i) const { return *Container("Hotbar")->Slots().at(static_cast<size_t>(i)); }

    Input* input = nullptr;
    // Held by pointer because its constructor needs the Input, which only exists once the
    // fixture's constructor body has added it.
    std::unique_ptr<VirtualInputDevice> device;
    Hotbar* hotbar = nullptr;
    EquipStandIn equip;
};

TEST_F(HotbarTest, StartsOnTheFirstSlotAndEquipsItsItem) {
    EXPECT_EQ(hotbar->GetSelectedItemIndex(), 0);
    ASSERT_FALSE(equip.requests.empty());
    // Compares pointers, so it must be the very item in the holder and not an equal one.
    EXPECT_EQ(equip.requests.back().item, HolderOf("Hotbar", 0).CurrentItem());
    EXPECT_FALSE(equip.requests.back().instantly);
    EXPECT_TRUE(player->DestroyEquippedItem.HasTryer());
}

// One scripted session; each step feeds one frame and says where the selection is then.
TEST_F(HotbarTest, DigitsScrollAndBuildingSelectionDecideTheSlot) {
    enum Kind { Scroll, Type, BuildWheel, OpenInventory };
    struct Step {
        Kind kind;
        float scroll = 0;
        std::string text;
        int selected;
        const char* what;
    };
    // The rows depend on their order, since selection and scroll position carry over. Scrolling
    // keeps an index of its own: after the digit 5 selects slot 4, a scroll of 0.3 moves that
    // index from 2 to 3, so slot 3 is selected and not 5. Likewise the digit 9 gives 8, clamped to
    // 5, yet the next scroll down goes from 3 to 2. Inserting or moving a row changes the expected
    // values after it.
    const std::vector<Step> steps = {
        {Scroll, 0.1f, "", 0, "0.1 is below the threshold"},
        {Scroll, 0.1f, "", 0, "0.2 still is"},
        {Scroll, 0.1f, "", 1, "0.3 steps once"},
        {Scroll, 5, "", 2, "a large scroll is clamped: one step"},
        {Type, 0, "5", 4, "a digit selects its slot"},
        {Scroll, 0.3f, "", 3, "the scroll goes on from where scrolling left off, not from the digit"},
        {Type, 0, "0", 0, "0 is clamped to the first slot"},
        {Type, 0, "9", 5, "beyond the slots: the last"},
        {Type, 0, "x", 5, "no number: nothing"},
        {Scroll, -0.3f, "", 2, "down from the last scrolled index"},
        {Scroll, -0.3f, "", 1, ""},
        {Scroll, -0.3f, "", 0, ""},
        {Scroll, -0.3f, "", 5, "down from the first wraps to the last"},
        {Scroll, 0.3f, "", 0, "up from the last wraps to the first"},
        {BuildWheel, 0.3f, "3", 0, "the building wheel owns digits and scroll"},
        {OpenInventory, 0.3f, "", 0, "no scrolling with the inventory open"},
        {OpenInventory, 0, "4", 3, "but digits still select"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.kind == BuildWheel) player->SelectBuildable.ForceStart();
        // Set only once: the inventory stays open for the rows that follow, so a row that needs it
        // closed has to come before these.
        if (step.kind == OpenInventory && inventory->IsClosed())
            inventory->State.Set(ET::InventoryState::Normal);
        if (!step.text.empty()) device->TypeText(step.text);
        // Written on every step, zero included, because the value set by the previous row would
        // otherwise still be there in this frame.
        player->ScrollValue.Set(step.scroll);
        Frames(1);
        // Stopped after the frame and before the check, so the building selection covers exactly
        // the one frame of its own row.
        player->SelectBuildable.ForceStop();
        EXPECT_EQ(hotbar->GetSelectedItemIndex(), step.selected);
    }
}

TEST_F(HotbarTest, TheSelectedSlotGrowsTheOldOneShrinksAndTheFrameSitsOnIt) {
    // Each slot gets a different position, 70 apart (slot 2 at x = 140), so a frame sitting on the
    // wrong slot would fail the position check below.
    for (int i = 0; i < 6; ++i)  // laid out in a row, as the level's grid does
        SlotAt(i).GameObject().AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {64, 64},
                                                                 {70.0f * i, 0});
    hotbar->TrySelectSlot(99);  // clamped
    EXPECT_EQ(hotbar->GetSelectedItemIndex(), 5);
    EXPECT_EQ(equip.requests.back().item, nullptr) << "an empty slot asks for empty hands";
    // Longer than both the growing and the shrinking time, so the scales are at rest before the
    // next selection starts them again.
    Wait(0.25f);
    EXPECT_FLOAT_EQ(SlotAt(5).GetTransform().LocalScale().x, 1.25f);
    EXPECT_FLOAT_EQ(SlotAt(0).GetTransform().LocalScale().x, 1);

    hotbar->TrySelectSlot(2);
    // Half of the 0.1 s growth: both slots must be caught between their end values, which a jump
    // straight to the final scale would fail.
    Wait(0.05f);
    const float growing = SlotAt(2).GetTransform().LocalScale().x,
                shrinking = SlotAt(5).GetTransform().LocalScale().x;
    EXPECT_GT(growing, 1);
    EXPECT_LT(growing, 1.25f);
    EXPECT_LT(shrinking, 1.25f);
    // 0.12 s since the selection: past the growth, but still inside the 0.2 s shrink.
    Wait(0.07f);
    EXPECT_FLOAT_EQ(SlotAt(2).GetTransform().LocalScale().x, 1.25f) << "grown in 0.1 s";
    EXPECT_GT(SlotAt(5).GetTransform().LocalScale().x, 1) << "the old one takes 0.2 s";
    // 0.22 s in total, so the old slot has finished as well.
    Wait(0.1f);
    EXPECT_FLOAT_EQ(SlotAt(5).GetTransform().LocalScale().x, 1);

    SceneObject* frame = Container("Hotbar")->m_SlotsParent->FindDescendant(Hotbar::kFrameName);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ActiveSelf());
    const auto* at = frame->GetComponent<RectTransform>();
    const auto* slot = SlotAt(2).GameObject().GetComponent<RectTransform>();
    ASSERT_TRUE(at && slot);
    EXPECT_EQ(at->AnchoredPosition(), slot->AnchoredPosition());
    EXPECT_EQ(at->SizeDelta(), slot->SizeDelta());
    // The frame takes the slot's position and size but not its 1.25 scale.
    EXPECT_EQ(frame->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(HotbarTest, ATapSelectsOnlyWhenPressedAndReleasedOnAnotherSlot) {
    PointerEventData data;
    data.PointerPress = Handle<SceneObject>(&SlotAt(0).GameObject());
    Container("Hotbar")->Slot_PointerUp.Invoke(data, SlotAt(3));
    EXPECT_EQ(hotbar->GetSelectedItemIndex(), 0) << "pressed elsewhere: a drag, no tap";
    data.PointerPress = Handle<SceneObject>(&SlotAt(3).GameObject());
    Container("Hotbar")->Slot_PointerUp.Invoke(data, SlotAt(3));
    EXPECT_EQ(hotbar->GetSelectedItemIndex(), 3);
    // Counting requests shows what the index cannot: selecting slot 3 again would leave the index
    // at 3 but add a request.
    const size_t asked = equip.requests.size();
    Container("Hotbar")->Slot_PointerUp.Invoke(data, SlotAt(3));
    EXPECT_EQ(equip.requests.size(), asked) << "the selected slot is not selected again";
}

TEST_F(HotbarTest, AUsedUpItemLeavesTheHotbarAndTheHandsEmpty) {
    // Keeps its own pointer to the axe, since the holder is about to be emptied.
    const SavableItemPtr axe = HolderOf("Hotbar", 0).CurrentItem();
    ASSERT_EQ(player->EquippedItem.Get(), axe);
    // Drops the requests made at start, so that index 0 below is the first one caused by the Try.
    equip.requests.clear();
    EXPECT_TRUE(player->DestroyEquippedItem.Try());
    EXPECT_FALSE(HolderOf("Hotbar", 0).HasItem());
    EXPECT_EQ(player->EquippedItem.Get(), nullptr);
    // Only the first and the last request are pinned down; further ones in between are allowed.
    ASSERT_GE(equip.requests.size(), 2u);
    EXPECT_EQ(equip.requests[0].item, nullptr);
    EXPECT_TRUE(equip.requests[0].instantly) << "first the hands are emptied at once";
    EXPECT_EQ(equip.requests.back().item, nullptr);
    EXPECT_FALSE(equip.requests.back().instantly) << "then the emptied slot's refresh asks again";
    EXPECT_EQ(hotbar->GetSelectedItemIndex(), 0);

    // Held from elsewhere (not in the hotbar): not removed, and the answer says so.
    const SavableItemPtr stray = NewItem(Items::kStoneAxe);
    // Set directly on the player, past the hotbar, so that the held item is in none of its slots.
    player->EquippedItem.Set(stray);
    EXPECT_FALSE(player->DestroyEquippedItem.Try());
    EXPECT_EQ(player->EquippedItem.Get(), stray);
    player->EquippedItem.Set(nullptr);
    EXPECT_FALSE(player->DestroyEquippedItem.Try()) << "nothing held";
}

TEST_F(HotbarTest, ANewItemInTheSelectedSlotIsEquippedAndWakingUpSelectsTheFirstSlot) {
    hotbar->TrySelectSlot(1);
    EXPECT_EQ(player->EquippedItem.Get(), nullptr);
    HolderOf("Hotbar", 1).SetItem(NewItem(Items::kTorch));
    EXPECT_EQ(player->EquippedItem.Get(), HolderOf("Hotbar", 1).CurrentItem());
    HolderOf("Hotbar", 4).SetItem(NewItem(Items::kWood, 3));
    EXPECT_EQ(player->EquippedItem.Get(), HolderOf("Hotbar", 1).CurrentItem()) << "another slot: no change";

    // No frame runs between the sleep and the checks: the selection has to move from slot 1 to
    // slot 0, and its item be equipped, within these calls.
    player->Sleep.ForceStart();
    player->Sleep.ForceStop();
    EXPECT_EQ(hotbar->GetSelectedItemIndex(), 0);
    EXPECT_EQ(player->EquippedItem.Get(), HolderOf("Hotbar", 0).CurrentItem());
}

}  // namespace
}  // namespace cw::test
