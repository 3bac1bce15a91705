/*
 * Tells whether a player save exists and clears the store for a new game while sparing the
 * settings.
 */
#include "game/shell/SaveReset.h"

#include <vector>

#include "engine/storage/Prefs.h"
#include "game/persistence/ItemListText.h"
#include "game/shell/Settings.h"

namespace cw {

bool SaveReset::HasPlayerSave() {
    const KeyValueStore& store = Prefs();
    // A stored health decides alone: at 0 the answer is false even if item text exists.
    if (store.HasKey(kHealthKey)) return store.GetFloat(kHealthKey) != 0;
    std::vector<ItemListText::Entry> entries;
    return store.HasKey(kItemKey) && ItemListText::Read(store.GetString(kItemKey), entries);
}

int SaveReset::NewGame() {
    KeyValueStore& store = Prefs();
    int deleted = 0;
    for (const StoreEntry& entry : store.Keys())
        if (!Settings::IsSettingKey(entry.key) && store.DeleteKey(entry.key)) ++deleted;
    return deleted;
}

}  // namespace cw
