// The level's own containers (the two chests, the well) keep their contents across a restart:
// emptied they stay empty, what was put in stays, "New game" brings the starting items back,
// an unreadable record gives the starting items, and a dawn refill is kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ScopedLogCapture.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "game/persistence/ItemListText.h"
#include "game/persistence/LootContainerSave.h"
#include "game/shell/SaveReset.h"
#include "game/shell/Settings.h"
#include "game/stations/LootObject.h"
#include "game/world/TimeOfDay.h"
#include "tests/support/LevelFixture.h"

namespace cw::test {
namespace {

TEST(LootContainerKey, IsThePrefixAndTheNameWrittenSafelyAndNoSetting) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"Chest", "LOOT_CONTAINER.Chest"},
        {"Supply Chest", "LOOT_CONTAINER.Supply_Chest"},
        {"Supply_Chest", "LOOT_CONTAINER.Supply%5FChest"},  // never the key of "Supply Chest"
        {"../x.y%", "LOOT_CONTAINER.%2E%2E%2Fx%2Ey%25"},
        {"Brunnen \xC3\xBC", "LOOT_CONTAINER.Brunnen_%C3%BC"},
        {"", ""},  // not kept
    };
    for (const auto& c : cases) {
        const std::string key = LootContainerSave::KeyFor(c.name);
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_FALSE(Settings::IsSettingKey(key)) << c.name;  // "New game" clears it
    }
}

class LevelContainers : public LevelFixture {
protected:
    LevelContainers() { StartLevel(40); }  // past the inventory's start-up guard

    LootObject* Container(const char* name) const {
        SceneObject* object = engine->Find(name);
        return object ? object->GetComponent<LootObject>() : nullptr;
    }
    static int CountIn(const LootObject& loot, const std::string& item) {
        int count = 0;
        for (const auto& holder : loot.ItemHolders())
            if (holder->HasItem() && holder->CurrentItem()->Name() == item)
                count += holder->CurrentItem()->CurrentInStack();
        return count;
    }
    static int Pieces(const LootObject& loot) {
        int count = 0;
        for (const auto& holder : loot.ItemHolders())
            if (holder->HasItem()) count += holder->CurrentItem()->CurrentInStack();
        return count;
    }
    static int Carried(const std::string& item) {
        return InventoryController::Instance()->GetItemCount(item);
    }
    /// Opens the loot screen on `name`, runs `work` on it, and closes the screen again.
    template <class Work>
    void WithOpen(const char* name, Work work) {
        LootObject* loot = Container(name);
        ASSERT_NE(loot, nullptr) << name;
        Frames(40);  // the inventory changes state only half a second after the last change
        loot->OnInteract(*player);
        InventoryController* inventory = InventoryController::Instance();
        ASSERT_TRUE(inventory->State.Is(ET::InventoryState::Loot)) << name;
        work(*loot);
        Frames(40);
        ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Closed));
        Frames(1);
    }
    /// The game quits (its saves run) and starts again on the same store.
    void QuitAndStart() {
        engine->RunApplicationQuit();
        Restart(40);
    }
    void SetClock(float time) {
        ASSERT_TRUE(Run("time " + std::to_string(time)).ok);
        Frames(1);
    }
};

TEST_F(LevelContainers, AnEmptiedContainerIsEmptyAfterARestartAndWhatWasTakenIsCarried) {
    const struct {
        const char* container;
        const char* item;
        int count;
    } cases[] = {{"Chest", "Rope", 2}, {"Supply Chest", "Iron Ingot", 2}, {"Well", "Water Bottle", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.container);
        const int carried = Carried(c.item);
        WithOpen(c.container, [&](LootObject& loot) {
            EXPECT_EQ(CountIn(loot, c.item), c.count);
            EXPECT_TRUE(Run("takeall").ok);
            EXPECT_EQ(Pieces(loot), 0);
        });
        QuitAndStart();
        LootObject* again = Container(c.container);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Pieces(*again), 0);                   // not made again
        EXPECT_EQ(Carried(c.item), carried + c.count);  // the player's save has them
        Restart(40);                                    // and a start without a quit keeps it too
        EXPECT_EQ(Pieces(*Container(c.container)), 0);
    }
}

