// The save texts of the inventory, hotbar and equipment: exact written texts, forgiving
// reading, and worn items staying worn across a write and a read.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/persistence/ItemListText.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

using Items = InventoryItems;

// Mostly used for the text of an empty 24-slot inventory, where each part is "-1," repeated 24
// times. A count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// The item must have the Durability property, since the result of the lookup is used unchecked.
// The maximum is always set to 100 along with the current value.
void SetDurability(const SavableItemPtr& item, float value) {
    item->GetPropertyValue("Durability")
        ->SetValue(ItemProperty::Type::Float, ItemProperty::Float(value, 100));
}
// Has the same precondition as SetDurability, so callers first make sure that the holder has an
// item.
float DurabilityOf(const SavableItemPtr& item) {
    return item->GetPropertyValue("Durability")->Float().Current();
}

// Keeps the address of each announced holder in order, repeats included, so tests can check who
// was announced and who came last. It does not keep the holders alive.
struct HolderCounter {
    std::vector<const ItemHolder*> holders;
    void On(const ItemHolder& h) { holders.push_back(&h); }
};

// The constructor builds no scene: each test calls BuildScene itself, after choosing the hotbar
// size and with the equipment places it needs.
class ItemListTextTest : public InventoryScene {
protected:
    /// Holders holding `items` in order (null: an empty holder).
    static std::vector<ItemHolderPtr> HoldersOf(std::initializer_list<SavableItemPtr> items) {
        std::vector<ItemHolderPtr> holders;
        for (const auto& item : items) {
            // A holder is made even for a null item, so positions in the result match positions in
            // the list.
            holders.push_back(std::make_shared<ItemHolder>());
            if (item) holders.back()->SetItem(item);
        }
        return holders;
    }
    /// What slot `i` of the named container holds, as "count name" or "empty".
    std::string SlotText(const char* container, size_t i) const {
        // Taking the item by value keeps it alive while the text is put together.
        const SavableItemPtr item = HolderOf(container, i).CurrentItem();
        return item ? std::to_string(item->CurrentInStack()) + " " + item->Name() : "empty";
    }
};

TEST_F(ItemListTextTest, WritesTheExactTexts) {
    BuildScene();
    SavableItemPtr torch = NewItem(Items::kTorch);
    SetDurability(torch, 87.5f);
    SavableItemPtr third = NewItem(Items::kStoneAxe);
    // A third of 100 has no finite decimal form, so it shows where the writer stops: 33.33333.
    SetDurability(third, 100.0f / 3.0f);

    struct Case {
        const char* what;
        std::vector<ItemHolderPtr> holders;
        std::string text;
    };
    // A text has three parts split by bars: ids, amounts and durabilities, with one entry per
    // holder and a comma after each entry. In the first case stone has id 3 and amount 5 but no
    // durability, the empty holder writes -1 in all three parts, and the torch has id 7, amount 1
    // and durability 87.5.
    const Case cases[] = {
        {"the example", HoldersOf({NewItem(Items::kStone, 5), nullptr, torch}),
         "3,-1,7,|5,-1,1,|-1,-1,87.5,"},
        {"three empty holders", HoldersOf({nullptr, nullptr, nullptr}), "-1,-1,-1,|-1,-1,-1,|-1,-1,-1,"},
        {"no holders", {}, "||"},
        {"an axe at full durability", HoldersOf({NewItem(Items::kStoneAxe)}), "2,|1,|100,"},
        {"seven significant digits", HoldersOf({third}), "2,|1,|33.33333,"},
        {"no durability property", HoldersOf({NewItem(Items::kWood, 32)}), "0,|32,|-1,"},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemListText::Write(c.holders), c.text) << c.what;
}

TEST_F(ItemListTextTest, WritesTheControllersListsInHolderOrder) {
    BuildScene({"Head", "Torso", "Legs", "Feet"});
    const std::string empty24 = Repeat("-1,", 24);
    EXPECT_EQ(GetItemDataText(*inventory), empty24 + "|" + empty24 + "|" + empty24);

    // Equipment holders follow the order of the names given to BuildScene, so index 3 is "Feet"
    // and the boots' id 5 lands in the fourth place of its part.
    inventory->GetEquipmentHolders()[3]->SetItem(NewItem(Items::kBoots));
    EXPECT_EQ(GetEquipDataText(*inventory), "-1,-1,-1,5,|-1,-1,-1,1,|-1,-1,-1,100,");
    HolderOf("Hotbar", 1).SetItem(NewItem(Items::kArrow, 12));
    EXPECT_EQ(GetHotbarDataText(*inventory), "-1,1,-1,-1,-1,-1,|-1,12,-1,-1,-1,-1,|-1,-1,-1,-1,-1,-1,");
}

