#pragma once
// The six planes bounding what a camera can see, taken from its view-projection matrix
// (OpenGL clip space: -w <= x, y, z <= w). A plane is (n, d) with n . p + d >= 0 on the
// inside. The box test is conservative: a box is rejected only when it lies wholly
// outside one plane, so nothing the camera sees is ever dropped (a box near a corner of
// the frustum may pass without being seen).

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace cw {

class Camera;

struct Frustum {
    /// Left, right, bottom, top, near, far; normals point inwards, normalised.
    Vector4 planes[6];

    /// The frustum of a view-projection matrix (clip = viewProj * world).
    static Frustum FromMatrix(const Matrix4x4& viewProj);
    /// The frustum `camera` draws (its projection times its world-to-camera matrix).
    static Frustum Of(const Camera& camera);
    /// False only when the box lies wholly outside one of the planes.
    bool Intersects(const Bounds& box) const;
};

}  // namespace cw
