/*
 * Covers the float vectors of two, three and four components: axis conventions, normalising,
 * interpolation, projection, damping and conversion between sizes. Equality is exact, so results
 * that pass through roots or trigonometry are generally compared with a tolerance. The compound
 * operators and Normalize change their operand in place, and SmoothDamp updates the velocity
 * passed to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace cw {
namespace {

using test::ExpectNear;

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    // The three products form a cycle; swapping the operands of any one flips its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(Vector3, NormalizedLeavesTinyVectorsAtZero) {
    // Below a small length the result is zero, because dividing by almost nothing would blow
    // rounding noise up into a full-length direction.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // The length is sqrt(9 + 16 + 144) = 13.
    EXPECT_NEAR(Vector3(3, 4, 12).Normalized().Magnitude(), 1.0f, 1e-6f);
    Vector3 v{0, 5, 0};
    v.Normalize();
    EXPECT_EQ(v, Vector3::Up());
}

TEST(Vector3, EqualityIsExactAndApproximatelyIsSeparate) {
    const Vector3 a{0.1f, 0.2f, 0.3f};
    // b differs from a by one float step in z, enough for != but far inside the tolerance of
    // Approximately.
    const Vector3 b{0.1f, 0.2f, std::nextafter(0.3f, 1.0f)};
    EXPECT_NE(a, b);
    EXPECT_TRUE(Approximately(a, b));
    EXPECT_FALSE(Approximately(a, a + Vector3{0, 0.01f, 0}));
}

TEST(Vector3, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vector3 a{0, 0, 0}, b{10, -10, 4};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{5, -5, 2}));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    // A factor of 2 goes as far beyond b as b is from a; the clamped form above stops at b.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), (Vector3{20, -20, 8}));
}

TEST(Vector3, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30), (Vector3{10, 0, 0}));
    // Start and target coincide, so there is no direction to move in, and dividing by the zero
    // distance would give NaN.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), (Vector3{1, 1, 1}));
}

TEST(Vector3, ClampMagnitudeAngleAndSignedAngle) {
    // The length is 50, so the vector is scaled by 5 / 50. The next one is about 1.41 long, under
    // the limit, and comes back unchanged.
    ExpectNear(Vector3::ClampMagnitude({30, 40, 0}, 5), {3, 4, 0});
    EXPECT_EQ(Vector3::ClampMagnitude({1, 1, 0}, 5), (Vector3{1, 1, 0}));
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    // Turning from forward to right is clockwise seen from above: positive about Up.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v{3, 4, 5};
    // The axis has length 2, so the dot product 8 must be divided by the squared length 4: 2 * (0,
    // 2, 0) = (0, 4, 0). Treating the axis as a unit vector would give (0, 16, 0).
    ExpectNear(Vector3::Project(v, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5});
    // The squared length is zero here and must not be divided by.
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    // For a unit normal n the result is v - 2(v.n)n; the dot product is -1, so y goes from -1 to
    // 1.
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0});
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), (Vector3{4, 10, 18}));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), (Vector3{4, 5, 6}));
}

TEST(Vector3, SmoothDampArrivesWithoutOvershootAndIgnoresZeroSteps) {
    // The caller owns the velocity and must keep it between frames, since each call reads the last
    // value and writes the next.
    Vector3 velocity;
    Vector3 pos{0, 0, 0};
    const Vector3 target{10, 0, 0};
    // 600 steps of 1/60 s are 10 seconds. Overshoot is checked after each step, as a final check
    // would miss a swing past the target and back.
    for (int i = 0; i < 600; ++i) {
        pos = Vector3::SmoothDamp(pos, target, velocity, 0.3f, 1000.0f, 1.0f / 60.0f);
        ASSERT_LE(pos.x, target.x);
    }
    ExpectNear(pos, target, 1e-3f);
    // A zero frame time must not divide by zero.
    Vector3 v2{1, 0, 0};
    // Even with a starting velocity, no time passing means no movement.
    const Vector3 same = Vector3::SmoothDamp({0, 0, 0}, target, v2, 0.3f, 1000.0f, 0.0f);
    EXPECT_EQ(same, Vector3::Zero());
    EXPECT_TRUE(std::isfinite(v2.x));
    // The speed limit holds.
    Vector3 v3;
    // The target is 1000 away, but a limit of 5 over 0.1 s allows only 0.5 of travel.
    const Vector3 step = Vector3::SmoothDamp({0, 0, 0}, {1000, 0, 0}, v3, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(step.x, 5.0f * 0.1f + 1e-4f);
}

TEST(Vector3, IndexingAndCompoundOperators) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 3);
    v[1] = 7;
    // Traced from (1, 7, 3): adding gives (2, 8, 4), doubling (4, 16, 8), subtracting (3, 15, 7)
    // and halving (1.5, 7.5, 3.5). Each value is exact in binary, so plain equality works.
    v += {1, 1, 1};
    v *= 2;
    v -= {1, 1, 1};
    v /= 2;
    EXPECT_EQ(v, (Vector3{1.5f, 7.5f, 3.5f}));
    EXPECT_EQ(-v, (Vector3{-1.5f, -7.5f, -3.5f}));
}

TEST(Vector2, BasicsAndConversions) {
    // In 2D, turning from right to up, counter-clockwise with y up, is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_EQ(Vector2(1e-7f, 0).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3), (Vector2{2, 4}));
    EXPECT_EQ(ToVector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
    EXPECT_EQ(ToVector2(Vector3{1, 2, 3}), (Vector2{1, 2}));
    // The XZ form drops the height and puts z into y, while ToVector2 drops z.
    EXPECT_EQ(ToVector2XZ(Vector3{1, 2, 3}), (Vector2{1, 3}));
    Vector2 vel;
    // A single 0.02 s step must move the point, yet not bring it to the target.
    const Vector2 p = Vector2::SmoothDamp({0, 0}, {1, 0}, vel, 0.2f, 100.0f, 0.02f);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 1.0f);
}

TEST(Vector4, BasicsAndHomogeneousConstruction) {
    const Vector4 v{Vector3{1, 2, 3}, 1};
    EXPECT_EQ(v.w, 1.0f);
    EXPECT_EQ(v.XYZ(), (Vector3{1, 2, 3}));
    // w takes part in the dot product: 1 + 4 + 9 + 1 = 15.
    EXPECT_FLOAT_EQ(Vector4::Dot(v, v), 15.0f);
    EXPECT_EQ(Vector4(0, 0, 3, 4).Magnitude(), 5.0f);
    // The empty braces make a zero vector, so halfway to 2 is 1 in all four components.
    EXPECT_EQ(Vector4::Lerp({}, {2, 2, 2, 2}, 0.5f), Vector4::One());
}

}  // namespace
}  // namespace cw
