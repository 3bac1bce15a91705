#pragma once
// A height-field collider. Samples lie on a square grid of `resolution` x `resolution`
// points spanning `size.x` by `size.z` from the object's position; each sample is a height
// in metres above the object's position. Index of sample (x, z) is z * resolution + x.
// The terrain component fills it; queries report it as the collider of terrain hits.

#include <vector>

#include "engine/physics/Collider.h"

namespace cw {

class TerrainCollider : public Collider {
public:
    /// Replaces the height samples (ignored unless heights.size() == resolution^2 and resolution >= 2).
    bool SetHeights(int resolution, std::vector<float> heights, const Vector3& size);
    int Resolution() const { return m_resolution; }
    const Vector3& Size() const { return m_size; }
    const std::vector<float>& Heights() const { return m_heights; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;
    Vector3 ShapeCenter() const override;
    bool FollowsRotation() const override { return false; }
    bool IsConcave() const override { return true; }

private:
    int m_resolution = 0;
    Vector3 m_size{};
    std::vector<float> m_heights;  // the shape reads this array; it lives as long as the shape
    float m_min = 0, m_max = 0;
};

}  // namespace cw
