/*
 * Turns a local centre and full size into a Bullet box shape. The setters store their value first
 * and then call ShapeChanged, so a rebuilt shape picks up the new setting.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Bullet.h"

namespace cw {

void BoxCollider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& s) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3, since a mirrored scale counts as
    // positive.
    const btVector3 half(std::fabs(m_size.x * s.x) * 0.5f, std::fabs(m_size.y * s.y) * 0.5f,
                         std::fabs(m_size.z * s.z) * 0.5f);
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; thin boxes need a smaller one.
    const float smallest = std::min({half.x(), half.y(), half.z()});
    // At a half extent of 0.4 this would give 0.04, Bullet's default margin, so the margin has no
    // jump there.
    if (smallest < 0.4f) box->setMargin(smallest * 0.1f);
    return box;
}

}  // namespace cw
