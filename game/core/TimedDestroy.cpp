/*
 * Schedules the object's destruction once, at Start, with a negative lifetime raised to zero.
 */
#include "game/core/TimedDestroy.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace cw {

void TimedDestroy::Start() {
    Destroy(&GameObject(), std::max(0.0f, m_Lifetime));
}

}  // namespace cw
