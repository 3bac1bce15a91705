/*
 * Pins the scalar helpers at their edges: ties in rounding, floats beyond the int range, angle
 * wrapping, clamped against unclamped blending, zero time steps and noise at huge or infinite
 * input. The calls are independent apart from the damping loop, which feeds position and velocity
 * from one step into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace cw {
namespace {

TEST(Mathf, RoundToIntRoundsHalfToEven) {
    // Ties go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2. std::round moves ties away
    // from zero and would give 1 and 3.
    const struct {
        float in;
        int out;
    } cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},  {-1.5f, -2},
                 {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
}

TEST(Mathf, FloorAndCeilSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Converting an out-of-range float or a NaN to int is undefined behaviour in C++, so the
    // limits and 0 have to be chosen before the cast.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to 0, so a comparison gives 1 here, whereas reading the sign bit would
    // give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, LerpsClampAndInverseLerpHandlesEqualEnds) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // Equal ends leave a range of zero, and 0 / 0 would be NaN.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    // Reversed ends work through the signs: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
}

TEST(Mathf, AnglesWrapTheShortWay) {
    // 350 - 10 = 340 wraps to -20. An exact half turn stays at +180, so results lie above -180 and
    // up to 180. From -720 to 30 is 750, two full turns and 30.
    const struct {
        float a, b, delta;
    } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 190, -170}, {-720, 30, 30}, {45, 45, 0}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " " << c.b;
    // The blend starts at a and adds half of the short 20 degree difference, and the result is not
    // wrapped: 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The 50 degree step exceeds the 20 that remain, so the target comes back as given, 10 and not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
}

TEST(Mathf, RepeatPingPongAndMoveTowards) {
    EXPECT_NEAR(Mathf::Repeat(7.5f, 3), 1.5f, 1e-5f);
    // Negative input wraps up into 0..3, where std::fmod would return -0.5.
    EXPECT_NEAR(Mathf::Repeat(-0.5f, 3), 2.5f, 1e-5f);
    // 4 is 1 past the turn at 3, so it has come back to 2. A full cycle is 6, so 7 is the same as
    // 1.
    EXPECT_NEAR(Mathf::PingPong(4, 3), 2, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(7, 3), 1, 1e-5f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 30), -10);
}

TEST(Mathf, SmoothStepAndSmoothDamp) {
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    // 3t^2 - 2t^3 at 0.25 is 0.15625, which gives 1.5625 against 2.5 for a straight line.
    EXPECT_LT(Mathf::SmoothStep(0, 10, 0.25f), 2.5f);  // eases in
    float velocity = 0, x = 0;
    // 300 steps of 1/60 s make 5 seconds, long against the 0.2 smoothing time.
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 5, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_LE(x, 5.0f);
    }
    EXPECT_NEAR(x, 5, 1e-3f);
    float v2 = 1;
    // The last argument is a time step of zero; a velocity found by dividing by it would be NaN or
    // infinite.
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, v2, 0.2f, 10, 0), 1);
    EXPECT_TRUE(std::isfinite(v2));
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // A gap of 0.5 at a million is a relative error of 5e-7, which a small fixed tolerance would
    // reject.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, PerlinNoiseStaysInRangeAndIsDeterministic) {
    // The extremes start reversed, so the first samples replace them.
    float lo = 1, hi = 0;
    for (int i = -200; i < 200; ++i)
        for (int j = -200; j < 200; ++j) {
            const float x = i * 0.137f, y = j * 0.219f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    // It really varies and uses most of the range.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    // Gradient noise is 0.5 on the lattice and continuous between.
    EXPECT_EQ(Mathf::PerlinNoise(3, -7), 0.5f);
    EXPECT_NEAR(Mathf::PerlinNoise(2.5f, 1.25f), Mathf::PerlinNoise(2.5001f, 1.25f), 1e-3f);
    // Infinity lies in no lattice cell, so the neutral middle value is returned. The next check
    // uses coordinates beyond the int range.
    EXPECT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::infinity(), 0), 0.5f);
    EXPECT_GE(Mathf::PerlinNoise(-3e9f, 5e9f), 0.0f);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST(Mathf, MixedArgumentsClampAsFloats) {
    // Checked at compile time: one float argument makes the whole call float, while all-int calls
    // keep an int result.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // not truncated to 0 by an int overload
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Max(1, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
}

}  // namespace
}  // namespace cw
