#pragma once
// The record of one view-ray hit. A new record is made for every hit, and the hub holds it
// by shared reference (RaycastDataPtr), so its listeners are told every frame something is
// hit and an empty reference means "nothing hit".

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/core/GameTypes.h"

namespace cw {

class SceneObject;

struct RaycastData {
    /// The details of the ray hit.
    struct Hit {
        Vector3 Point;
        Vector3 Normal;
        float Distance = 0;
        Handle<cw::Collider> Collider;
    };

    /// True when the hit object carries an enabled interactable component.
    bool ObjectIsInteractable = false;
    /// The hit collider's scene object.
    Handle<SceneObject> HitObject;
    /// The enabled interactable on the hit collider's own scene object, or empty.
    Handle<cw::InteractableObject> InteractableObject;
    Hit HitInfo;
};

}  // namespace cw
