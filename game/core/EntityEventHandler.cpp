/*
 * Starts every hub at 100 health, grounded and with zero velocity.
 */
#include "game/core/EntityEventHandler.h"

namespace cw {

EntityEventHandler::EntityEventHandler() : Health(100.0f), IsGrounded(true), Velocity(Vector3::Zero()) {}

}  // namespace cw