TEST_F(ItemListTextTest, ReadsTheExampleIntoAThreeSlotHotbar) {
    // Must be set before BuildScene, which creates the hotbar's slots.
    hotbarSize = 3;
    BuildScene();
    HolderOf("Hotbar", 1).SetItem(NewItem(Items::kWood, 4));  // cleared by the read
    SetItemsFromText(*inventory, "3,-1,7,|5,-1,1,|-1,-1,87.5,", "Hotbar");
    EXPECT_EQ(SlotText("Hotbar", 0), "5 Stone");
    EXPECT_EQ(SlotText("Hotbar", 1), "empty");
    EXPECT_EQ(SlotText("Hotbar", 2), "1 Torch");
    EXPECT_FLOAT_EQ(DurabilityOf(HolderOf("Hotbar", 2).CurrentItem()), 87.5f);
}

TEST_F(ItemListTextTest, MalformedTextsLeaveTheContainerAlone) {
    hotbarSize = 3;
    BuildScene();
    SavableItemPtr wood = NewItem(Items::kWood, 4);
    HolderOf("Hotbar", 1).SetItem(wood);
    // None of these has the three parts a list needs. "0,|1," would put one wood into slot 0 if
    // two parts were enough. The wood in slot 1 must remain the same object, so the text has to be
    // checked before the container is cleared.
    for (const char* text : {"", "0,|1,", "no bars at all", "|"}) {
        SetItemsFromText(*inventory, text, "Hotbar");
        EXPECT_EQ(HolderOf("Hotbar", 1).CurrentItem(), wood) << '"' << text << '"';
    }
}

TEST_F(ItemListTextTest, ReadingRules) {
    hotbarSize = 3;
    BuildScene();
    struct Case {
        const char* what;
        const char* text;
        const char* slots[3];
    };
    // Ids here are 0 Wood, 1 Arrow, 2 Stone Axe and 3 Stone. An unparsable id therefore turns into
    // wood, while an unparsable amount leaves the slot empty. An entry counts only once its comma
    // is read: in "0,3|1,1|-1,-1" the ids are just 0 and the amounts just 1, which gives one wood.
    // A missing amount acts like none, so "0,3,|7,|" fills the first slot only.
    const Case cases[] = {
        {"amount capped at the stack size", "0,|99,|-1,", {"32 Wood", "empty", "empty"}},
        {"unparsable id reads as 0", "x,3,|2,5,|-1,-1,", {"2 Wood", "5 Stone", "empty"}},
        {"blanks and a sign are accepted", " 3 ,+1,|2 , 4,|-1,-1,", {"2 Stone", "4 Arrow", "empty"}},
        {"unknown id leaves the slot empty", "42,3,|1,1,|-1,-1,", {"empty", "1 Stone", "empty"}},
        {"no final comma loses the last entry", "0,3|1,1|-1,-1", {"1 Wood", "empty", "empty"}},
        {"entries beyond the slots are dropped",
         "0,0,0,0,0,|1,2,3,4,5,|-1,-1,-1,-1,-1,",
         {"1 Wood", "2 Wood", "3 Wood"}},
        {"a shorter amount list reads as no amount", "0,3,|7,|-1,-1,", {"7 Wood", "empty", "empty"}},
        {"an unparsable amount adds nothing", "0,3,|x,2,|-1,-1,", {"empty", "2 Stone", "empty"}},
        {"extra parts are ignored", "3,|2,|-1,|junk", {"2 Stone", "empty", "empty"}},
    };
    // The cases share one hotbar with no reset between them, so each also relies on the read
    // clearing what the case before left behind.
    for (const Case& c : cases) {
        SetItemsFromText(*inventory, c.text, "Hotbar");
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(SlotText("Hotbar", i), c.slots[i]) << c.what << ", slot " << i;
    }
}

TEST_F(ItemListTextTest, WornDurabilitySurvivesAWriteAndARead) {
    BuildScene();
    SavableItemPtr axe = NewItem(Items::kStoneAxe);
    SetDurability(axe, 87.5f);
    HolderOf("Inventory", 4).SetItem(axe);
    const std::string text = GetItemDataText(*inventory);

    // Emptied first, so that the axe found afterwards can only come from the text.
    inventory->RemoveItemsFromCollection("Inventory");
    SetItemsFromText(*inventory, text, "Inventory");
    const SavableItemPtr loaded = HolderOf("Inventory", 4).CurrentItem();
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded, axe);  // rebuilt from its definition
    EXPECT_FLOAT_EQ(DurabilityOf(loaded), 87.5f);
    // Writing again must give the same text, otherwise values would drift with every save and
    // load.
    EXPECT_EQ(GetItemDataText(*inventory), text);
}

