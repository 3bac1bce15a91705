// The scene save: the placement and item records as stored texts, the level rebuilt from
// them after a restart with every piece and station content in place, and the broken or
// shifted records that must not cost the rest.

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/game/persistence/SceneSaveScene.h"

namespace cw::test {
namespace {

using K = StationItems;

// The tests build the level, change its pieces and compare the stored texts, or restart over the
// same store and compare what is rebuilt. Ids follow the order of the pieces under the buildings
// parent, so expected keys and texts can be written out literally.
class SceneSaveTest : public SceneSaveScene {};

TEST_F(SceneSaveTest, TheRecordsOfASmallBaseAreTheTextsOfTheFormat) {
    BuildLevel();
    Place("Foundation", {1.5f, 0, -3});
    Anvil& anvil = *Place("Anvil", {2, 0, -3}, Quaternion::Euler(0, 90, 0)).GetComponent<Anvil>();
    EXPECT_EQ(Get(SceneSave::kIdKey), "0,1,");
    EXPECT_EQ(Get(SceneSave::kTypeKey), "Foundation,Anvil,");
    EXPECT_EQ(Get(SceneSave::kPositionKey), "1.5,0,-3|2,0,-3|");
    // A turn of 90 degrees about y is the quaternion (0, sin 45°, 0, cos 45°), hence 0.7071068 in
    // the second and fourth fields. Commas split the fields and '|' ends a piece's record.
    EXPECT_EQ(Get(SceneSave::kRotationKey), "0,0,0,1|0,0.7071068,0,0.7071068|");
    EXPECT_EQ(anvil.id, 1);
    // A new station's records are written under its id at once (empty slots).
    EXPECT_EQ(Get(SceneSave::kItemTypeKey, 1), "Anvil");
    EXPECT_EQ(Get(SceneSave::kInputKey, 1), "-1,-1");
    EXPECT_EQ(Get(SceneSave::kLootKey, 1), "-1,-1,-1");

    SmeltingStation& furnace = *Place("Furnace").GetComponent<SmeltingStation>();
    Put(*furnace.FuelSlot(), K::kWood, 5);
    Put(*furnace.LootSlots()[1], K::kIngot, 2);
    SavableItemPtr axe = Put(*furnace.LootSlots()[2], K::kAxe);
    axe->GetPropertyValue("Durability")->SetValue(ItemProperty::Type::Float, ItemProperty::Float(87.5f, 100));
    furnace.SaveItems();
    Put(*anvil.InputHolder(), K::kAxe)
        ->GetPropertyValue("Durability")
        ->SetValue(ItemProperty::Type::Float, ItemProperty::Float(33.33333f, 100));
    Put(*anvil.ResultHolder(), K::kStone, 3);
    anvil.SaveItems();

    // Loot fields are kind, count and durability, with -1 for none: "6,1,87.5" is one axe at 87.5.
    // Fuel holds kind and count, the anvil's input kind and durability. The furnace ends each of
    // its six loot slots with '|', while the anvil's single result has no '|'. An anvil has no
    // fuel, so that text is empty.
    const struct {
        int id;
        const char *type, *fuel, *input, *loot;
    } records[] = {
        {1, "Anvil", "", "6,33.33333", "5,3,-1"},
        {2, "Furnace", "0,5", "-1,-1", "-1,-1,-1|2,2,-1|6,1,87.5|-1,-1,-1|-1,-1,-1|-1,-1,-1|"},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(Get(SceneSave::kItemTypeKey, r.id), r.type);
        EXPECT_EQ(Get(SceneSave::kFuelKey, r.id), r.fuel);
        EXPECT_EQ(Get(SceneSave::kInputKey, r.id), r.input);
        EXPECT_EQ(Get(SceneSave::kLootKey, r.id), r.loot);
    }
}

TEST_F(SceneSaveTest, ARestartRebuildsEveryPieceWithItsPlaceAndItsStationsContents) {
    BuildLevel();
    Place("Foundation", {1.5f, 0, -3});
    Anvil& anvil = *Place("Anvil", {2, 0.25f, -3}, Quaternion::Euler(0, 90, 0)).GetComponent<Anvil>();
    SmeltingStation& furnace =
        *Place("Furnace", {-4, 1, 7}, Quaternion::Euler(10, 20, 30)).GetComponent<SmeltingStation>();
    LootObject& box = *Place("Storage Box", {0, 0, 9}).GetComponent<LootObject>();
    Put(*furnace.FuelSlot(), K::kWood, 5);
    Put(*furnace.InputSlot(), K::kOre, 3);
    Steps(5);  // part-burned: restored items start with full times
    Put(*furnace.LootSlots()[0], K::kIngot, 1);
    Put(*anvil.InputHolder(), K::kAxe)
        ->GetPropertyValue("Durability")
        ->SetValue(ItemProperty::Type::Float, ItemProperty::Float(37.5f, 100));
    Put(*box.ItemHolders()[3], K::kStone, 7);
    // Places are copied as values because the restart destroys these pieces; the references taken
    // above must not be used after it.
    std::vector<std::pair<Vector3, Quaternion>> placed;
    for (size_t i = 0; i < PieceCount(); ++i)
        placed.emplace_back(Piece(i).GetTransform().Position(), Piece(i).GetTransform().Rotation());

    Restart();  // quitting writes every station's contents

    ASSERT_EQ(PieceCount(), 4u);
    const char* kinds[] = {"Foundation", "Anvil", "Furnace", "Storage Box"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_EQ(At<TestPiece>(i).kind, kinds[i]);
        const Vector3 p = Piece(i).GetTransform().Position();
        const Quaternion q = Piece(i).GetTransform().Rotation();
        EXPECT_NEAR((p - placed[i].first).Magnitude(), 0, 1e-5f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(Quaternion::Dot(q, placed[i].second)), 1, 1e-6f);
    }
    SmeltingStation& f = At<SmeltingStation>(2);
    EXPECT_EQ(f.id, 2);
    // Burning had used up no whole unit before the quit, so both stacks come back complete.
    EXPECT_EQ(Count(f.FuelSlot()), 5);
    EXPECT_EQ(Count(f.InputSlot()), 3);
    EXPECT_TRUE(f.IsBurning.Get());  // burnable contents burn again at once
    EXPECT_EQ(Count(f.LootSlots()[0]), 1);
    Anvil& a = At<Anvil>(1);
    ASSERT_TRUE(a.InputHolder()->HasItem());
    EXPECT_EQ(Count(a.InputHolder()), 1);
    EXPECT_FLOAT_EQ(a.InputHolder()->CurrentItem()->GetPropertyValue("Durability")->Float().Current(), 37.5f);
    LootObject& b = At<LootObject>(3);
    // The stone was put in slot 3 with empty slots before it, so this also checks that empty slots
    // hold their place in the record.
    EXPECT_EQ(KindOf(b.ItemHolders()[3]), K::kStone);
    EXPECT_EQ(Count(b.ItemHolders()[3]), 7);
}

// Missing keys are a normal first start, not a broken save, so even an info message would fail
// here.
TEST_F(SceneSaveTest, NoStoredKeysRecreateNothingAndLogNothing) {
    BuildLevel();
    EXPECT_EQ(PieceCount(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SceneSaveTest, BrokenEntriesAreSkippedWithoutShiftingTheContentsOfTheOthers) {
    // Piece 1 has a kind no template has; piece 2's records belong to a furnace; piece 3's
    // records name an anvil, but the piece now there is a campfire; piece 4 never saved items.
    KeyValueStore& store = Prefs();
    store.SetString("OBJID", "0,1,2,3,4,");
    store.SetString("OBJTYPE", "Foundation,Tower,Furnace,Campfire,Anvil,");
    // The "bad" position belongs to the piece that is skipped anyway. The "1,1" of piece 3 lacks a
    // field, and the unreadable rotation field of piece 2 must not keep the furnace from being
    // placed.
    store.SetString("OBJPOS", "1,2,3|bad|4,5,6|1,1|0,0,1|");
    store.SetString("OBJROT", "0,0,0,1|0,0,0,1|x,0,0,1|0,0,0,1|0,0,0,1|");
    store.SetString("OBJITMTYPE2", "Furnace");
    store.SetString("OBJFUEL2", "0,4");
    store.SetString("OBJINPUT2", "-1,-1");
    // One loot record is given for a furnace with six loot slots; the first slot must still be
    // filled from it.
    store.SetString("OBJLOOT2", "2,1,-1|");
    store.SetString("OBJITMTYPE3", "Anvil");
    store.SetString("OBJINPUT3", "6,50");
    store.SetString("OBJLOOT3", "-1,-1,-1");
    BuildLevel();

    // Only the Tower is dropped, so the children are Foundation, Furnace, Campfire and Anvil at
    // indices 0 to 3, while their stored ids are 0, 2, 3 and 4.
    ASSERT_EQ(PieceCount(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, SceneSave::kBuildingTypeNotFound));
    // The parentheses are empty because piece 4 has no stored item type to name.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Unknown object type. ()"));
    SmeltingStation& furnace = At<SmeltingStation>(1);
    // The furnace is now child 1 but keeps id 2. Taking the child index as its id would make it
    // look for its contents under the Tower's number.
    EXPECT_EQ(furnace.id, 2);
    EXPECT_EQ(Count(furnace.FuelSlot()), 4);
    EXPECT_EQ(Count(furnace.LootSlots()[0]), 1);
    EXPECT_NEAR(Piece(1).GetTransform().Position().z, 6, 1e-6f);
    EXPECT_FALSE(At<SmeltingStation>(2).FuelSlot()->HasItem());   // an anvil's records: skipped
    EXPECT_NEAR(Piece(2).GetTransform().Position().x, 0, 1e-6f);  // two fields: zero
    EXPECT_FALSE(At<Anvil>(3).InputHolder()->HasItem());

    // The furnace saves under its own id, whatever index it now has.
    furnace.FuelSlot()->SetItem(nullptr);
    // The emptied fuel slot must appear under id 2, and nothing may be written under 1, the
    // furnace's child index.
    furnace.SaveItems();
    EXPECT_EQ(Get(SceneSave::kFuelKey, 2), "-1,-1");
    EXPECT_EQ(Get(SceneSave::kItemTypeKey, 1), "");
}

TEST_F(SceneSaveTest, DestroyingAPieceRenumbersTheStationsAndTheirContentsFollow) {
    BuildLevel();
    SceneObject& first = Place("Furnace");
    Place("Anvil");
    SmeltingStation& last = *Place("Furnace", {0, 0, 5}).GetComponent<SmeltingStation>();
    Put(*first.GetComponent<SmeltingStation>()->FuelSlot(), K::kWood, 5);
    first.GetComponent<SmeltingStation>()->SaveItems();
    Put(*last.InputSlot(), K::kOre, 3);
    last.SaveItems();

    // Removing piece 0 makes its OnDestroy save the placement again, which moves the anvil from id
    // 1 to 0 and the last furnace from 2 to 1.
    engine->Destroy(&first);
    Frames(1);
    EXPECT_EQ(Get(SceneSave::kIdKey), "0,1,");
    EXPECT_EQ(Get(SceneSave::kTypeKey), "Anvil,Furnace,");
    EXPECT_EQ(last.id, 1);
    // The ore record "1,3", kind 1 and count 3, was stored under id 2 before; it has to move along
    // with the furnace's new id.
    EXPECT_EQ(Get(SceneSave::kInputKey, 1), "1,3");
    // Id 0 held the destroyed furnace's records with its wood. Had they stayed, the anvil would
    // find another kind's records under its id after the restart.
    EXPECT_EQ(Get(SceneSave::kItemTypeKey, 0), "Anvil");

    Restart();
    ASSERT_EQ(PieceCount(), 2u);
    SmeltingStation& furnace = At<SmeltingStation>(1);
    EXPECT_EQ(Count(furnace.InputSlot()), 3);
    EXPECT_FALSE(furnace.FuelSlot()->HasItem());  // not the destroyed furnace's wood
    EXPECT_FALSE(At<Anvil>(0).InputHolder()->HasItem());
}

// Each piece asks for a placement save as it is destroyed. If those requests were honoured while
// the whole level goes down, the stored list would shrink piece by piece, and the next start would
// find little or nothing to rebuild.
TEST_F(SceneSaveTest, TearingTheLevelDownKeepsThePlacementRecords) {
    BuildLevel();
    for (const char* kind : {"Foundation", "Wall", "Furnace", "Wall"}) Place(kind);
    const std::string types = Get(SceneSave::kTypeKey);
    ASSERT_EQ(types, "Foundation,Wall,Furnace,Wall,");

    engine->RegisterScene("elsewhere", [](Scene&) {});
    engine->LoadSceneNow("elsewhere");  // a scene change destroys every piece
    EXPECT_EQ(Get(SceneSave::kTypeKey), types);

    Restart();  // quitting destroys them too
    EXPECT_EQ(PieceCount(), 4u);
    EXPECT_EQ(Get(SceneSave::kTypeKey), types);
}

TEST_F(SceneSaveTest, ItemSavesOfNoStationAreRefusedOrWrittenEmpty) {
    BuildLevel();
    Place("Foundation");
    // A negative id is refused outright: the error is logged and no key such as "OBJITMTYPE-1"
    // appears.
    save->SaveObjectItems(-1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, SceneSave::kSaveItemsError));
    EXPECT_FALSE(Prefs().HasKey("OBJITMTYPE-1"));
    save->SaveObjectItems(7);
    EXPECT_TRUE(log.Contains(LogLevel::Info, SceneSave::kBuildingNotFound));
    // GetString gives an empty text for a missing key as well, so HasKey is needed to show that
    // the unknown id 7 was written empty and not skipped.
    EXPECT_TRUE(Prefs().HasKey("OBJLOOT7"));
    EXPECT_EQ(Get(SceneSave::kLootKey, 7), "");
    // A foundation exists but holds no items, so its kind is recorded and the unknown type is
    // logged.
    save->SaveObjectItems(0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, SceneSave::kUnknownObjectType));
    EXPECT_EQ(Get(SceneSave::kItemTypeKey, 0), "Foundation");
}

TEST_F(SceneSaveTest, ClosingTheInventoryKeepsWhatTheStorageBoxesHold) {
    BuildLevel();
    Place("Foundation");
    LootObject& box = *Place("Storage Box").GetComponent<LootObject>();
    Put(*box.ItemHolders()[0], K::kWood, 9);
    // The inventory refuses state changes within its guard time of 0.5 s, so 0.6 s must pass
    // before opening and again before closing.
    Wait(0.6f);
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Loot));
    Wait(0.6f);
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Closed));
    // SaveItems is not called here; the record has to come from closing the inventory. The box
    // writes all eight slots, with "0,9,-1" for nine wood without durability.
    EXPECT_EQ(Get(SceneSave::kItemTypeKey, 1), "Storage Box");
    EXPECT_EQ(Get(SceneSave::kLootKey, 1),
              "0,9,-1|-1,-1,-1|-1,-1,-1|-1,-1,-1|-1,-1,-1|-1,-1,-1|-1,-1,-1|-1,-1,-1|");
}

}  // namespace
}  // namespace cw::test
