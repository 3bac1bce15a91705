#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

// Conversions run in double so that reference values such as Euler(0, 90, 0) come out as
// the float nearest to the exact result.

namespace cw {

namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

struct QuatD {
    double x, y, z, w;
};

// Same product as operator* in the header, but in double, so a chain of products is rounded to
// float just once. The factors do not commute.
QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ToFloat(const QuatD& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

QuatD ToDoubleUnit(const Quaternion& q) {
    const double n = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    // A zero quaternion has no direction to scale, so it counts as no rotation, and callers need
    // no check of their own.
    if (n < 1e-12) return {0, 0, 0, 1};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

/// Wraps degrees into [0, 360) after the float conversion (359.99999999 would round to 360).
float WrapDegrees(double degrees) {
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -90 stays -90 here and becomes 270.
    if (a < 0) a += 360.0;
    float f = static_cast<float>(a);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into 0
    return f;
}

// Rotation matrix with columns right, up, forward to a quaternion (Shepperd's method).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    // The columns must be unit length and mutually perpendicular. Each branch divides by four
    // times a component known to be large, which keeps s at about 2 or more. The identity has
    // trace 3, so s = 4 and w = 1. A half turn about Y has diagonal (-1, 1, -1) and trace -1, so
    // the m11 branch gives s = 4 and y = 1.
    const double trace = m00 + m11 + m22;
    QuatD q;
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    // The columns carry float rounding, so the length may be slightly off 1 until this step.
    return ToFloat(q).Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion stores the sine and cosine of half the angle: 90 degrees about Y gives y = w =
    // 0.7071.
    const double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
    const QuatD qx{std::sin(hx), 0, 0, std::cos(hx)};
    const QuatD qy{0, std::sin(hy), 0, std::cos(hy)};
    const QuatD qz{0, 0, std::sin(hz), std::cos(hz)};
    // Z first, then X, then Y: the rightmost factor acts first.
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Quaternion Quaternion::Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}

Vector3 Quaternion::EulerAngles() const {
    const QuatD q = ToDoubleUnit(*this);
    // Elements of the rotation matrix R = Ry * Rx * Rz that identify the three angles.
    const double m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const double m02 = 2 * (q.x * q.z + q.w * q.y);
    const double m10 = 2 * (q.x * q.y + q.w * q.z);
    const double m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const double m12 = 2 * (q.y * q.z - q.w * q.x);
    const double m20 = 2 * (q.x * q.z - q.w * q.y);
    const double m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // This is never negative, so X comes out between -90 and 90 before wrapping, and other inputs
    // return as an equivalent triple: Euler(100, 0, 0) reads back as about (80, 180, 180).
    const double cosX = std::hypot(m02, m22);
    const double ax = std::atan2(-m12, cosX);
    double ay, az;
    // The four elements used for Y and Z all shrink with cosX, so near zero their ratios would be
    // mere rounding noise.
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        ay = std::atan2(-m20, m00);
        // Only the combined turn can be recovered here: Euler(90, 30, 10) reads back as about (90,
        // 20, 0).
        az = 0;
    }
    return {WrapDegrees(ax * kRad2DegD), WrapDegrees(ay * kRad2DegD), WrapDegrees(az * kRad2DegD)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double n = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (n < 1e-12) return Identity();
    const double h = degrees * kDeg2RadD * 0.5;
    // Dividing by the axis length here normalises the axis: 90 degrees about (0, 2, 0) gives y =
    // 0.7071 / 2 * 2.
    const double s = std::sin(h) / n;
    return ToFloat({axis.x * s, axis.y * s, axis.z * s, std::cos(h)});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    // Normalized returns exactly zero for very short vectors, which makes this exact comparison
    // valid.
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // The cross product vanishes when up is zero or parallel to f. Since up is not normalised, its
    // length also counts towards this threshold.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    r = r.Normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-7f) return Identity();
    // Near a half turn both the cross product and 1 + d approach zero, so the general formula
    // below would normalise rounding noise.
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis gives a shortest turn.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // Crossing with Right gives nothing when a lies along X; Up is perpendicular to it in that
        // case.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    // The cross product has length sin(angle) and 1 + d is 2 * cos²(angle / 2), so normalising
    // leaves the half-angle form without any trigonometry. Forward to Right gives (0, 1, 0, 1),
    // which becomes 90 degrees about Y.
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n < 1e-20f) return Identity();
    // Dividing by the squared norm makes this a true inverse for non-unit input too: (0, 0, 0, 2)
    // gives (0, 0, 0, 0.5).
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The angle of the relative rotation, from its vector part (precise for small angles).
    const QuatD qa = ToDoubleUnit(a), qb = ToDoubleUnit(b);
    // Both are unit length, so the conjugate of qa serves as its inverse.
    const QuatD rel = Mul({-qa.x, -qa.y, -qa.z, qa.w}, qb);
    const double s = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    // q and -q are the same rotation. Without fabs, comparing the two would give 360 instead of 0.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(rel.w)) * kRad2DegD);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const QuatD qa = ToDoubleUnit(a);
    QuatD qb = ToDoubleUnit(b);
    double cosine = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // Negating qb keeps its rotation but selects the shorter arc. The result at t = 1 may
    // therefore be -b rather than b.
    if (cosine < 0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        cosine = -cosine;
    }
    double wa, wb;
    // Below roughly 0.001 radians sinTheta nears zero, and straight-line weights are practically
    // the same.
    if (cosine > 0.9999995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(cosine);
        const double sinTheta = std::sin(theta);
        // With theta at 60 degrees and t = 0.5, both weights are 0.577 and the blend keeps unit
        // length.
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToFloat(
               {wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z, wa * qa.w + wb * qb.w})
        .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flips b when needed to take the shorter way. The blend follows a chord, so turning speed
    // varies with t, and inputs of unequal length skew it.
    const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Land exactly on the target so callers can compare against it.
    if (angle == 0.0f || maxDegrees >= angle) return to;
    // The exit above rules out a zero divisor. A limit of 30 on a 90 degree gap gives t = 1/3; a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-10f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    QuatD q = ToDoubleUnit(*this);
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // Without a turn every axis fits, so a fixed one is reported.
    if (s < 1e-12) {
        degrees = 0;
        axis = Vector3::Right();
        return;
    }
    // The sign of w is kept, so the angle can exceed 180: y = 0.7071 with w = -0.7071 gives 270
    // about Y.
    degrees = static_cast<float>(2.0 * std::atan2(s, q.w) * kRad2DegD);
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

// Expands q into its rotation matrix and applies it to v. Nothing is normalised here, so a
// non-unit q can distort the vector.
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

bool Approximately(const Quaternion& a, const Quaternion& b, float epsDegrees) {
    // Angle ignores overall sign, so q and -q match here although operator== tells them apart.
    return Quaternion::Angle(a, b) <= epsDegrees;
}

}  // namespace cw
