/*
 * Starts a creature not hungry, with its last meal at 0.
 */
#include "game/core/AIEventHandler.h"

namespace cw {

AIEventHandler::AIEventHandler() : IsHungry(false), LastFedTime(0.0f) {}

}  // namespace cw
