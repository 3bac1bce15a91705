/*
 * Covers the values an item property can hold, from the numeric kinds to the tagged value that
 * stores and announces them. A value keeps the tag it was built with, while SetValue takes a tag
 * of its own to choose which payload to write; several tests rest on that difference. ValueWatch
 * counts the Changed messages, so each refused or accepted write can be told apart. Random draws
 * are seeded first to make the runs repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/items/ItemPropertyValue.h"
#include "tests/game/items/ItemTestData.h"

namespace cw::test {
namespace {

// Subscribes for its own lifetime and keeps a reference, so it must be declared after the value it
// watches.
struct ValueWatch : SendCounter<IP::Value> {
    explicit ValueWatch(IP::Value& v) : value(v) { value.Changed.AddListener(Listener()); }
    ~ValueWatch() { value.Changed.RemoveListener(Listener()); }
    IP::Value& value;
};

TEST(ItemPropertyValue, SetValueWithNoneChangesNothingAndSendsNothing) {
    IP::Value value("Durability", IP::Type::Float, IP::Float(50, 100));
    ValueWatch watch(value);
    value.SetValue(IP::Type::None, IP::Float(1, 1));
    EXPECT_EQ(watch.count, 0);
    EXPECT_EQ(value.Float(), IP::Float(50, 100));
}

// A sound write leaves nothing to compare, so the announcement is its one visible effect here.
TEST(ItemPropertyValue, SetValueWithSoundStoresNothingButAnnounces) {
    IP::Value value("Consume Sound", IP::Type::Sound);
    ValueWatch watch(value);
    value.SetValue(IP::Type::Sound, IP::SoundClip{});
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(watch.last, &value);
}

TEST(ItemPropertyValue, TheArgumentTagPicksThePayloadAndTheStoredTagStays) {
    IP::Value value("Durability", IP::Type::Float, IP::Float(50, 100));
    ValueWatch watch(value);
    // The value was built as Float but is written as Int. Both payloads then exist side by side,
    // and ToString still follows the stored tag, giving 50 and not 7.
    value.SetValue(IP::Type::Int, IP::Int(7, 9));
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(value.Int(), IP::Int(7, 9));
    EXPECT_EQ(value.Float(), IP::Float(50, 100));
    EXPECT_EQ(value.PayloadType(), IP::Type::Float);
    EXPECT_EQ(value.Type(), IP::Type::None) << "the run-time tag is never set";
    EXPECT_EQ(value.ToString(), "50");
}

TEST(ItemPropertyValue, APayloadOfAnotherKindIsLoggedAndIgnored) {
    ScopedLogCapture log;
    IP::Value value("Durability", IP::Type::Float, IP::Float(50, 100));
    ValueWatch watch(value);
    // The tag says Float but the payload is an Int. The mismatch is logged once, the old value
    // stays and listeners hear nothing.
    value.SetValue(IP::Type::Float, IP::Int(3, 3));
    EXPECT_EQ(watch.count, 0);
    EXPECT_EQ(value.Float(), IP::Float(50, 100));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(ItemPropertyValue, PayloadsComeOutAsCopies) {
    IP::Value value("Durability", IP::Type::Float, IP::Float(50, 100));
    IP::Float copy = value.Float();
    // Changing the copy has no effect on the property; a caller has to pass the result to
    // SetValue.
    copy.SetCurrent(1);
    EXPECT_EQ(value.Float().Current(), 50);
}

// A range pulls 12 down to 10 and -4 up to 0. Int and Float treat their second number as a
// reference for the ratio, not as a limit, so 50 of 10 is kept.
TEST(ItemPropertyKinds, RangesClampCurrentAndPlainKindsDoNot) {
    IP::IntRange range(5, 0, 10);
    range.SetCurrent(12);
    EXPECT_EQ(range.Current(), 10);
    EXPECT_FLOAT_EQ(range.Ratio(), 1.0f);
    range.SetCurrent(-4);
    EXPECT_EQ(range.Current(), 0);

    IP::FloatRange fr(0.5f, 0, 1);
    fr.SetCurrent(3);
    EXPECT_EQ(fr.Current(), 1);

    IP::Int plain(1, 10);
    plain.SetCurrent(50);
    EXPECT_EQ(plain.Current(), 50);
    IP::Float f(1, 10);
    f.SetCurrent(-5);
    EXPECT_EQ(f.Current(), -5);
}

// The division must be done in floating point even for Int, where an integer division by zero
// would be undefined. Code that shows a ratio has to expect infinity and NaN.
TEST(ItemPropertyKinds, ZeroDivisorsGiveInfiniteOrNaNRatios) {
    EXPECT_TRUE(std::isinf(IP::Int(5, 0).Ratio()));
    EXPECT_TRUE(std::isnan(IP::Int(0, 0).Ratio()));
    EXPECT_TRUE(std::isinf(IP::Float(2, 0).Ratio()));
    EXPECT_TRUE(std::isnan(IP::FloatRange(0, 0, 0).Ratio()));
    EXPECT_FLOAT_EQ(IP::Float(25, 100).Ratio(), 0.25f);
}

TEST(ItemPropertyKinds, RandomIntExcludesMaxAndReachesEveryOtherValue) {
    Random::InitState(7);
    const IP::RandomInt r(2, 5);
    std::set<int> seen;
    // With three possible results, 500 draws make missing one of them practically impossible, so
    // the set shows both the reach and the excluded 5.
    for (int i = 0; i < 500; ++i) seen.insert(r.RandomValue());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

// Unlike the integer kind, the upper end is allowed here.
TEST(ItemPropertyKinds, RandomFloatStaysWithinBothEnds) {
    Random::InitState(7);
    const IP::RandomFloat r(-1.5f, 2.0f);
    for (int i = 0; i < 500; ++i) {
        const float v = r.RandomValue();
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.0f);
    }
}

TEST(ItemPropertyValue, TextFormFollowsTheStoredTag) {
    struct Case {
        IP::Type type;
        IP::Payload payload;
        std::string text;
    };
    // Floats are written with at most seven significant digits, so 0.70710677 becomes 0.7071068
    // and 12345678 turns into 1.234568E+07. Ranges show current and maximum. None and Sound have
    // no text of their own and fall back to the property name.
    const std::vector<Case> cases = {
        {IP::Type::Bool, true, "True"},
        {IP::Type::Bool, false, "False"},
        {IP::Type::Int, IP::Int(-3, 5), "-3"},
        {IP::Type::IntRange, IP::IntRange(3, 0, 10), "3 / 10"},
        {IP::Type::RandomInt, IP::RandomInt(5, 10), "5 - 10"},
        {IP::Type::Float, IP::Float(87.5f, 100), "87.5"},
        {IP::Type::Float, IP::Float(0.70710677f, 1), "0.7071068"},
        {IP::Type::FloatRange, IP::FloatRange(1.5f, 0, 12345678), "1.5 / 1.234568E+07"},
        {IP::Type::RandomFloat, IP::RandomFloat(0.5f, 1), "0.5 - 1"},
        {IP::Type::String, std::string("Iron Ingot"), "Iron Ingot"},
        {IP::Type::None, std::monostate{}, "Can Consume"},
        {IP::Type::Sound, IP::SoundClip{}, "Can Consume"},
    };
    for (const auto& c : cases) {
        const IP::Value value("Can Consume", c.type, c.payload);
        EXPECT_EQ(value.ToString(), c.text) << IP::TypeName(c.type);
    }
}

TEST(ItemPropertyValue, ACloneIsIndependentAndHasNoListeners) {
    IP::Value source("Durability", IP::Type::Float, IP::Float(50, 100));
    ValueWatch watch(source);
    auto clone = source.GetClone();
    EXPECT_EQ(clone->Name(), "Durability");
    EXPECT_EQ(clone->PayloadType(), IP::Type::Float);
    EXPECT_EQ(clone->Float(), IP::Float(50, 100));
    // Listeners stay with the source; a copied subscription would report changes of the clone to
    // whoever watches the original.
    EXPECT_EQ(clone->Changed.ListenerCount(), 0u);

    clone->SetValue(IP::Type::Float, IP::Float(10, 100));
    EXPECT_EQ(watch.count, 0) << "a change to the clone is not announced on the source";
    EXPECT_EQ(source.Float().Current(), 50);
}

TEST(ItemPropertyType, TagNamesRoundTrip) {
    // The tags run from 0 to 9, so the bound has to grow with any tag added after them.
    for (int i = 0; i <= 9; ++i) {
        IP::Type parsed;
        ASSERT_TRUE(IP::TryParseType(IP::TypeName(static_cast<IP::Type>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    IP::Type parsed;
    // Parsing is case-sensitive.
    EXPECT_FALSE(IP::TryParseType("float", parsed));
}

}  // namespace
}  // namespace cw::test
