#pragma once
// The result of a ray or sphere cast.

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"

namespace cw {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point;              // world point of contact
    Vector3 normal;             // surface normal at the point, facing the caster
    float distance = 0;         // from the cast's origin along its direction
    int triangleIndex = -1;     // triangle of a mesh or terrain collider; -1 for other shapes
    Handle<Collider> collider;  // empty once the collider is gone

    /// The collider hit, or null when it no longer exists.
    Collider* GetCollider() const;
    /// The hit collider's own scene object, or null.
    SceneObject* GameObject() const;
    /// The hit collider's transform, or null.
    Transform* GetTransform() const;
    /// The rigid body the hit collider belongs to, or null.
    Rigidbody* GetRigidbody() const;
};

}  // namespace cw
