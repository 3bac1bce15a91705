/*
 * Translates two animation event names into the melee weapon's messages and reports every other
 * name as unhandled.
 */
#include "game/equipment/FPMeleeEventHandler.h"

namespace cw {

bool FPMeleeEventHandler::OnAnimationEvent(std::string_view name, const AnimationEventArgs&) {
    if (name == kHitEvent) {
        On_Hit();
        return true;
    }
    if (name == kWooshEvent) {
        On_Woosh();
        return true;
    }
    return false;
}

}  // namespace cw
