/*
 * Resolves the hit's collider handle anew on each call and reaches the object, transform or body
 * through it, so a hit kept after its collider is gone yields null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace cw {

Collider* RaycastHit::GetCollider() const {
    return collider.Get();
}

SceneObject* RaycastHit::GameObject() const {
    Collider* c = collider.Get();
    return c ? &c->GameObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const {
    Collider* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

}  // namespace cw