TEST_F(ItemListTextTest, FillReplacesEveryHolderWithItsEntry) {
    BuildScene();
    // Six holders, all full before: what they held goes whatever the entry says.
    const std::vector<ItemHolderPtr> holders =
        HoldersOf({NewItem(Items::kWood, 5), NewItem(Items::kWood, 5), NewItem(Items::kStone, 2),
                   NewItem(Items::kStone, 2), NewItem(Items::kArrow, 3), NewItem(Items::kArrow, 3)});
    std::vector<ItemListText::Entry> entries;
    // stone 4 | empty | unknown id | amount 0 | a worn axe | pebbles beyond the stack;
    // the seventh entry has no holder, the sixth holder's entry is given.
    ASSERT_TRUE(ItemListText::Read("3,-1,999,0,2,8,1,|4,-1,3,0,1,25,9,|-1,-1,-1,-1,12.5,-1,-1,", entries));
    // Fill works on plain holders and needs only the database to turn ids into items, so no
    // container of the scene is involved.
    ItemListText::Fill(entries, *database, holders);
    auto text = [&](size_t i) {
        const SavableItemPtr& item = holders[i]->CurrentItem();
        return item ? std::to_string(item->CurrentInStack()) + " " + item->Name() : std::string("empty");
    };
    EXPECT_EQ(text(0), "4 Stone");
    EXPECT_EQ(text(1), "empty");
    EXPECT_EQ(text(2), "empty");
    EXPECT_EQ(text(3), "empty");
    // Asserted, because the durability check on the next line needs an item that is there.
    ASSERT_EQ(text(4), "1 Stone Axe");
    EXPECT_FLOAT_EQ(DurabilityOf(holders[4]->CurrentItem()), 12.5f);
    EXPECT_EQ(text(5), "10 Pebble");  // capped at the stack size

    // Fewer entries than holders: the rest are emptied.
    ASSERT_TRUE(ItemListText::Read("0,|2,|-1,", entries));
    // Read has replaced the seven earlier entries with one. Had it appended, holder 0 would get
    // the 4 stone again in place of the 2 wood.
    ItemListText::Fill(entries, *database, holders);
    EXPECT_EQ(text(0), "2 Wood");
    for (size_t i = 1; i < holders.size(); ++i) EXPECT_EQ(text(i), "empty") << i;
}

TEST_F(ItemListTextTest, DurabilityEntriesThatAreNoNumberKeepTheDefault) {
    BuildScene();
    // -1 marks "no durability", and the others must be refused as a whole: "87.5.1" may not pass
    // as 87.5, and NaN or Infinity may not reach the item even though common number parsers accept
    // them. The axe then keeps its full 100.
    for (const char* entry : {"-1", "abc", "", "NaN", "Infinity", "87.5.1"}) {
        SetItemsFromText(*inventory, std::string("2,|1,|") + entry + ",", "Inventory");
        ASSERT_TRUE(HolderOf("Inventory", 0).HasItem()) << entry;
        EXPECT_FLOAT_EQ(DurabilityOf(HolderOf("Inventory", 0).CurrentItem()), 100) << '"' << entry << '"';
    }
    // An item without the property ignores a saved number.
    SetItemsFromText(*inventory, "0,|3,|55,", "Inventory");
    EXPECT_FALSE(HolderOf("Inventory", 0).CurrentItem()->HasProperty("Durability"));
}

