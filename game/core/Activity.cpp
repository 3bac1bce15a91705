/*
 * Logs the warning for TryStart, which then refuses the start.
 */
#include "game/core/Activity.h"

#include "engine/core/Log.h"

namespace cw {

void Activity::WarnNoStartTryer() {
    Log::Warning(kNoTryerWarning);
}

}  // namespace cw
