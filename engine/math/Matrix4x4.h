#pragma once
// Column-major 4x4 float matrix: element (row, col) is m[col * 4 + row], so `m` can be
// handed to OpenGL as is. Points are column vectors: (A * B) * p == A * (B * p).
//
// Camera convention: view space is left-handed like the world (X right, Y up, the camera
// looks down +Z). Perspective and Ortho map it to OpenGL clip space: x and y in [-w, w],
// depth -w at the near plane and +w at the far plane. No handedness flip is needed because
// NDC is left-handed too (X right, Y up, Z into the screen).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace cw {

struct Matrix4x4 {
    float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }
    static constexpr Matrix4x4 Zero() { return {}; }

    /// Element at (row, col), both 0..3.
    constexpr float& At(int row, int col) { return m[col * 4 + row]; }
    constexpr float At(int row, int col) const { return m[col * 4 + row]; }
    /// Column `col` as a vector.
    Vector4 GetColumn(int col) const;
    /// Row `row` as a vector.
    Vector4 GetRow(int row) const;
    void SetColumn(int col, const Vector4& v);
    void SetRow(int row, const Vector4& v);

    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    /// Perspective projection for a view looking down +Z, OpenGL depth range [-1, 1].
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    /// Orthographic projection for a view looking down +Z, OpenGL depth range [-1, 1].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// World-to-view matrix of a camera at `eye` looking at `target` (the target ends up on +Z).
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());

    /// General inverse; the zero matrix when singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    /// Transforms a point including the projective divide (no divide when w == 0).
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Transforms a point by the affine part only (fast; no divide).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Transforms a direction (ignores translation).
    Vector3 MultiplyVector(const Vector3& v) const;
    /// The translation column.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
/// Exact element-wise equality.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

/// True when every element differs by at most eps.
bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);

}  // namespace cw
