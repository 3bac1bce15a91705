/*
 * Stores a sphere's centre and radius, reports each change through ShapeChanged(), and builds the
 * matching Bullet shape on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Bullet.h"

namespace cw {

void SphereCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = std::fabs(radius);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& s) const {
    // A btSphereShape stays round, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::make_unique<btSphereShape>(std::max(m_radius * scale, 1e-4f));
}

}  // namespace cw
