/*
 * Checks the ordered key and value store that holds AI facts, along with the display texts built
 * from it. Keys keep the order in which they first arrived, Add refuses a key already present, and
 * the override functions replace or append instead. Values are compared and shown through their
 * text form.
 */
#include <gtest/gtest.h>

#include "engine/core/LogEntry.h"
#include "game/ai/Extensions.h"
#include "game/ai/StateData.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

// Collects keys in iteration order, so comparing the result checks order as well as content.
std::vector<std::string> Keys(const StateData& s) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : s.Pairs()) keys.push_back(key);
    return keys;
}

TEST(StateDataTest, KeepsInsertionOrderAndOverridesInPlaceOrAtTheEnd) {
    StateData s;
    EXPECT_TRUE(s.Add("b", true));
    EXPECT_TRUE(s.Add("a", false));
    StateData::OverrideValue("b", false, s);  // in place
    StateData::OverrideValue("c", true, s);   // appended
    EXPECT_EQ(Keys(s), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(s.Find("b")->Text(), "False");

    StateData over;
    over.Add("d", true);
    over.Add("a", true);
    // The source comes first and the target second. "a" exists in s and keeps its second place,
    // while "d" is new and goes last, although over lists "d" first.
    StateData::OverrideValues(over, s);
    EXPECT_EQ(Keys(s), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(s.Find("a")->Text(), "True");
}

TEST(StateDataTest, ADuplicateKeyIsRefusedWithAnError) {
    ScopedLogCapture log;
    StateData s;
    s.Add("Is Hungry", false);
    EXPECT_FALSE(s.Add("Is Hungry", true));
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s.Find("Is Hungry")->Text(), "False");
    EXPECT_TRUE(log.ContainsSubstring("Is Hungry"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(StateDataTest, ValuesAreTheSameWhenTheirTextsAre) {
    struct Case {
        StateValue a, b;
        bool same;
    };
    // The text of true is "True", so "true" differs by case and 1 differs as "1". 2.0f matches 2
    // because its text has no decimals.
    const Case cases[] = {
        {true, true, true},    {true, false, false}, {true, "True", true}, {false, "False", true},
        {true, "true", false}, {1, "1", true},       {1, true, false},     {0.5f, "0.5", true},
        {2.0f, 2, true},       {"x", "x", true},     {"x", "X", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a.Text() << " vs " << c.b.Text();
}

TEST(StateDataTest, DisplayTextsOfOneElementAndOfAll) {
    ScopedLogCapture log;
    StateData s;
    s.Add("Is Hungry", true);
    s.Add("Next To Food", false);
    EXPECT_EQ(Extensions::GetDisplayInfoForElement(s, "Is Hungry"), "Key: Is Hungry -  Value: True");
    // The separator goes before every element, the first included, hence the leading line break.
    EXPECT_EQ(Extensions::GetDisplayInfoForAll(s, "\n"),
              "\nKey: Is Hungry -  Value: True\nKey: Next To Food -  Value: False");
    // Lookup is case-sensitive. A miss gives nullopt and logs an error instead of returning an
    // empty text.
    EXPECT_EQ(Extensions::GetDisplayInfoForElement(s, "is hungry"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not print element with key is hungry"));
}

}  // namespace
}  // namespace cw::test
