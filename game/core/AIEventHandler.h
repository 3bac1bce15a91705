#pragma once
// A creature's hub: the entity primitives plus hunger and the activities its actions drive.

#include "game/core/Activity.h"
#include "game/core/EntityEventHandler.h"
#include "game/core/Value.h"

namespace cw {

class AIEventHandler : public EntityEventHandler {
public:
    /// Creates every primitive with its initial value.
    AIEventHandler();

    Value<bool> IsHungry;
    /// Game time in seconds of the last meal.
    Value<float> LastFedTime;
    Activity Patrol;
    Activity Chase;
    Activity Attack;
    Activity RunAway;
};

}  // namespace cw