TEST_F(ItemListTextTest, EquipmentReadAddsWithoutClearingAndAnnouncesEachLoadedHolder) {
    BuildScene({"Head", "Torso", "Legs", "Feet"});
    const auto& holders = inventory->GetEquipmentHolders();
    SavableItemPtr torso = NewItem(Items::kHat);
    holders[1]->SetItem(torso);
    HolderCounter changed;
    inventory->EquipmentChanged.AddListener(
        Message<ItemHolder>::Listener::Bind<&HolderCounter::On>(&changed));

    // A list of empty entries is valid, yet the worn hat stays: unlike the hotbar read, this one
    // does not clear first. With nothing loaded, nothing is announced.
    SetEquipFromText(*inventory, "-1,-1,-1,-1,|-1,-1,-1,-1,|-1,-1,-1,-1,");
    EXPECT_TRUE(changed.holders.empty());
    EXPECT_EQ(holders[1]->CurrentItem(), torso);

    // More entries than holders: the extra one has nowhere to go.
    SetEquipFromText(*inventory, "4,-1,-1,5,0,|1,-1,-1,1,1,|60.5,-1,-1,12,-1,");
    // The text has -1 for this place, so its holder is skipped. Hat (id 4) goes to the first
    // holder with 60.5 and boots (id 5) to the last with 12.
    EXPECT_EQ(holders[1]->CurrentItem(), torso);
    ASSERT_TRUE(holders[0]->HasItem());
    ASSERT_TRUE(holders[3]->HasItem());
    EXPECT_EQ(holders[0]->CurrentItem()->Name(), "Hat");
    EXPECT_FLOAT_EQ(DurabilityOf(holders[0]->CurrentItem()), 60.5f);
    EXPECT_FLOAT_EQ(DurabilityOf(holders[3]->CurrentItem()), 12);
    EXPECT_FALSE(holders[2]->HasItem());
    // Only which holders were announced is checked, not how often, so a holder may be announced
    // more than once for one load.
    for (const ItemHolder* h : changed.holders) EXPECT_TRUE(h == holders[0].get() || h == holders[3].get());
    EXPECT_FALSE(changed.holders.empty());
    // The last announcement belongs to the last loaded holder, so loading runs in holder order.
    EXPECT_EQ(changed.holders.back(), holders[3].get());
}

TEST_F(ItemListTextTest, EquipmentReadSkipsUnknownIdsAndMalformedTextsSilently) {
    BuildScene({"Head", "Feet"});
    const auto& holders = inventory->GetEquipmentHolders();
    HolderCounter changed;
    inventory->EquipmentChanged.AddListener(
        Message<ItemHolder>::Listener::Bind<&HolderCounter::On>(&changed));
    // The first text is well formed but its ids are unknown; the others lack parts. "4,5,|1,1,"
    // would dress both holders if two parts were accepted. The holders are shared by all passes,
    // so an item loaded by mistake would also show up in the later ones.
    for (const char* text : {"42,-7,|1,1,|-1,-1,", "4,5,|1,1,", "", "4,5,"}) {
        SetEquipFromText(*inventory, text);
        EXPECT_FALSE(holders[0]->HasItem()) << '"' << text << '"';
        EXPECT_FALSE(holders[1]->HasItem()) << '"' << text << '"';
        EXPECT_TRUE(changed.holders.empty()) << '"' << text << '"';
    }
}

TEST_F(ItemListTextTest, ReadingIntoAnOccupiedEquipmentHolderKeepsItsItem) {
    BuildScene({"Head"});
    SavableItemPtr hat = NewItem(Items::kHat);
    SetDurability(hat, 30);
    inventory->GetEquipmentHolders()[0]->SetItem(hat);
    SetEquipFromText(*inventory, "4,|1,|90,");
    // The occupied holder keeps the same object, and the saved 90 is not written onto it either:
    // its wear stays at 30.
    EXPECT_EQ(inventory->GetEquipmentHolders()[0]->CurrentItem(), hat);
    EXPECT_FLOAT_EQ(DurabilityOf(hat), 30);
}

