#pragma once
// A sphere collider: centre in local space and radius (scaled by the largest scale axis).

#include "engine/physics/Collider.h"

namespace cw {

class SphereCollider : public Collider {
public:
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return m_radius; }
    /// Sets the radius (negative counts as positive).
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;
    Vector3 ShapeCenter() const override { return m_center; }

private:
    Vector3 m_center{};
    float m_radius = 0.5f;
};

}  // namespace cw
