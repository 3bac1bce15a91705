/*
 * Passes frame end and quit to whichever store Prefs() returns then.
 */
#include "engine/storage/StorageSystem.h"

#include "engine/storage/Prefs.h"

namespace cw {

void StorageSystem::EndFrame() {
    Prefs().Commit();
}

void StorageSystem::OnQuit() {
    Prefs().Save();
}

}  // namespace cw
