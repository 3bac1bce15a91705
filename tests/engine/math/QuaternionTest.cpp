/*
 * Checks quaternions as rotations in a left-handed space, with angles in degrees. Composition,
 * Euler conversion, look directions and interpolation are checked against one another and by
 * turning vectors. Where two routes should reach one rotation, they are compared by the angle
 * between them, because the components may differ in sign for the same turn.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestUtil.h"

namespace cw {
namespace {

using test::ExpectNear;
using test::ExpectSameRotation;

TEST(Quaternion, EulerYawNinetyMatchesReferenceValue) {
    // A quaternion stores the half angle: sin 45 goes on the y axis and cos 45 in w, both
    // 0.7071068.
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, 0.7071068f);
    EXPECT_FLOAT_EQ(q.z, 0.0f);
    EXPECT_FLOAT_EQ(q.w, 0.7071068f);
    ExpectNear(q * Vector3::Forward(), Vector3::Right());
}

// Each axis on its own, in this left-handed space: positive angles turn clockwise when
// looking along the axis.
TEST(Quaternion, SingleAxisTurnsFollowTheLeftHandRule) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // Each input is perpendicular to its turning axis; a vector along the axis would not move and
    // would prove nothing.
    const Case cases[] = {
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},  // pitch down
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},   {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},  // roll
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},      {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The right operand acts first: roll 10 about Z, then pitch 20 about X, then yaw 30 about Y.
    // Euler takes the same angles in x, y, z order.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) *
                                Quaternion::AngleAxis(20, Vector3::Right()) *
                                Quaternion::AngleAxis(10, Vector3::Forward());
    ExpectSameRotation(Quaternion::Euler(20, 30, 10), composed, 1e-3f);
}

TEST(Quaternion, EulerAnglesRoundTripOverATableOfAngles) {
    // The table mixes negative angles, full extra turns and pitches close to or beyond 90. Several
    // triples have an equivalent in another form, so the rotations are compared and not the three
    // numbers.
    const Vector3 angles[] = {{0, 0, 0},     {10, 20, 30}, {45, 90, 0},    {-30, 200, 15}, {89, 10, 10},
                              {271, 359, 1}, {0, 0, 180},  {30, -45, -60}, {5, 355, 720},  {60, 120, 240}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(back), q, 0.01f);
    }
    // Angles already in canonical form (pitch within +-90) come back unchanged.
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
    // The pitch of -30 is reported in the 0..360 range, as 330.
    ExpectNear(Quaternion::Euler(-30, 200, 15).EulerAngles(), {330, 200, 15}, 1e-3f);
}

TEST(Quaternion, EulerAnglesStayValidLookingStraightUpOrDown) {
    for (float pitch : {90.0f, -90.0f}) {
        // At a pitch of 90 or -90, yaw and roll turn about the same vertical line and only their
        // combination is left. Pitch 90 with yaw 40 and roll 25 is the same rotation as yaw 15
        // with no roll, so the original triple cannot be asked for.
        const Quaternion q = Quaternion::Euler(pitch, 40, 25);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q, 0.05f);
    }
}

TEST(Quaternion, TinyNegativeAnglesWrapBelow360) {
    // Floats just below 360 are about 3e-5 apart, so 360 - 1e-5 rounds to exactly 360. Adding a
    // full turn to a tiny negative angle is therefore not enough to keep it below 360.
    const Vector3 e = Quaternion::Euler(0, -1e-5f, 0).EulerAngles();
    EXPECT_LT(e.y, 360.0f);
    EXPECT_GE(e.y, 0.0f);
}

TEST(Quaternion, LookRotationTurnsForwardOntoTheDirection) {
    // Straight up is parallel to the default up vector, so their cross product is zero and gives
    // no sideways axis. The last entry is almost straight down, where that product is tiny.
    const Vector3 directions[] = {{1, 0, 0},     {0, 0, -1}, {1, 2, 3},
                                  {-4, 0.5f, 1}, {0, 1, 0},  {0, -1, 0.001f}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized(), 1e-4f);
        // The dot product with itself is the squared length, so this checks that the result is a
        // unit quaternion.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The up vector stays in the plane of forward and the requested up.
    const Quaternion q = Quaternion::LookRotation({1, 0, 1}, Vector3::Up());
    ExpectNear(q * Vector3::Up(), Vector3::Up(), 1e-5f);
    // A zero vector has no direction to face, so the result is no rotation.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10, 70, -20), b = Quaternion::Euler(-35, 5, 60);
    const Vector3 v{0.3f, -1.2f, 2.0f};
    // Turning by the product must equal turning by b and then by a, which fixes the order for
    // every chained rotation.
    ExpectNear((a * b) * v, a * (b * v), 1e-5f);
    ExpectNear(a.Inverse() * (a * v), v, 1e-5f);
}

TEST(Quaternion, SlerpHalfwayIsHalfTheAngleAndClamps) {
    const Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(from, to, 2.0f), to, 1e-3f);
    // Without the clamp, a factor of 2 carries on past the 90 degree target to 180.
    ExpectSameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::Euler(0, 180, 0), 1e-2f);
    // Takes the short way even when the target is given with the opposite sign.
    const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    // Without flipping the sign when the dot product is negative, the path would go the long way
    // round, and halfway would be yaw 225 instead of 45.
    ExpectSameRotation(Quaternion::Slerp(from, negated, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
    // Halfway, a normalised straight blend points at the middle of the arc, so Lerp matches Slerp
    // here; at other factors the two can differ.
    ExpectSameRotation(Quaternion::Lerp(from, negated, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
}

TEST(Quaternion, AngleAndRotateTowards) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // For 0.05 degrees, the cosine of the half angle is only about 1e-7 below 1, close to the
    // float step there. An angle taken from acos of the dot product would be mostly rounding
    // error.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 10.05f, 0)), 0.05f,
                5e-3f);
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 30, 0)), 0.0f);

    const Quaternion to = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::Identity(), to, 30), Quaternion::Euler(0, 30, 0),
                       1e-3f);
    // Exact equality holds because a step larger than the remaining angle gives the target itself,
    // not a blend close to it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), to, 500), to);  // no overshoot
}

TEST(Quaternion, FromToRotationHandlesOppositeDirections) {
    // Opposite directions have a zero cross product and so no unique axis. Any perpendicular axis
    // is valid, which is why only the turned vector is checked. The last pair shows that inputs
    // need not have unit length.
    const Vector3 pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-3, 1, 0.5f}}};
    for (const auto& p : pairs) {
        ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized(), 1e-4f);
    }
}

TEST(Quaternion, EqualityIsExact) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(q, Quaternion::Euler(0, 90, 0));
    // nextafter moves w by a single float step, and even that must count as different. Code that
    // wants a tolerance has to compare angles.
    EXPECT_NE(q, (Quaternion{q.x, q.y, q.z, std::nextafter(q.w, 1.0f)}));
}

}  // namespace
}  // namespace cw
