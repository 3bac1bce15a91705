/*
 * Writes 0 under the first-run key only when it is missing, keeping stored values.
 */
#include "game/shell/GameInitialisation.h"

#include "engine/storage/Prefs.h"

namespace cw {

void GameInitialisation::OnEnable() {
    if (m_Done) return;
    m_Done = true;
    KeyValueStore& store = Prefs();
    if (!store.HasKey(kFirstRunKey)) store.SetInt(kFirstRunKey, 0);
}

}  // namespace cw
