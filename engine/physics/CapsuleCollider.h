#pragma once
// A capsule collider: centre, radius, total height (end to end) and the local axis it
// runs along (0 = X, 1 = Y, 2 = Z).

#include "engine/physics/Collider.h"

namespace cw {

class CapsuleCollider : public Collider {
public:
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    /// Total height including both caps; never less than twice the radius.
    void SetHeight(float height);
    int Direction() const { return m_direction; }
    /// The local axis of the capsule: 0 = X, 1 = Y, 2 = Z (others are ignored).
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;
    Vector3 ShapeCenter() const override { return m_center; }

private:
    Vector3 m_center{};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace cw
