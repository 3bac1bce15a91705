/*
 * Holds the random stream to a known sequence and to the rules of its ranges. An integer range
 * leaves out its second argument, a float range may reach both ends, and mixed argument types must
 * pick one of the two without losing fractions. The streams start from fixed seeds or states, so
 * the statistical checks see the same draws on each run. The static Random functions share one
 * stream, which InitState must bring in step with a RandomStream of the same seed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"

namespace cw {
namespace {

// Advances the caller's stream, so a second call goes on where the first one stopped.
std::vector<std::uint32_t> Draw(RandomStream& s, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(s.NextUInt());
    return out;
}

TEST(RandomStream, MatchesTheReferenceXoshiro128StarStar) {
    // Published outputs of xoshiro128** for the state {1, 2, 3, 4}: the sequence depends on
    // nothing but integer arithmetic, so every platform sees the same numbers.
    RandomStream s;
    s.SetState({1, 2, 3, 4});
    // The first output can be worked out by hand: the second state word, 2, times 5 is 10, rotated
    // left by 7 bits is 1280, and times 9 is 11520. The first step turns that word into 0, hence
    // the second output.
    EXPECT_EQ(Draw(s, 4), (std::vector<std::uint32_t>{11520, 0, 5927040, 70819200}));
}

TEST(RandomStream, SameSeedSameSequenceAndStateRestores) {
    RandomStream a(42), b(42), c(43);
    EXPECT_EQ(Draw(a, 100), Draw(b, 100));
    EXPECT_NE(Draw(a, 100), Draw(c, 100));

    const RandomStream::State saved = a.GetState();
    const std::vector<std::uint32_t> next = Draw(a, 10);
    a.SetState(saved);
    EXPECT_EQ(Draw(a, 10), next);

    Random::InitState(42);
    RandomStream reference(42);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
}

TEST(RandomStream, IntegerRangeExcludesTheUpperBoundAndHitsEveryValue) {
    RandomStream s(1);
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = s.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 5u);
    // 20000 draws over five values average 4000 each with a standard deviation of about 57, so 300
    // is more than five deviations.
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 4000, 300) << value;
}

TEST(RandomStream, IntegerRangeEdgeCases) {
    RandomStream s(2);
    EXPECT_EQ(s.Range(5, 5), 5);
    std::map<int, int> reversed;
    for (int i = 0; i < 3000; ++i) ++reversed[s.Range(5, 2)];
    EXPECT_EQ(reversed.size(), 3u);  // 3, 4 and 5: the lower argument excluded, the upper included
    EXPECT_TRUE(reversed.count(3) && reversed.count(4) && reversed.count(5));
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which overflows a signed int if it is computed as
        // max - min.
        const int wide = s.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
        ASSERT_EQ(s.Range(7, 8), 7);
    }
}

TEST(RandomStream, FloatRangeIncludesBothEndsByConstruction) {
    // Value() is k / 2^24 for a uniform k in [0, 2^24]; the ends are the extreme steps.
    EXPECT_EQ(RandomStream::UnitFromSteps(0), 0.0f);
    EXPECT_EQ(RandomStream::UnitFromSteps(1u << 24), 1.0f);
    // A float holds 24 significant bits, so this step is still exact and does not round up to 1.
    EXPECT_LT(RandomStream::UnitFromSteps((1u << 24) - 1), 1.0f);
    // Mapping onto a range returns the exact ends, even where min + (max - min) * 1 would round off.
    const std::array<std::array<float, 2>, 4> ranges{
        {{0.1f, 0.7f}, {-3.3f, 1e-3f}, {2.0f, 1.0f}, {1e-8f, 1e8f}}};
    for (const auto& r : ranges) {
        EXPECT_EQ(RandomStream::MapUnit(r[0], r[1], 0.0f), r[0]);
        EXPECT_EQ(RandomStream::MapUnit(r[0], r[1], 1.0f), r[1]);
        // 1/64 is exact in binary, so the sum reaches 1 without drift and the upper end is tested
        // too.
        for (float t = 0; t <= 1; t += 1.0f / 64) {
            const float v = RandomStream::MapUnit(r[0], r[1], t);
            ASSERT_GE(v, std::fmin(r[0], r[1]));
            ASSERT_LE(v, std::fmax(r[0], r[1]));
        }
    }
    RandomStream s(3);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = s.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = s.Range(2.0f, 1.0f);  // reversed ends are fine too
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 2.0f);
    }
    // The standard deviation of this mean is about 0.002, so the tolerance is some five
    // deviations.
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(RandomStream, GeometricDraws) {
    RandomStream s(4);
    Vector3 sphereSum;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_LE(s.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(s.InsideUnitSphere().SqrMagnitude(), 1.0f);
        const Vector3 on = s.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        sphereSum += on;
        const Quaternion q = s.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The mean of 5000 independent unit vectors is typically about 1 / sqrt(5000) = 0.014 long.
    EXPECT_LT((sphereSum / 5000).Magnitude(), 0.05f);  // no preferred direction
    const Color c = s.ColorHSV(0, 1, 1, 1, 1, 1);
    // Full saturation and value put the strongest channel at 1 whatever the hue.
    EXPECT_EQ(std::fmax(c.r, std::fmax(c.g, c.b)), 1.0f);
    EXPECT_EQ(c.a, 1.0f);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST(RandomStream, MixedArgumentTypesPickTheExpectedRange) {
    RandomStream s(5);
    // Settled at compile time: one floating-point argument makes the range a float one. With a
    // plain pair of int and float overloads, Range(0, 2.5f) would be ambiguous and Range(0.5, 2)
    // would choose int.
    static_assert(std::is_same_v<decltype(s.Range(0, 2.5f)), float>);
    static_assert(std::is_same_v<decltype(Random::Range(0.5, 2)), float>);
    static_assert(std::is_same_v<decltype(Random::Range(0, std::size_t{3})), int>);
    bool sawFraction = false;
    for (int i = 0; i < 200; ++i) {
        const float f = s.Range(0, 2.5f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 2.5f);
        sawFraction |= f != std::floor(f);
        const int n = s.Range(0, std::size_t{3});
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
    }
    EXPECT_TRUE(sawFraction);  // not silently truncated to the integer range
}

}  // namespace
}  // namespace cw
