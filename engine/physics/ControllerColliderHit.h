#pragma once
// A contact of the character mover with a collider during a move, handed to
// Component::OnControllerColliderHit on the mover's object.

#include "engine/math/Vector3.h"

namespace cw {

class CharacterController;
class Collider;
class Rigidbody;

struct ControllerColliderHit {
    Vector3 point;                              // world contact point
    Vector3 normal;                             // surface normal, facing the mover
    Vector3 moveDirection;                      // unit direction the mover was going when it touched
    float moveLength = 0;                       // distance travelled in that direction before the touch
    Collider* collider = nullptr;               // what was touched (valid during the call)
    Rigidbody* rigidbody = nullptr;             // its rigid body, or null
    CharacterController* controller = nullptr;  // the mover
};

}  // namespace cw
