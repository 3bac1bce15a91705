/*
 * Reads and writes one float under a fixed key, refusing a stored value of another kind or outside
 * the range.
 */
#include "game/world/TimeOfDaySave.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"

namespace cw {

bool TimeOfDaySave::TryRead(float& time) {
    const KeyValueStore& store = Prefs();
    StoreValueKind kind{};
    // A missing key is normal for a new game, so it returns without a warning.
    if (!store.TryGetKind(kKey, kind)) return false;
    const float stored = store.GetFloat(kKey, -1);
    if (kind != StoreValueKind::Float || !std::isfinite(stored) || stored < 0 || stored >= 1) {
        Log::Warning(kUnreadableWarning);
        return false;
    }
    time = stored;
    return true;
}

void TimeOfDaySave::Write(float time) {
    Prefs().SetFloat(kKey, time);
}

}  // namespace cw
