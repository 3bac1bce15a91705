/*
 * Turns a radius, a total height and a local axis into one of Bullet's three capsule shapes.
 * Setters store the value and then call ShapeChanged; scaling and the lower limits are applied
 * only when the shape is built.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Bullet.h"

namespace cw {

void CapsuleCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2 || axis == m_direction) return;
    m_direction = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& s) const {
    const float a[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const int d = m_direction;
    const float along = a[d];
    // The modulo picks the other two axes: for d = 2 they are 0 and 1. The cross-section must stay
    // round, so the larger scale wins.
    const float across = std::max(a[(d + 1) % 3], a[(d + 2) % 3]);
    const float radius = std::max(m_radius * across, 1e-4f);
    const float height = std::max(m_height * along, 2 * radius);
    // Bullet wants the length without the caps: radius 0.5 and height 2 give 1. The clamp above
    // keeps this from going negative; a height of 0.6 gives 0, a sphere.
    const float cylinder = height - 2 * radius;
    switch (d) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace cw
