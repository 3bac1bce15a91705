/*
 * Exercises a keyframed float curve and a colour gradient, both sampled with Evaluate and both
 * holding the end key's value outside their key range. Keys are kept in time order whatever order
 * they are added in. Automatic curve tangents depend on the neighbouring keys, so adding one key
 * can reshape the segments beside it.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace cw {
namespace {

TEST(AnimationCurve, EmptyIsZeroAndFlatIsConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve flat = AnimationCurve::Flat();
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) EXPECT_EQ(flat.Evaluate(t), 1.0f) << t;
    EXPECT_EQ(AnimationCurve::Flat(0.25f).Evaluate(0.7f), 0.25f);
}

TEST(AnimationCurve, LinearInterpolatesAndClampsOutsideItsKeys) {
    const AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 30);
    // The slope is (30 - 10) / (3 - 1) = 10 per unit, so 1.5 gives 10 + 0.5 * 10 = 15.
    const struct {
        float t, v;
    } cases[] = {{1, 10}, {1.5f, 15}, {2, 20}, {2.9f, 29}, {3, 30}, {0, 10}, {-100, 10}, {4, 30}, {1e9f, 30}};
    for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-4f) << k.t;
}

TEST(AnimationCurve, EaseInOutStartsAndEndsFlat) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5f);
    // A cubic with flat ends is 3t^2 - 2t^3, which gives 0.028 at 0.1 and 0.972 at 0.9.
    EXPECT_LT(c.Evaluate(0.1f), 0.1f);
    EXPECT_GT(c.Evaluate(0.9f), 0.9f);
}

TEST(AnimationCurve, KeysStaySortedAndDuplicateTimesAreRefused) {
    AnimationCurve c;
    // AddKey returns the index where the key landed: 0 in the empty curve, 0 again in front of
    // time 2, then 1 between the two. A taken time returns -1 and adds nothing.
    EXPECT_EQ(c.AddKey(2, 5), 0);
    EXPECT_EQ(c.AddKey(0, 1), 0);
    EXPECT_EQ(c.AddKey(1, 3), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[0].time, 0);
    EXPECT_EQ(c.Keys()[2].time, 2);
    c.RemoveKey(7);  // out of range: ignored
    EXPECT_EQ(c.Length(), 3);
}

TEST(AnimationCurve, AutomaticTangentsPassSmoothlyThroughKeys) {
    AnimationCurve c;
    c.AddKey(0, 0);
    c.AddKey(1, 1);
    c.AddKey(2, 0);
    for (const Keyframe& k : c.Keys()) EXPECT_EQ(c.Evaluate(k.time), k.value);
    // Smooth at the middle key: the slope just before equals the slope just after.
    const float h = 1e-3f;
    const float before = (c.Evaluate(1) - c.Evaluate(1 - h)) / h;
    const float after = (c.Evaluate(1 + h) - c.Evaluate(1)) / h;
    // One-sided differences over a step of 0.001 carry a small curvature error, hence the loose
    // tolerance.
    EXPECT_NEAR(before, after, 0.01f);
    // Tangents of earlier keys were refreshed when the neighbours arrived (a rising first segment).
    EXPECT_GT(c.Evaluate(0.25f), 0.0f);
    // Halfway, a cubic from 0 to 1 with end slopes a and b is 0.5 + (a - b) / 8. A first key left
    // flat beside a middle key of slope 1 would give 0.375 and fail.
    EXPECT_GT(c.Evaluate(0.5f), 0.4f);
}

TEST(AnimationCurve, InfiniteTangentHoldsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite slopes are the two that face the segment. They hold the left value until time
    // 1; put into the cubic, they would produce infinity or NaN.
    const AnimationCurve c({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, inf, 0}});
    EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
}

TEST(Gradient, DefaultsToOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    const Gradient g({{Color::Red(), 0}, {Color::Blue(), 0.5f}, {Color::Green(), 1}}, {{1, 0}, {0, 1}});
    // 0.25 is halfway from red to blue, but only a quarter of the way from alpha 1 to alpha 0,
    // hence 0.75.
    const Color mid = g.Evaluate(0.25f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.75f, 1e-5f);
    EXPECT_EQ(g.Evaluate(0.5f).b, 1.0f);
    EXPECT_EQ(g.Evaluate(-3), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(7), (Color{0, 1, 0, 0}));
}

TEST(Gradient, KeysAreSortedWhenAdded) {
    Gradient g;
    g.AddColorKey(Color::Black(), 1);
    g.AddColorKey(Color::White(), 0);
    // Once sorted, white sits at 0 and black at 1, so a quarter of the way gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(g.Evaluate(0.25f).r, 0.75f, 1e-5f);
    EXPECT_EQ(g.Evaluate(0.25f).a, 1.0f);
}

}  // namespace
}  // namespace cw
