/*
 * Checks an inventory item on its own and against an item database. The plain tests build items
 * straight from a definition and look at the count, the item's own property values, the messages
 * it sends and its formatted descriptions. UnboundItem covers the other way in: an item restored
 * from a saved copy refuses property look-ups until OnLoad ties it to a database definition. Its
 * log capture is shared state, so error counts add up within one test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/items/ItemDatabase.h"
#include "game/items/SavableItem.h"
#include "tests/game/items/ItemTestData.h"

namespace cw::test {
namespace {

TEST(SavableItem, TheConstructorClampsTheCountIntoOneToStackSize) {
    const ItemDataPtr wood = Def("wood", 10);
    // Counts below 1 come up to 1 (-5 gives 1) and counts above the stack size come down to it (11
    // gives 10).
    const std::vector<std::pair<int, int>> cases = {{0, 1},   {-5, 1},  {1, 1},   {7, 7},
                                                    {10, 10}, {11, 10}, {999, 10}};
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(SavableItem(wood, given).CurrentInStack(), expected) << given;
}

TEST(SavableItem, OwnsClonesOfTheDefinitionsOrTheGivenValues) {
    const auto axe = Def("axe", 1, "Tools", Props(Durability(100)));
    SavableItem a(axe, 1);
    SavableItem b(axe, 1);
    // Changing this value to 30 must leave both the sibling item and the shared definition at 100;
    // a shallow copy would show 30 in them too.
    a.GetPropertyValue("Durability")->SetValue(IP::Type::Float, IP::Float(30, 100));
    EXPECT_EQ(b.GetPropertyValue("Durability")->Float().Current(), 100);
    EXPECT_EQ(axe->PropertyValues()[0]->Float().Current(), 100);

    const PropertyValueList custom = Props(Durability(12), Prop("Defense", IP::Type::Int, IP::Int(2, 2)));
    SavableItem c(axe, 1, &custom);
    ASSERT_EQ(c.CurrentPropertyValues().size(), 2u);
    EXPECT_NE(c.CurrentPropertyValues()[0].get(), custom[0].get());
    EXPECT_EQ(c.GetPropertyValue("Durability")->Float().Current(), 12);

    const PropertyValueList none;
    EXPECT_TRUE(SavableItem(axe, 1, &none).CurrentPropertyValues().empty())
        << "an empty custom list is a list, not 'none given'";
}

TEST(SavableItem, PropertyLookUpsTakeTheFirstExactName) {
    const auto item =
        Def("x", 1, "Tools", Props(Durability(10), Durability(20), Prop("Can Consume", IP::Type::None)));
    SavableItem s(item, 1);
    EXPECT_EQ(s.GetPropertyValue("Durability")->Float().Current(), 10);
    EXPECT_TRUE(s.HasProperty("Can Consume"));
    EXPECT_FALSE(s.HasProperty("can consume"));
    // The pointer starts out set, so the null afterwards proves that a failed look-up clears it.
    IP::Value* found = s.GetPropertyValue("Durability");
    EXPECT_FALSE(s.FindPropertyValue("Magazine", found));
    EXPECT_EQ(found, nullptr);
}

TEST(SavableItem, ChangingAnOwnValueSendsPropertyChangedWithIt) {
    SavableItem s(Def("axe", 1, "Tools", Props(Durability(100))), 1);
    SendCounter<IP::Value> counter;
    s.PropertyChanged.AddListener(counter.Listener());
    IP::Value* durability = s.GetPropertyValue("Durability");
    durability->SetValue(IP::Type::Float, IP::Float(90, 100));
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.last, durability);
}

TEST(SavableItem, SettingTheCountAlwaysAnnouncesAndNeverClamps) {
    SavableItem s(Def("wood", 10), 4);
    CallCounter counter;
    s.StackChanged.AddListener(counter.Listener());
    // The first call sets the 4 that is already there and still counts as a change; the second
    // passes the stack size of 10 and stays at 50.
    s.SetCurrentInStack(4);
    s.SetCurrentInStack(50);
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(s.CurrentInStack(), 50);
}

TEST(SavableItem, DescriptionsFillPlaceholdersFromTheValuesInOrder) {
    ScopedLogCapture log;
    auto data = Def("meat", 5, "Food",
                    Props(Prop("Health Change", IP::Type::RandomInt, IP::RandomInt(5, 10)), Durability(42)));
    // {0} and {1} index the two values above, doubled braces print as single ones, {3} has no
    // value behind it, and the last text leaves its brace open.
    data->m_Descriptions = {"{0}", "Heals {0}; {1} left {{fresh}}", "{3}", "broken {"};
    SavableItem s(data, 1);
    EXPECT_EQ(s.GetDescription(0), "5 - 10");
    EXPECT_EQ(s.GetDescription(1), "Heals 5 - 10; 42 left {fresh}");
    EXPECT_EQ(s.GetDescription(-1), "");
    EXPECT_EQ(s.GetDescription(4), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "out-of-range lines are quietly empty";

    // Descriptions 2 and 3 exist but cannot be formatted: the result is empty and one error is
    // logged for each.
    EXPECT_EQ(s.GetDescription(2), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(SavableItem::kDescriptionError) + "meat"));
    EXPECT_EQ(s.GetDescription(3), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

class UnboundItem : public ::testing::Test {
protected:
    UnboundItem() {
        ItemCategory category;
        category.m_Name = "Tools";
        category.m_Items = {Def("stone", 10), Def("axe", 1, "Tools", Props(Durability(100)))};
        db = ItemDatabase({std::move(category)});
        // The copy gets another name, so a later match with the database entry can come only from
        // the id.
        auto stored = db.Categories()[0].Items()[1]->Copy();
        stored->m_Name = "axe (saved)";
        // 40 differs from the definition's 100, which shows later whose value survives the
        // binding.
        item = SavableItem::FromSavedCopy(stored, 1, Props(Durability(40)));
    }
    ScopedLogCapture log;
    ItemDatabase db;
    SavableItemPtr item;
};

TEST_F(UnboundItem, LookUpsLogTheNotInitialisedErrorEveryTime) {
    EXPECT_FALSE(item->Initialized());
    EXPECT_FALSE(item->HasProperty("Durability"));
    EXPECT_EQ(item->GetPropertyValue("Durability"), nullptr);
    IP::Value* found = nullptr;
    EXPECT_FALSE(item->FindPropertyValue("Durability", found));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, SavableItem::kNotInitializedError));
}

TEST_F(UnboundItem, OnLoadBindsByIdAndKeepsTheItemsOwnValues) {
    item->OnLoad(&db);
    ASSERT_TRUE(item->Initialized());
    EXPECT_EQ(item->ItemData(), db.Categories()[0].Items()[1]);
    EXPECT_EQ(item->GetPropertyValue("Durability")->Float().Current(), 40);
    SendCounter<IP::Value> counter;
    item->PropertyChanged.AddListener(counter.Listener());
    item->OnLoad(&db);  // a second load must not double the relay
    item->GetPropertyValue("Durability")->SetValue(IP::Type::Float, IP::Float(1, 100));
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(UnboundItem, OnLoadReportsAMissingDatabaseOrDefinition) {
    item->OnLoad(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, SavableItem::kNullDatabaseError));
    // An empty database yields its own message, naming the item by its saved name, and like the
    // null one leaves it unbound.
    ItemDatabase other;
    item->OnLoad(&other);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "[SavableItem] - This item couldn't be initialized and will not function properly. No "
                     "item with the name axe (saved) was found in the database!"));
    EXPECT_FALSE(item->Initialized());
}

}  // namespace
}  // namespace cw::test