TEST_F(LevelContainers, WhatIsPutIntoAChestOrLeftInItIsThereAfterARestart) {
    const ItemDatabase* database = InventoryController::Instance()->Database();
    ASSERT_NE(database, nullptr);
    ItemDataPtr axe, stone;
    ASSERT_TRUE(database->FindItemByName("Stone Axe", axe));
    ASSERT_TRUE(database->FindItemByName("Stone", stone));
    WithOpen("Chest", [&](LootObject& loot) {
        ASSERT_EQ(loot.ItemHolders().size(), 8u);
        int added = 0;
        loot.ItemHolders()[6]->TryAddItem(stone, 7, added);
        loot.ItemHolders()[7]->TryAddItem(axe, 1, added);
        loot.ItemHolders()[7]
            ->CurrentItem()
            ->GetPropertyValue("Durability")
            ->SetValue(ItemProperty::Type::Float, ItemProperty::Float(37.5f, 100));
        loot.ItemHolders()[0]->RemoveFromStack(1);  // one rope of two taken
    });
    // Nothing happens to the chest between the close and the quit.
    Restart(40);
    LootObject* chest = Container("Chest");
    ASSERT_NE(chest, nullptr);
    const auto& holders = chest->ItemHolders();
    ASSERT_TRUE(holders[6]->HasItem() && holders[7]->HasItem());
    EXPECT_EQ(holders[6]->CurrentItem()->Name(), "Stone");
    EXPECT_EQ(holders[6]->CurrentItem()->CurrentInStack(), 7);
    EXPECT_EQ(holders[7]->CurrentItem()->Name(), "Stone Axe");
    EXPECT_FLOAT_EQ(holders[7]->CurrentItem()->GetPropertyValue("Durability")->Float().Current(), 37.5f);
    EXPECT_EQ(CountIn(*chest, "Rope"), 1);
    EXPECT_EQ(CountIn(*chest, "Cloth"), 3);  // the rest as it was
    EXPECT_EQ(CountIn(*chest, "Arrow"), 6);
    // The other containers were never opened: their starting items, nothing stored.
    EXPECT_EQ(CountIn(*Container("Supply Chest"), "Iron Ingot"), 2);
    EXPECT_FALSE(Prefs().HasKey(LootContainerSave::KeyFor("Supply Chest")));
}

TEST_F(LevelContainers, NewGameGivesTheStartingItemsBack) {
    for (const char* name : {"Chest", "Well"})
        WithOpen(name, [&](LootObject&) { EXPECT_TRUE(Run("takeall").ok); });
    QuitAndStart();
    ASSERT_EQ(Pieces(*Container("Chest")), 0);
    SaveReset::NewGame();
    Restart(40);
    EXPECT_FALSE(Prefs().HasKey(LootContainerSave::KeyFor("Chest")));
    EXPECT_EQ(CountIn(*Container("Chest"), "Rope"), 2);
    EXPECT_EQ(CountIn(*Container("Chest"), "Arrow"), 6);
    EXPECT_EQ(CountIn(*Container("Well"), "Water Bottle"), 2);
}

TEST_F(LevelContainers, AnUnreadableRecordGivesTheStartingItemsAndAWarning) {
    WithOpen("Supply Chest", [&](LootObject&) { EXPECT_TRUE(Run("takeall").ok); });
    const std::string key = LootContainerSave::KeyFor("Chest");
    for (const char* record : {"rubbish", "", "1,2,|3,4,"}) {
        SCOPED_TRACE(record);
        Prefs().SetString(key, record);
        ScopedLogCapture log;
        Restart(40);
        LootObject* chest = Container("Chest");
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(CountIn(*chest, "Rope"), 2);
        EXPECT_EQ(CountIn(*chest, "Berries"), 5);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, LootContainerSave::UnreadableWarning("Chest", key)));
        EXPECT_EQ(Pieces(*Container("Supply Chest")), 0);  // the others' records still count
    }
}

TEST_F(LevelContainers, AWellRefilledAtDawnKeepsItsRefillAfterARestart) {
    WithOpen("Well", [&](LootObject& loot) {
        EXPECT_TRUE(Run("takeall").ok);
        EXPECT_EQ(Pieces(loot), 0);
    });
    SetClock(0.8f);
    SetClock(0.2f);
    ASSERT_TRUE(TimeOfDay::Instance()->State.Is(ET::TimeOfDay::Night));
    SetClock(0.26f);
    ASSERT_EQ(CountIn(*Container("Well"), "Water Bottle"), 2);
    std::vector<ItemListText::Entry> stored;
    ASSERT_TRUE(ItemListText::Read(Prefs().GetString(LootContainerSave::KeyFor("Well")), stored));
    int bottles = 0;
    for (const ItemListText::Entry& entry : stored) bottles += entry.Id == -1 ? 0 : entry.Amount;
    EXPECT_EQ(bottles, 2);  // written at once, not only when the well is opened next
    Restart(40);            // no quit and no opening since the refill
    EXPECT_EQ(CountIn(*Container("Well"), "Water Bottle"), 2);
    // And it is topped up, not doubled, at the next dawn.
    SetClock(0.8f);
    SetClock(0.2f);
    SetClock(0.26f);
    EXPECT_EQ(CountIn(*Container("Well"), "Water Bottle"), 2);
}

}  // namespace
}  // namespace cw::test
