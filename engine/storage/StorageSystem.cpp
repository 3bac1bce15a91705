/*
 * Flushes whichever store Prefs() returns at the moment of each engine event.
 */
#include "engine/storage/StorageSystem.h"

#include "engine/storage/Prefs.h"

namespace cw {

void StorageSystem::EndFrame() {
    // Result ignored: failed changes stay pending for the next Commit.
    Prefs().Commit();
}

void StorageSystem::OnQuit() {
    Prefs().Save();
}

void StorageSystem::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Prefs().Commit();
}

}  // namespace cw
