/*
 * Builds, combines, inverts and applies 4x4 transforms for column vectors. The builders write
 * through At or the row and column setters, which hide the column-major layout, while inversion
 * and comparison walk the flat array. Inverse and Determinant share one cofactor routine. Ortho,
 * LookAt and Inverse return a plain fallback matrix for degenerate input.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

Vector4 Matrix4x4::GetColumn(int col) const {
    return {At(0, col), At(1, col), At(2, col), At(3, col)};
}
Vector4 Matrix4x4::GetRow(int row) const {
    return {At(row, 0), At(row, 1), At(row, 2), At(row, 3)};
}

// The index must be 0..3, as At doesn't check it.
void Matrix4x4::SetColumn(int col, const Vector4& v) {
    for (int r = 0; r < 4; ++r) At(r, col) = v[static_cast<std::size_t>(r)];
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    for (int c = 0; c < 4; ++c) At(row, c) = v[static_cast<std::size_t>(c)];
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling the three rotation columns equals R * S without a full matrix product. Position
        // goes in afterwards and so stays unscaled: scale 2 and position 5 on x, without rotation,
        // send x = 1 to 7.
        r.At(row, 0) *= scale.x;
        r.At(row, 1) *= scale.y;
        r.At(row, 2) *= scale.z;
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = Identity();
    r.At(0, 3) = v.x;
    r.At(1, 3) = v.y;
    r.At(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // The columns are the rotated axes, so MultiplyVector matches q * v.
    Matrix4x4 r = Identity();
    const Vector3 cx = q * Vector3::Right(), cy = q * Vector3::Up(), cz = q * Vector3::Forward();
    // The zero w keeps the bottom row at 0, 0, 0, 1, so the matrix stays affine.
    r.SetColumn(0, {cx, 0});
    r.SetColumn(1, {cy, 0});
    r.SetColumn(2, {cz, 0});
    return r;
}

// A zero component makes the matrix singular, and Inverse then gives the zero matrix.
Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r = Identity();
    r.At(0, 0) = v.x;
    r.At(1, 1) = v.y;
    r.At(2, 2) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, which puts a point with y equal to
    // z on the edge of the view.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::kDeg2Rad * 0.5f);
    // Starts from zeros, not the identity, because element (3, 3) must be 0 for w to equal z
    // alone.
    Matrix4x4 r;
    r.At(0, 0) = aspect != 0.0f ? f / aspect : 0.0f;
    r.At(1, 1) = f;
    // Depth maps near -> -1 and far -> +1; w_clip = +z because the view looks down +Z.
    const float depth = zFar - zNear;
    // With near 1 and far 3 these two terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3
    // gives (6 - 3) / 3 = 1.
    r.At(2, 2) = depth != 0.0f ? (zFar + zNear) / depth : 0.0f;
    r.At(2, 3) = depth != 0.0f ? -2.0f * zFar * zNear / depth : 0.0f;
    r.At(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = Identity();
    const float w = right - left, h = top - bottom, d = zFar - zNear;
    // A box with no extent on some axis can't be scaled, so the identity is returned before any
    // division.
    if (w == 0.0f || h == 0.0f || d == 0.0f) return r;
    r.At(0, 0) = 2.0f / w;
    r.At(1, 1) = 2.0f / h;
    r.At(2, 2) = 2.0f / d;
    // The offsets centre the box after scaling: left 0 and right 800 give scale 0.0025 and offset
    // -1, so x = 0 maps to -1 and x = 800 to 1.
    r.At(0, 3) = -(right + left) / w;
    r.At(1, 3) = -(top + bottom) / h;
    r.At(2, 3) = -(zFar + zNear) / d;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    const Vector3 f = (target - eye).Normalized();
    // Without a view direction, as when eye and target coincide, only the camera position is
    // removed.
    if (f == Vector3::Zero()) return Translate(-eye);
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // An up vector parallel to the view direction gives no cross product. The right axis is then
    // taken from the rotation that turns +Z onto f.
    if (r == Vector3::Zero())
        r = (Quaternion::FromToRotation(Vector3::Forward(), f) * Vector3::Right()).Normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising. It replaces the caller's
    // up, which may be tilted against f.
    const Vector3 u = Vector3::Cross(f, r);
    // Rows are the camera axes: the inverse of the camera's rotation, then its position removed.
    Matrix4x4 m = Identity();
    // The negated dot products move the eye to the origin: an eye at (0, 0, -10) looking at the
    // world origin sees it at z = 10.
    m.SetRow(0, {r, -Vector3::Dot(r, eye)});
    m.SetRow(1, {u, -Vector3::Dot(u, eye)});
    m.SetRow(2, {f, -Vector3::Dot(f, eye)});
    return m;
}

Matrix4x4 Matrix4x4::Transpose() const {
    // A separate result keeps the source elements intact while they are read.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.At(row, col) = At(col, row);
    return r;
}

namespace {

// Cofactor expansion in double; returns false when the matrix is singular.
bool InvertInto(const float* s, float* out, double* determinant) {
    double a[16];
    // The copy widens the input to double to limit cancellation in the products, and lets out be
    // the same array as s.
    for (int i = 0; i < 16; ++i) a[i] = s[i];
    double inv[16];
    // inv collects the transposed cofactors, one row of the inverse per group of four. The
    // formulas hold for row-major and column-major storage alike, since the inverse of a transpose
    // is the transpose of the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of the input times the first row of inv gives the determinant.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Stored before the singular test, so Determinant gets its value for singular matrices too. A
    // null out means that only the determinant is wanted.
    if (determinant) *determinant = det;
    if (!out) return det != 0.0;
    // Only an exact zero counts as singular; a nearly singular matrix is still inverted and can
    // give very large elements. On failure out is left untouched.
    if (det == 0.0 || !std::isfinite(det)) return false;
    for (int i = 0; i < 16; ++i) out[i] = static_cast<float>(inv[i] / det);
    return true;
}

}  // namespace

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 r;
    // No real inverse is all zeros, so a caller can tell failure from the result.
    if (!InvertInto(m, r.m, nullptr)) return Zero();
    return r;
}

float Matrix4x4::Determinant() const {
    double det = 0;
    InvertInto(m, nullptr, &det);
    return static_cast<float>(det);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 v = *this * Vector4{p, 1.0f};
    // Under Perspective w equals the view depth, so this case is a point in the plane of the eye,
    // which has no finite projection.
    if (v.w == 0.0f) return v.XYZ();
    return v.XYZ() / v.w;
}

// Ignores the bottom row, so it agrees with MultiplyPoint only when that row is 0, 0, 0, 1, and
// doesn't suit projection matrices.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Scale still applies, so a unit direction may come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            // Row of a times column of b, so the product applies b to a point first and a second.
            for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, col);
            r.At(row, col) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.At(0, 0) * v.x + a.At(0, 1) * v.y + a.At(0, 2) * v.z + a.At(0, 3) * v.w,
            a.At(1, 0) * v.x + a.At(1, 1) * v.y + a.At(1, 2) * v.z + a.At(1, 3) * v.w,
            a.At(2, 0) * v.x + a.At(2, 1) * v.y + a.At(2, 2) * v.z + a.At(2, 3) * v.w,
            a.At(3, 0) * v.x + a.At(3, 1) * v.y + a.At(3, 2) * v.z + a.At(3, 3) * v.w};
}

// A matrix holding NaN is unequal even to itself, while 0 and -0 match.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    // The tolerance is absolute: near 1000 neighbouring floats lie about 6e-5 apart, so the
    // default eps demands exact equality there.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > eps) return false;
    return true;
}

}  // namespace cw
