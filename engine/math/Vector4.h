/*
 * Provides a small value type of four floats that starts at zero. Simple arithmetic is constexpr
 * and defined inline, while root-based length, interpolation and min/max have their bodies
 * elsewhere. The compound operators change the object and return it, and the free operators build
 * new values. All four components take part in length, dot product and equality, so w counts as
 * much as x, y and z.
 */
#pragma once
// Four-component float vector (homogeneous points, shader parameters). Equality is exact.

#include <cstddef>

#include "engine/math/Vector3.h"

namespace cw {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    // Leaving w out gives 0, so {1, 2, 3} becomes (1, 2, 3, 0).
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    /// (v.x, v.y, v.z, w).
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    /// Component by index 0..3 (out of range reads x).
    constexpr float& operator[](std::size_t i) { return i == 1 ? y : (i == 2 ? z : (i == 3 ? w : x)); }
    // Read-only twin of the overload above; it returns a copy and keeps the same fallback to x.
    constexpr float operator[](std::size_t i) const { return i == 1 ? y : (i == 2 ? z : (i == 3 ? w : x)); }

    /// Length.
    float Magnitude() const;
    // Avoids the square root, so it is the cheaper choice for comparing lengths; (1, 2, 2, 4)
    // gives 25, a length of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Unit vector; zero when the length is below 1e-5.
    Vector4 Normalized() const;
    // Goes through Normalized, so a vector too short to normalize becomes zero in place.
    void Normalize() { *this = Normalized(); }
    /// The first three components.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    /// Interpolation with t clamped to [0, 1].
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // t outside [0, 1] extrapolates: from 0 to 10 with t 1.5 gives 15.
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    // Steps at most maxDistanceDelta and lands exactly on target rather than overshooting; a
    // negative step moves away from it.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    // The factor is taken by value, so v *= v.x keeps using the old x after x itself has changed.
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // There is no check for zero: dividing follows float rules and gives infinities or NaN.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& a) {
    return a * s;
}
constexpr Vector4 operator/(const Vector4& a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
/// Exact component-wise equality.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // Float rules apply: 0 equals -0, and a vector holding NaN is not equal even to itself.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

/// True when every component differs by at most eps.
bool Approximately(const Vector4& a, const Vector4& b, float eps = 1e-5f);

}  // namespace cw
