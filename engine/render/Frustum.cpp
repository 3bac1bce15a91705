#include "engine/render/Frustum.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace cw {

Frustum Frustum::FromMatrix(const Matrix4x4& viewProj) {
    // Each plane is the last row of the matrix plus or minus one of the others
    // (x >= -w is row3 + row0, and so on).
    const Vector4 r0 = viewProj.GetRow(0), r1 = viewProj.GetRow(1), r2 = viewProj.GetRow(2),
                  r3 = viewProj.GetRow(3);
    auto add = [](const Vector4& a, const Vector4& b, float s) {
        return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    Frustum f;
    f.planes[0] = add(r3, r0, 1);
    f.planes[1] = add(r3, r0, -1);
    f.planes[2] = add(r3, r1, 1);
    f.planes[3] = add(r3, r1, -1);
    f.planes[4] = add(r3, r2, 1);
    f.planes[5] = add(r3, r2, -1);
    for (Vector4& p : f.planes) {
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0) p = Vector4{p.x / len, p.y / len, p.z / len, p.w / len};
    }
    return f;
}

Frustum Frustum::Of(const Camera& camera) {
    return FromMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        // Distance of the box's corner furthest along the plane's normal.
        const float reach =
            std::abs(p.x) * box.extents.x + std::abs(p.y) * box.extents.y + std::abs(p.z) * box.extents.z;
        const float centre = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        if (centre + reach < 0) return false;
    }
    return true;
}

}  // namespace cw
