// The player save in a real inventory scene with a fresh in-memory store per test: the keys
// and their formats, what a load applies (and when it applies nothing), the interval, the
// hotbar after a placement, and the saves on focus loss and quit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/items/Hotbar.h"
#include "game/persistence/ItemListText.h"
#include "game/persistence/PlayerSave.h"
#include "tests/support/EquipStandIn.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

using Items = InventoryItems;

// Each test gets its own in-memory store, installed before the scene exists. Values written before
// Start() are therefore what the save finds when it loads, and values read afterwards show what it
// wrote. Tests change containers and vitals directly, then compare the stored keys or the live
// scene.
class PlayerSaveTest : public InventoryScene {
protected:
    PlayerSaveTest() { SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath)); }
    // The engine goes first, so anything its components do with the preferences while being
    // destroyed still meets this test's store. Only then is the store replaced.
    ~PlayerSaveTest() override {
        engine.reset();
        SetPrefs(nullptr);
    }

    /// Builds the scene with the hotbar and the save; the save loads in the first frame.
    void Start() {
        BuildScene();
        // Both components are added and wired inside one Build call, so the handles to the
        // container and to the hotbar panel are set before the components wake.
        engine->Build([&] {
            SceneObject& panel = Container("Hotbar")->GameObject();
            bar = &panel.AddComponent<Hotbar>();
            bar->m_HotbarContainer = Handle<ItemContainer>(Container("Hotbar"));
            save = &player->GameObject().AddComponent<PlayerSave>();
            save->hotbar = Handle<SceneObject>(&panel);
        });
        equip.Install(*player);
        Frames(2);
    }
    // An empty slot gives an empty string instead of a name with a zero count, so one comparison
    // covers both the kind and the stack, as in "Stone x9".
    std::string Name(const char* container, size_t i) const {
        const SavableItemPtr item = HolderOf(container, i).CurrentItem();
        return item ? item->Name() + " x" + std::to_string(item->CurrentInStack()) : "";
    }
    static std::string Id(int id) {
        return std::to_string(id);
    }  // the scene's kinds are numbered by their ids

    Hotbar* bar = nullptr;
    PlayerSave* save = nullptr;
    EquipStandIn equip;
};

TEST_F(PlayerSaveTest, WritesTheNineKeysInTheirFormats) {
    Start();
    HolderOf("Inventory", 1).SetItem(NewItem(Items::kWood, 7));
    HolderOf("Hotbar", 2).SetItem(NewItem(Items::kTorch));
    HolderOf("Head", 0).SetItem(NewItem(Items::kHat));
    bar->TrySelectSlot(2);
    player->GameObject().GetTransform().SetPosition({12.5f, 3.02f, -140.25f});
    player->Health.Set(75);
    player->Stamina.Set(40.5f);
    player->Hunger.Set(60);
    player->Thirst.Set(20.25f);
    save->SavePlayer();

    const KeyValueStore& store = Prefs();
    // The prefix length is 3 characters for "-1,", then the id, then 7 for ",-1,-1,", which makes
    // 10 plus the id's length. It shows slot 0 empty, wood in slot 1 and the next two slots empty.
    EXPECT_EQ(store.GetString("ITEM"), GetItemDataText(*inventory));
    EXPECT_EQ(store.GetString("ITEM").substr(0, 10 + Id(Items::kWood).size()),
              "-1," + Id(Items::kWood) + ",-1,-1,");
    // Three groups split by '|' run parallel over the six slots: kind, count and a third value
    // that is 100 for this torch. Slot 2 is filled in all three groups, and an empty slot is -1 in
    // each. Entries end with a comma, but no '|' follows the last group.
    EXPECT_EQ(store.GetString("HOTBAR"),
              "-1,-1," + Id(Items::kTorch) + ",-1,-1,-1,|-1,-1,1,-1,-1,-1,|-1,-1,100,-1,-1,-1,");
    EXPECT_EQ(store.GetString("EQUIP"), GetEquipDataText(*inventory));
    EXPECT_EQ(store.GetInt("FPSINDEX"), 2);
    EXPECT_EQ(store.GetString("POS"), "12.5,3.02,-140.25");
    // Health is stored as a fraction of 100, so 75 becomes 0.75, while the other three vitals are
    // stored as they are.
    EXPECT_FLOAT_EQ(store.GetFloat("HEALTH"), 0.75f);
    EXPECT_FLOAT_EQ(store.GetFloat("STAMINA"), 40.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("FOOD"), 60);
    EXPECT_FLOAT_EQ(store.GetFloat("WATER"), 20.25f);
    EXPECT_EQ(store.GetInt("HEALTH"), 0) << "a float key, not an int";
}

