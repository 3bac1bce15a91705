// Burning in a campfire or furnace: fuel and input times counted in 0.1 s steps, results,
// the fire going out, restored contents, and the screen that opens a station.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/stations/SmeltingStation.h"
#include "game/stations/SmeltingStationGUI.h"
#include "game/stations/StationSave.h"
#include "tests/game/stations/StationScene.h"

namespace cw::test {
namespace {

using K = StationItems;

/// Records the ids stations ask to have saved.
class SaveRecorder : public Component, public StationSave {
public:
    // Registers the component as the save service, so the screen test can see which ids arrive
    // without a real save system.
    void Awake() override { StationSave::Provide(*this, *this); }
    void SaveObjectItems(int32_t id) override { saved.push_back(id); }
    std::vector<int32_t> saved;
};

class SmeltingStationTest : public StationScene {
protected:
    // Makes a new station on every call, each with its own slots, so several can stand in one
    // scene. The object is named "Furnace" for both types; only the type field tells them apart.
    SmeltingStation& Station(SmeltingStationType type = SmeltingStationType::Furnace) {
        auto& station = Make("Furnace").AddComponent<SmeltingStation>();
        station.m_Type = type;
        return station;
    }
    // The holder must have an item with this property, as neither is checked here.
    static float Left(const ItemHolderPtr& holder, std::string_view property) {
        return holder->CurrentItem()->GetPropertyValue(property)->Float().Current();
    }
    static int Results(const SmeltingStation& s) {
        int n = 0;
        for (const auto& slot : s.LootSlots()) n += Count(slot);
        return n;
    }
};

TEST_F(SmeltingStationTest, FuelAndInputAreCountedDownAndEachBurnedUnitGivesOneResult) {
    Build();
    SmeltingStation& s = Station();
    Put(*s.FuelSlot(), K::kWood, 10);
    Put(*s.InputSlot(), K::kOre, 2);
    // No frame has run yet: filling the second of the two slots is what lights the fire.
    EXPECT_TRUE(s.IsBurning.Get());

    // 0.9 s is still inside the first wood's 1 s, so the count has not dropped.
    Steps(9);
    EXPECT_EQ(Count(s.FuelSlot()), 10);
    Steps(3);  // 1.2 s: the first wood is used, the next one started full
    EXPECT_EQ(Count(s.FuelSlot()), 9);
    // Of the 1.2 s burned, 1.0 used up the first wood and 0.2 came off the second, leaving 0.8.
    EXPECT_NEAR(Left(s.FuelSlot(), "Fuel Time"), 0.8f, 1e-4f);
    EXPECT_EQ(Results(s), 0);
    // Progress is the burned share of the ore's time: 1.2 of 3 s is 0.4.
    EXPECT_NEAR(s.Progress.Get(), 0.4f, 1e-4f);

    Steps(17);  // 2.9 s
    EXPECT_EQ(Results(s), 0);
    Steps(3);  // past 3 s: one ingot, the second ore under way
    EXPECT_EQ(KindOf(s.LootSlots()[0]), K::kIngot);
    EXPECT_EQ(Results(s), 1);
    EXPECT_EQ(Count(s.InputSlot()), 1);
    // 32 steps make 3.2 s, so the second ore has lost about 0.2 of its 3 s. The tolerance leaves
    // room for one step more or less.
    EXPECT_NEAR(Left(s.InputSlot(), "Burn Time"), 2.8f, 0.15f);
    EXPECT_TRUE(s.IsBurning.Get());

    // 63 steps in all are 6.3 s, just beyond the 6 s that two ores need.
    Steps(31);  // the last ore: the input empties and the fire goes out
    EXPECT_EQ(Results(s), 2);
    EXPECT_FALSE(s.InputSlot()->HasItem());
    EXPECT_FALSE(s.IsBurning.Get());
    EXPECT_FLOAT_EQ(s.Progress.Get(), 0);
    const int fuelLeft = Count(s.FuelSlot());
    Wait(2);
    EXPECT_EQ(Count(s.FuelSlot()), fuelLeft);  // nothing burns without input
}

TEST_F(SmeltingStationTest, AnInputTakesItsBurnTimeAtAnyFrameRate) {
    Build();
    // A frame of 1/60 s is shorter than a station step, so the time has to add up across frames.
    // One of 0.3 s spans three steps, and a station doing one step per frame would take three
    // times as long.
    for (float frame : {1.0f / 60, 1.0f / 30, 0.3f}) {
        SCOPED_TRACE(frame);
        SmeltingStation& s = Station();
        Put(*s.FuelSlot(), K::kWood, 10);
        Put(*s.InputSlot(), K::kOre, 1);
        engine->StepSeconds(2.9f, frame);
        EXPECT_EQ(Results(s), 0);
        engine->StepSeconds(0.45f, frame);
        EXPECT_EQ(Results(s), 1);
    }
}

TEST_F(SmeltingStationTest, TheFireGoesOutWhenFuelOrInputEndsOrIsTaken) {
    Build();
    struct Case {
        const char* what;
        int fuelCount;
        int inputKind;
        bool takeFuelAt05;
        bool burningAt05;
        bool burningAt15;
    };
    // One wood lasts 1 s, so it burns at 0.5 s and is out at 1.5 s, well before the ore's 3 s. The
    // pebble has a burn time but no result, which is enough to keep the fire from starting.
    const Case cases[] = {
        {"a single fuel unit runs out mid-item", 1, K::kOre, false, true, false},
        {"fuel taken out while burning", 5, K::kOre, true, false, false},
        {"an input without a result never burns", 5, K::kPebble, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmeltingStation& s = Station();
        Put(*s.FuelSlot(), K::kWood, c.fuelCount);
        Put(*s.InputSlot(), c.inputKind, 1);
        Wait(0.5f);
        // The checks follow without another frame, so the station must react to the slot's change
        // itself and not at its next step.
        if (c.takeFuelAt05) s.FuelSlot()->SetItem(nullptr);
        EXPECT_EQ(s.IsBurning.Get(), c.burningAt05);
        if (!c.burningAt05) {
            EXPECT_FLOAT_EQ(s.Progress.Get(), 0);
        }
        Wait(1);
        EXPECT_EQ(s.IsBurning.Get(), c.burningAt15);
        EXPECT_EQ(Results(s), 0);
        EXPECT_EQ(Count(s.InputSlot()), 1);  // a part-burned unit stays
        EXPECT_FLOAT_EQ(s.Progress.Get(), 0);
    }
}

TEST_F(SmeltingStationTest, AFinishedUnitWithNowhereToGoWaitsUnconsumedUntilAResultSlotFrees) {
    Build();
    SmeltingStation& s = Station();
    // An ingot stack holds 2, so the six slots are full with 12 and no result fits anywhere.
    for (const auto& slot : s.LootSlots()) Put(*slot, K::kIngot, 2);  // full stacks everywhere
    Put(*s.FuelSlot(), K::kWood, 10);
    Put(*s.InputSlot(), K::kOre, 2);
    // The first ore is done after 3 s. It is taken from the input only when its ingot can be
    // placed, so both ores are still there.
    Wait(3.5f);
    EXPECT_FALSE(s.IsBurning.Get());
    EXPECT_EQ(Count(s.InputSlot()), 2);
    EXPECT_EQ(Results(s), 12);
    const int fuel = Count(s.FuelSlot());
    Wait(2);
    EXPECT_EQ(Count(s.FuelSlot()), fuel);  // waiting burns no fuel

    s.LootSlots()[0]->SetItem(nullptr);  // the player takes the ingots
    // Freeing a slot relights the fire at once, before a frame runs.
    EXPECT_TRUE(s.IsBurning.Get());
    // Far less than 3 s: the ore that was waiting is delivered without being burned again.
    Wait(0.25f);
    EXPECT_EQ(Count(s.LootSlots()[0]), 1);
    EXPECT_EQ(Count(s.InputSlot()), 1);
}

TEST_F(SmeltingStationTest, AnItemPutInWhileBurningIsCountedByItsOwnValues) {
    Build();
    SmeltingStation& s = Station();
    Put(*s.FuelSlot(), K::kWood, 10);
    // Kept so that the time left on the first ore can be read after it has left the slot.
    SavableItemPtr first = Put(*s.InputSlot(), K::kOre, 1);
    Wait(2.5f);                       // the first ore has about 0.5 s left
    Put(*s.InputSlot(), K::kOre, 1);  // exchanged for a fresh one
    Wait(1);
    // 3.5 s have passed since the fire started but only 1 s since the exchange, so a countdown
    // kept by the station instead of the item would have finished by now.
    EXPECT_EQ(Results(s), 0);  // the fresh ore needs its own 3 s
    // The remaining time is stored in the item and stops falling once it is taken out.
    EXPECT_NEAR(first->GetPropertyValue("Burn Time")->Float().Current(), 0.5f, 0.15f);
    // Brings the fresh ore to 3.2 s of its own.
    Wait(2.2f);
    EXPECT_EQ(Results(s), 1);
}

TEST_F(SmeltingStationTest, AResultTheDatabaseLacksIsWarnedAndTheInputStillConsumed) {
    Build();
    SmeltingStation& s = Station();
    Put(*s.FuelSlot(), K::kWood, 10);
    Put(*s.InputSlot(), K::kAshOre, 2);
    // Ash ore burns for 1 s, so this covers the first unit and only the beginning of the second.
    Wait(1.15f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, SmeltingStation::kNoResultWarning));
    EXPECT_EQ(Count(s.InputSlot()), 1);
    EXPECT_EQ(Results(s), 0);
}

TEST_F(SmeltingStationTest, RestoredContentsFillTheSlotsAtFullTimeAndBurnAtOnce) {
    Build();
    SmeltingStation& s = Station();
    // Takes an id and an amount for the fuel, then the same for the input. No remaining time is
    // passed, so the wood starts with its full second.
    s.SetItems(K::kWood, 5, K::kOre, 3);
    // An id of -1 stands for an empty slot. It and the unknown 99 still take up their index, so
    // the last ingot lands in slot 3.
    s.SetLootItems({K::kIngot, -1, 99, K::kIngot}, {2, -1, 4, 1}, {-1, -1, -1, -1});
    Frames(1);
    EXPECT_EQ(Count(s.FuelSlot()), 5);
    EXPECT_FLOAT_EQ(Left(s.FuelSlot(), "Fuel Time"), 1);
    EXPECT_EQ(Count(s.InputSlot()), 3);
    EXPECT_TRUE(s.IsBurning.Get());
    EXPECT_EQ(Count(s.LootSlots()[0]), 2);
    EXPECT_FALSE(s.LootSlots()[1]->HasItem());
    EXPECT_FALSE(s.LootSlots()[2]->HasItem());  // an unknown id
    EXPECT_EQ(Count(s.LootSlots()[3]), 1);

    SmeltingStation& empty = Station();
    empty.SetItems(-1, -1, -1, -1);
    Frames(1);
    EXPECT_FALSE(empty.FuelSlot()->HasItem());
    EXPECT_FALSE(empty.IsBurning.Get());
}

TEST_F(SmeltingStationTest, EachTypeOpensItsOwnScreenWhichBindsTheSlotsAndSavesOnClose) {
    // Indexed by the station type: the furnace screen is 0 and the campfire screen 1.
    SmeltingStationGUI* screens[2] = {};
    SaveRecorder* recorder = nullptr;
    Build([&] {
        recorder = &Make("Save").AddComponent<SaveRecorder>();
        for (auto type : {SmeltingStationType::Furnace, SmeltingStationType::Campfire}) {
            SceneObject& panel = Make("Station Screen", &guiRoot->GetTransform());
            // The input panel sits one level deeper than the fuel panel, and no handle is set for
            // either, so the screen has to find both below itself. The loot panel and the bar are
            // assigned directly.
            MakeContainer("Input", Make("Work", &panel.GetTransform()));
            MakeContainer("Fuel", panel);
            auto& gui = panel.AddComponent<SmeltingStationGUI>();
            gui.m_Type = type;
            gui.m_LootContainer = Handle<ItemContainer>(&MakeContainer("Loot", panel));
            gui.m_ProgressBar = Handle<Image>(&Make("Bar", &panel.GetTransform()).AddComponent<Image>());
            screens[static_cast<int>(type)] = &gui;
        }
    });
    SmeltingStation& furnace = Station();
    SmeltingStation& campfire = Station(SmeltingStationType::Campfire);
    furnace.SetID(4);
    Wait(0.6f);  // past the inventory's start-up guard

    // Without a handler registered by a screen, the interaction below would have nothing to open.
    ASSERT_TRUE(inventory->OpenFurnace.HasTryer());
    furnace.OnInteract(*player);
    EXPECT_TRUE(inventory->State.Is(ET::InventoryState::Furnace));
    SmeltingStationGUI& screen = *screens[0];
    EXPECT_EQ(screen.CurrentStation(), &furnace);
    // The screen's slots point at the station's own holders, so what is put into the station shows
    // on the screen too.
    EXPECT_EQ(screen.InputContainer()->Slots()[0]->ItemHolder(), furnace.InputSlot());
    EXPECT_EQ(screen.FuelContainer()->Slots()[0]->ItemHolder(), furnace.FuelSlot());
    EXPECT_EQ(screen.m_LootContainer->Slots().size(), 6u);

    campfire.OnInteract(*player);  // refused while the inventory is open
    EXPECT_EQ(screens[1]->CurrentStation(), nullptr);

    Put(*furnace.FuelSlot(), K::kWood, 5);
    Put(*furnace.InputSlot(), K::kOre, 1);
    EXPECT_TRUE(screen.IsBurning.Get());
    Wait(1.5f);
    // 1.5 of the ore's 3 s fills half the bar.
    EXPECT_NEAR(screen.m_ProgressBar->FillAmount(), 0.5f, 0.05f);

    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Closed));
    // Exactly one entry: closing saves the furnace once, and the refused campfire saved nothing.
    EXPECT_EQ(recorder->saved, std::vector<int32_t>{4});
    EXPECT_EQ(screen.CurrentStation(), nullptr);
    // Together with the 1.5 s before closing this makes 3.3 s, enough for one ingot.
    Wait(1.8f);  // burning goes on with the screen closed
    EXPECT_EQ(Results(furnace), 1);

    Wait(0.6f);
    campfire.OnInteract(*player);
    EXPECT_TRUE(inventory->State.Is(ET::InventoryState::Campfire));
    EXPECT_EQ(screens[1]->CurrentStation(), &campfire);
}

}  // namespace
}  // namespace cw::test
