#pragma once
// A box collider: centre and full size in the object's local space.

#include "engine/physics/Collider.h"

namespace cw {

class BoxCollider : public Collider {
public:
    const Vector3& Center() const { return m_center; }
    /// Moves the box's centre (local space).
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return m_size; }
    /// Sets the full size (local space); negative sizes count as positive.
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;
    Vector3 ShapeCenter() const override { return m_center; }

private:
    Vector3 m_center{};
    Vector3 m_size{1, 1, 1};
};

}  // namespace cw
