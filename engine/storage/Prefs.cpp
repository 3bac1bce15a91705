/*
 * Keeps one owning pointer to the store in a function-local static, which Prefs() fills on first
 * use and SetPrefs() replaces. OpenPrefs() ends in SetPrefs() whether the file opened or the
 * in-memory fallback took over.
 */
#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"

namespace cw {
namespace {
std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

KeyValueStore& Prefs() {
    auto& store = Current();
    if (!store) store = KeyValueStore::Open(KeyValueStore::kMemoryPath);
    return *store;
}

// Destroys the previous store, so references taken earlier from Prefs() dangle from here on.
void SetPrefs(std::unique_ptr<KeyValueStore> store) {
    Current() = std::move(store);
}

bool OpenPrefs(const std::string& path, StoreOpenFailure* failure) {
    StoreOpenFailure why = StoreOpenFailure::None;
    auto store = KeyValueStore::Open(path, &why);
    if (failure) *failure = why;
    const bool opened = store != nullptr;
    if (!opened) {
        // A game refused for a store in use stops; the others play on without saving.
        if (why != StoreOpenFailure::InUse)
            Log::Warning("Nothing will be saved in this run: using a store in memory.");
        store = KeyValueStore::Open(KeyValueStore::kMemoryPath);
    }
    SetPrefs(std::move(store));
    return opened;
}

}  // namespace cw