// WriteData runs before Start() because the load happens in the first frame; data written later
// would not be picked up. The hotbar text covers two of the six slots, so a short record must load
// as well.
TEST_F(PlayerSaveTest, AStoredGameIsAppliedOnceAtTheStart) {
    PlayerSaveData data;
    data.ItemData = Id(Items::kStone) + ",-1,|9,-1,|-1,-1,";
    data.HotbarData = "-1," + Id(Items::kStoneAxe) + ",|-1,1,|-1,100,";
    data.EquipData = Id(Items::kHat) + ",-1,-1,-1,|1,-1,-1,-1,|-1,-1,-1,-1,";
    data.FPSItemIndex = 1;
    data.Position = "4,5.5,-6";
    data.Health = 0.75f;
    data.Stamina = 30;
    data.Food = 40;
    data.Water = 50;
    PlayerSave::WriteData(data);
    Start();
    EXPECT_TRUE(save->LoadedSave());
    EXPECT_EQ(Name("Inventory", 0), "Stone x9");
    EXPECT_EQ(Name("Hotbar", 1), "Stone Axe x1");
    EXPECT_EQ(Name("Head", 0), "Hat x1");
    EXPECT_EQ(bar->GetSelectedItemIndex(), 1) << "the loaded slot is not overridden by the first selection";
    // Both sides are item pointers, so the player has to hold the very item that lies in slot 1,
    // not another axe like it.
    EXPECT_EQ(player->EquippedItem.Get(), HolderOf("Hotbar", 1).CurrentItem());
    EXPECT_TRUE(Approximately(player->GetTransform().Position(), {4, 5.5f, -6}, 1e-5f));
    EXPECT_FLOAT_EQ(player->Health.Get(), 75);
    EXPECT_FLOAT_EQ(player->Stamina.Get(), 30);
    EXPECT_FLOAT_EQ(player->Hunger.Get(), 40);
    EXPECT_FLOAT_EQ(player->Thirst.Get(), 50);
}

