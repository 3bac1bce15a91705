#pragma once
// The hub of a living thing: the primitives its other components read, set, try and
// listen to. Creatures that need nothing more use it as is; the player and the AI hubs
// extend it. It has no behaviour of its own, and its primitives live as long as it does
// (death and respawn do not reset them).

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/core/Attempt.h"
#include "game/core/HealthEventData.h"
#include "game/core/Message.h"
#include "game/core/Value.h"

namespace cw {

class EntityEventHandler : public Component {
public:
    /// Creates every primitive with its initial value.
    EntityEventHandler();

    /// Current health.
    Value<float> Health;
    /// Request to change health by a signed amount; the entity's vitals are the tryer.
    Attempt<HealthEventData> ChangeHealth;
    /// Standing on ground.
    Value<bool> IsGrounded;
    /// Current velocity.
    Value<Vector3> Velocity;
    /// Sent once per landing with the landing speed in metres per second.
    Message<float> Land;
    /// Sent when the entity dies.
    Message<> Death;
    /// Sent when the entity comes back to life.
    Message<> Respawn;
};

}  // namespace cw
