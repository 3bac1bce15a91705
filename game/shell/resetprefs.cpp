/*
 * Empties the whole preference store in one call, without asking first.
 */
#include "game/shell/resetprefs.h"

#include "engine/storage/Prefs.h"

namespace cw {

void resetprefs::resestspr() {
    Prefs().DeleteAll();
}

}  // namespace cw
