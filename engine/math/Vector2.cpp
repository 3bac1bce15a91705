/*
 * Implements the length, angle, stepping and smoothing operations of the 2-D vector, with angles
 * in degrees. SmoothDamp has no spring of its own: it lifts its values to Vector3, runs the 3-D
 * version and drops z again.
 */
#include "engine/math/Vector2.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace cw {

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float mag = Magnitude();
    return mag > 1e-5f ? *this / mag : Zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqr = delta.SqrMagnitude();
    // Comparing squares avoids a root, and the zero test prevents a division by zero below. A
    // negative step skips the arrival test and moves away from the target.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    // From (0, 0) towards (3, 4) with step 2: 25 > 4, so the result is (1.2, 1.6).
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2-D cross product supplies the sign: Right to Up gives 1, hence +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    // Needs a unit normal: (1, -1) off (0, 1) gives (1, 1).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& targetIn, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // A local copy carries the velocity in and out; z starts at zero in all inputs and stays zero.
    Vector3 velocity = ToVector3(currentVelocity);
    const Vector3 out = Vector3::SmoothDamp(ToVector3(current), ToVector3(targetIn), velocity, smoothTime,
                                            maxSpeed, deltaTime);
    currentVelocity = ToVector2(velocity);
    return ToVector2(out);
}

bool Approximately(const Vector2& a, const Vector2& b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

Vector3 ToVector3(const Vector2& v) {
    return {v.x, v.y, 0.0f};
}
Vector2 ToVector2(const Vector3& v) {
    return {v.x, v.y};
}
Vector2 ToVector2XZ(const Vector3& v) {
    return {v.x, v.z};
}

}  // namespace cw
