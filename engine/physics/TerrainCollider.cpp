#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "engine/physics/detail/Bullet.h"

namespace cw {

bool TerrainCollider::SetHeights(int resolution, std::vector<float> heights, const Vector3& size) {
    if (resolution < 2 ||
        heights.size() != static_cast<size_t>(resolution) * static_cast<size_t>(resolution) ||
        !(size.x > 0) || !(size.z > 0))
        return false;
    // The old shape reads the old array until it is rebuilt below.
    std::vector<float> old = std::move(m_heights);
    m_heights = std::move(heights);
    m_resolution = resolution;
    m_size = size;
    const auto [lo, hi] = std::minmax_element(m_heights.begin(), m_heights.end());
    m_min = *lo;
    m_max = std::max(*hi, *lo + 1e-3f);
    ShapeChanged();
    return true;
}

Vector3 TerrainCollider::ShapeCenter() const {
    // Bullet centres the height field on its bounding box.
    return {m_size.x * 0.5f, (m_min + m_max) * 0.5f, m_size.z * 0.5f};
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vector3&) const {
    if (m_resolution < 2) return nullptr;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(m_resolution, m_resolution, m_heights.data(),
                                                             m_min, m_max, 1, false);
    const float n = static_cast<float>(m_resolution - 1);
    shape->setLocalScaling(btVector3(m_size.x / n, 1.0f, m_size.z / n));
    shape->buildAccelerator();  // faster ray casts over large grids
    return shape;
}

}  // namespace cw
