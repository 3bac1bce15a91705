#pragma once
// Rotation quaternion (x, y, z, w). Left-handed, Y up, Z forward, X right; a positive angle
// about an axis turns clockwise when looking along the axis (Euler(0, 90, 0) turns forward
// into right). Euler angles are degrees applied about Z, then X, then Y.

#include "engine/math/Vector3.h"

namespace cw {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    /// Rotation by z degrees about Z, then x about X, then y about Y.
    static Quaternion Euler(float x, float y, float z);
    /// Euler(e.x, e.y, e.z).
    static Quaternion Euler(const Vector3& euler);
    /// The Euler angles (degrees, each in [0, 360)) such that Euler(result) is this rotation.
    Vector3 EulerAngles() const;
    /// Rotation of `degrees` about `axis` (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Rotation that turns Forward into `forward` with Up as close to `up` as possible;
    /// identity for a zero forward; when up is parallel to forward, the shortest turn from Forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    /// Shortest rotation turning direction `from` into direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// The opposite rotation (conjugate over squared norm; identity for a zero quaternion).
    static Quaternion Inverse(const Quaternion& q);
    /// The opposite rotation of this one.
    Quaternion Inverse() const { return Inverse(*this); }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Spherical interpolation along the shorter arc without clamping t.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation without clamping t.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` towards `to` by at most maxDegrees (never overshooting).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    /// Unit-length copy; identity when the norm is (nearly) zero.
    Quaternion Normalized() const;
    /// Normalises in place.
    void Normalize() { *this = Normalized(); }
    /// Angle in degrees and unit axis of this rotation.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
};

/// Composition: (a * b) * v == a * (b * v).
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
/// Rotates a vector.
Vector3 operator*(const Quaternion& q, const Vector3& v);
/// Exact component-wise equality.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

/// True when both describe the same rotation within eps degrees.
bool Approximately(const Quaternion& a, const Quaternion& b, float epsDegrees = 1e-2f);

}  // namespace cw