TEST_F(ItemListTextTest, SavedEquipmentItsPlaceRefusesGoesToTheInventoryOrIsDropped) {
    BuildScene({"Head", "Feet"});
    // From here on both places take clothing only, which is what makes the reads below refuse
    // stone, axe and wood.
    for (const char* place : {"Head", "Feet"})
        for (const Handle<Slot>& slot : inventory->FindCollection(place)->Slots())
            slot->m_RequiredCategories = {"Clothing"};
    const auto& holders = inventory->GetEquipmentHolders();
    HolderCounter changed;
    inventory->EquipmentChanged.AddListener(
        Message<ItemHolder>::Listener::Bind<&HolderCounter::On>(&changed));
    ScopedLogCapture log;

    // A stone on the head and a worn axe on the feet: neither is clothing.
    SetEquipFromText(*inventory, "3,2,|7,1,|-1,40,");
    EXPECT_FALSE(holders[0]->HasItem());
    EXPECT_FALSE(holders[1]->HasItem());
    EXPECT_TRUE(changed.holders.empty());
    // Refused entries are handled in holder order and take the first free slots: the head's stone
    // gets slot 0, the feet's axe slot 1.
    EXPECT_EQ(SlotText("Inventory", 0), "7 Stone");
    EXPECT_EQ(SlotText("Inventory", 1), "1 Stone Axe");
    EXPECT_FLOAT_EQ(DurabilityOf(HolderOf("Inventory", 1).CurrentItem()), 40) << "the saved wear goes along";
    // Asserted before the entries are indexed below.
    ASSERT_EQ(log.Entries().size(), 2u) << "one line per refused entry";
    EXPECT_NE(log.Entries()[0].message.find("'Stone' in 'Head'"), std::string::npos)
        << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[0].message.find("inventory"), std::string::npos) << log.Entries()[0].message;

    // What a holder takes still loads, next to a refused entry.
    log.Clear();
    // Emptied again so that the refused wood shows up in slot 0.
    inventory->RemoveItemsFromCollection("Inventory");
    SetEquipFromText(*inventory, "4,0,|1,5,|-1,-1,");
    ASSERT_TRUE(holders[0]->HasItem());
    EXPECT_EQ(holders[0]->CurrentItem()->Name(), "Hat");
    EXPECT_EQ(SlotText("Inventory", 0), "5 Wood");
    EXPECT_EQ(log.Entries().size(), 1u);

    // With the inventory full the refused item is thrown into the world, not lost.
    log.Clear();
    int32_t added = 0;
    // An axe takes a whole slot, so 24 of them fill the inventory and leave no stack that the
    // stone could join. The assertion on slot 23 confirms that it is full.
    inventory->AddItemToCollection("Stone Axe", 24, "Inventory", added);
    ASSERT_EQ(SlotText("Inventory", 23), "1 Stone Axe");
    SetEquipFromText(*inventory, "-1,3,|-1,2,|-1,-1,");
    EXPECT_FALSE(holders[1]->HasItem());
    // The thrown item is found by its body. Exactly one is expected, so the two earlier refusals
    // that went to the inventory must not have thrown anything as well.
    const auto bodies = engine->FindObjectsOfType<Rigidbody>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->GameObject().Name(), "Stone Pickup");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("dropped"), std::string::npos) << log.Entries()[0].message;
}

TEST_F(ItemListTextTest, ATextThatIsNoItemListSaysSoOnceAndLoadsNothing) {
    BuildScene({"Head"});
    ScopedLogCapture log;
    SetItemsFromText(*inventory, "garbage", "Inventory");
    SetEquipFromText(*inventory, "\x01\x02 not|a list");
    SetItemsFromText(*inventory, "", "Hotbar");  // nothing saved: nothing to say
    // Three reads but two lines: an empty text counts as nothing saved and is passed over
    // silently.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].message, ItemListText::UnreadableText("Inventory"));
    // Both refused reads leave their target as it was, here an inventory of 24 empty slots.
    EXPECT_EQ(GetItemDataText(*inventory),
              Repeat("-1,", 24) + "|" + Repeat("-1,", 24) + "|" + Repeat("-1,", 24));
    EXPECT_FALSE(inventory->GetEquipmentHolders()[0]->HasItem());
}

TEST_F(ItemListTextTest, AWholeInventoryRoundTrips) {
    BuildScene();
    int32_t added = 0;
    // With a stack size of 32 the wood spreads over three slots as 32, 32 and 6, so full and
    // partial stacks are both covered.
    inventory->AddItemToCollection("Wood", 70, "Inventory", added);
    inventory->AddItemToCollection(Items::kArrow, 12, 20, "Inventory", added);
    inventory->AddItemToCollection("Torch", 1, "Hotbar", added);
    // Uses all seven significant digits the writer keeps, so a loss of precision in either
    // direction would change the text.
    SetDurability(HolderOf("Hotbar", 0).CurrentItem(), 0.7071068f);
    inventory->GetEquipmentHolders()[2]->SetItem(NewItem(Items::kBoots));
    const std::string items = GetItemDataText(*inventory), hotbar = GetHotbarDataText(*inventory),
                      equip = GetEquipDataText(*inventory);
    EXPECT_NE(hotbar.find("0.7071068,"), std::string::npos);

    // The equipment read does not clear its holders, so they have to be emptied before loading.
    // Otherwise the boots still worn would make the last comparison pass without any load.
    player->Death.Send();  // empties everything
    // Shows that slot 0 really was emptied; without this the comparisons below could succeed on
    // items that never left.
    ASSERT_EQ(GetItemDataText(*inventory).substr(0, 3), "-1,");
    SetItemsFromText(*inventory, items, "Inventory");
    SetItemsFromText(*inventory, hotbar, "Hotbar");
    SetEquipFromText(*inventory, equip);
    EXPECT_EQ(GetItemDataText(*inventory), items);
    EXPECT_EQ(GetHotbarDataText(*inventory), hotbar);
    EXPECT_EQ(GetEquipDataText(*inventory), equip);
}

}  // namespace
}  // namespace cw::test
