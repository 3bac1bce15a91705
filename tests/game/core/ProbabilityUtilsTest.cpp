// Weighted choices and the colour text of messages.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/core/ColorUtils.h"
#include "game/core/ProbabilityUtils.h"

namespace cw {
namespace {

TEST(ProbabilityUtilsTest, ADrawPicksTheFirstRunningSumReachingIt) {
    struct Case {
        std::vector<float> weights;
        float draw;
        int index;
    };
    // Weights {2, 0, 1} have running sums 2, 2, 3: a draw of 2.0 expects index 1, the later of the
    // two equal sums, and 2.5 moves on to 2.
    const Case cases[] = {
        {{1, 1, 1}, 0.0f, 0}, {{1, 1, 1}, 1.0f, 0},  // an exact sum takes its own index
        {{1, 1, 1}, 1.5f, 1}, {{1, 1, 1}, 3.0f, 2}, {{0, 0, 1}, 0.5f, 2},
        {{0, 0, 1}, 1.0f, 2}, {{2, 0, 1}, 2.0f, 1},  // a zero weight is hit only exactly on its sum
        {{2, 0, 1}, 2.5f, 2}, {{5}, 3.0f, 0},       {{0, 0, 1}, 0.0f, 1},  // zero entries' sum
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProbabilityUtils::ChoiceForDraw(c.weights, c.draw), c.index) << "draw " << c.draw;
    EXPECT_EQ(ProbabilityUtils::RandomChoiceFollowingDistribution({}), -1);
}

TEST(ProbabilityUtilsTest, SeededDrawsFollowTheWeights) {
    // A fixed seed repeats the same draws each run, so the tolerances below cannot fail by chance.
    Random::InitState(2027);
    const std::vector<float> weights = {6, 3, 1, 0};
    int counts[4] = {};
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) ++counts[ProbabilityUtils::RandomChoiceFollowingDistribution(weights)];
    // The weights sum to 10, so 6 of 10 gives 6000; 200 is about four standard deviations.
    EXPECT_NEAR(counts[0], 6000, 200);
    EXPECT_NEAR(counts[1], 3000, 200);
    EXPECT_NEAR(counts[2], 1000, 120);
    // Its running sum equals the previous one, 10, so only a draw of exactly 10 could land here.
    EXPECT_EQ(counts[3], 0);
}

TEST(ColorUtilsTest, HexHasRedGreenBlueInUpperCaseWithoutAlpha) {
    EXPECT_EQ(ColorUtils::ColorToHex(Color32::FromColor({1, 0.92156863f, 0.015686275f, 1})), "#FFEB04");
    EXPECT_EQ(ColorUtils::ColorToHex(Color32(0, 0, 0, 0)), "#000000");
    // 10 becomes 0A, keeping the leading zero; alpha 7 leaves no trace.
    EXPECT_EQ(ColorUtils::ColorToHex(Color32(10, 171, 255, 7)), "#0AABFF");
}

}  // namespace
}  // namespace cw