// What a start makes of the store: fresh starts, partial positions, the older item-only save.
TEST_F(PlayerSaveTest, FreshStartsPositionsAndOlderSaves) {
    // One row gives the stored state and the result expected from it. The vitals column is the
    // expected hunger; health is worked out from the stored fraction in the last check.
    struct Case {
        const char* what;
        float health;  // < 0: "HEALTH" not stored
        const char* position;
        bool items;  // "ITEM" stored
        bool loaded;
        Vector3 at;
        float vitals;
    };
    const Vector3 origin{0, 0, 0};
    // Health decides most rows: 0 rejects the whole save, items included, while a missing key
    // still loads the items and the selected slot but leaves position and vitals at their starting
    // values. That is why "7,8,9" is ignored in two rows for different reasons.
    const Case cases[] = {
        {"an empty store", -1, "", false, false, origin, 100},
        {"saved while dead", 0, "7,8,9", true, false, origin, 100},
        {"two pieces leave the position alone", 0.5f, "1,2", true, true, origin, 50},
        {"an unreadable piece reads as 0", 0.5f, "1,abc,3", true, true, {1, 0, 3}, 50},
        {"a non-finite piece too", 0.5f, "nan,2,inf", true, true, {0, 2, 0}, 50},
        {"items without vitals (an older save)", -1, "7,8,9", true, true, origin, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs().DeleteAll();
        if (c.items) Prefs().SetString("ITEM", Id(Items::kStone) + ",|3,|-1,");
        if (c.health >= 0) {
            Prefs().SetFloat("HEALTH", c.health);
            // The other vitals are stored as 50 even in the dead row, where 100 is expected, so a
            // load that applied them despite health 0 would show up here.
            for (const char* key : {"STAMINA", "FOOD", "WATER"}) Prefs().SetFloat(key, 50);
        }
        Prefs().SetString("POS", c.position);
        Prefs().SetInt("FPSINDEX", 3);
        // The old engine is destroyed after the store was filled, so the rows rely on a plain
        // reset not saving. The scene, physics and event pointers belonged to that engine and must
        // be fetched again before Start() uses them.
        engine.reset();  // a new run on the same store
        engine = std::make_unique<Engine>();
        scene = &engine->CreateScene("test");
        physics = &engine->AddSystem<PhysicsWorld>();
        events = &engine->AddSystem<EventSystem>();
        Start();
        EXPECT_EQ(save->LoadedSave(), c.loaded);
        EXPECT_EQ(Name("Inventory", 0), c.loaded ? "Stone x3" : "");
        EXPECT_EQ(bar->GetSelectedItemIndex(), c.loaded ? 3 : 0);
        EXPECT_TRUE(Approximately(player->GetTransform().Position(), c.at, 1e-5f));
        EXPECT_FLOAT_EQ(player->Hunger.Get(), c.vitals);
        EXPECT_FLOAT_EQ(player->Health.Get(), c.health > 0 ? c.health * 100 : 100)
            << "health 0 is not restored";
    }
}

TEST_F(PlayerSaveTest, SavesEveryIntervalTheHotbarAfterAPlacementAndOnFocusLossAndQuit) {
    Start();
    // The store says when it was written: a deleted key comes back with the next save.
    std::vector<double> saves;
    Prefs().DeleteKey("HEALTH");
    // Running to 16 seconds leaves room for saves at about 5, 10 and 15 seconds, and stops well
    // before a fourth at 20.
    while (engine->GetClock().time < 16) {
        Frames(1, 0.1f);
        if (!Prefs().HasKey("HEALTH")) continue;
        saves.push_back(engine->GetClock().time);  // the game time of the frame that saved
        Prefs().DeleteKey("HEALTH");
    }
    ASSERT_EQ(saves.size(), 3u);
    for (size_t i = 0; i < saves.size(); ++i) {
        // The allowed delay grows by one 0.1 s frame per save, because an overrun may carry into
        // the next interval: the third save is due at 15 and may come just before 15.3. The small
        // lower tolerance absorbs rounding in the summed frame times.
        const double due = 5.0 * static_cast<double>(i + 1);
        EXPECT_GE(saves[i], due - 1e-4) << "save " << i;
        EXPECT_LT(saves[i], due + 0.1 * static_cast<double>(i + 1)) << "the first frame after the boundary";
    }

    HolderOf("Hotbar", 4).SetItem(NewItem(Items::kWood, 2));
    HolderOf("Inventory", 4).SetItem(NewItem(Items::kWood, 2));
    // This text predates the wood just put into the inventory, so it can change only if the
    // placement writes the key.
    const std::string items = Prefs().GetString("ITEM");
    player->PlaceObject.Try();
    EXPECT_EQ(Prefs().GetString("HOTBAR"), GetHotbarDataText(*inventory))
        << "a placement writes the hotbar at once";
    EXPECT_NE(Prefs().GetString("ITEM"), items);
    EXPECT_EQ(Prefs().GetString("ITEM"), GetItemDataText(*inventory))
        << "and the inventory, whose materials the placement used";

    // Clearing the store first means that a key found afterwards must come from the focus change;
    // the same is done before the quit below.
    Prefs().DeleteAll();
    engine->RunApplicationFocus(true);
    EXPECT_FALSE(Prefs().HasKey("ITEM")) << "regaining the focus writes nothing";
    engine->RunApplicationFocus(false);
    EXPECT_EQ(Prefs().GetString("ITEM"), GetItemDataText(*inventory));
    Prefs().DeleteAll();
    engine->RunQuit();
    EXPECT_EQ(Prefs().GetString("HOTBAR"), GetHotbarDataText(*inventory));
}

}  // namespace
}  // namespace cw::test
