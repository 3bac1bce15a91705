#pragma once
// Two-component float vector (screen points, sticks, UV). Equality is exact.

#include <cstddef>

namespace cw {

struct Vector3;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 Left() { return {-1, 0}; }

    /// Component by index 0..1 (out of range reads x).
    constexpr float& operator[](std::size_t i) { return i == 1 ? y : x; }
    constexpr float operator[](std::size_t i) const { return i == 1 ? y : x; }

    /// Length.
    float Magnitude() const;
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; the zero vector when the length is below 1e-5.
    Vector2 Normalized() const;
    /// Normalises in place (see Normalized).
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(const Vector2& a, const Vector2& b);
    /// Interpolation with t clamped to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    /// Interpolation without clamping.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// The vector shortened to at most maxLength.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    /// Unsigned angle in degrees between two directions; 0 when either is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    /// Signed angle in degrees, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    /// Reflects a direction off a plane with the given normal.
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
    /// Vector rotated by 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    /// Component-wise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    /// Critically damped spring; does nothing when deltaTime <= 0.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(const Vector2& a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& a) {
    return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(const Vector2& a, float s) {
    return {a.x / s, a.y / s};
}
/// Exact component-wise equality (use Approximately for tolerance).
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

constexpr Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}

/// True when every component differs by at most eps.
bool Approximately(const Vector2& a, const Vector2& b, float eps = 1e-5f);
/// (x, y, 0).
Vector3 ToVector3(const Vector2& v);
/// (x, y), dropping z.
Vector2 ToVector2(const Vector3& v);
/// (x, z): the ground-plane part of a world vector.
Vector2 ToVector2XZ(const Vector3& v);

}  // namespace cw
