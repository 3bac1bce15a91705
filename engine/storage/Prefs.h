#pragma once
// The process-wide store the game saves into. The executable opens it from its --store
// option; tests and tools that set none get a fresh in-memory store on first use.

#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace cw {

/// The current store (an in-memory one is created when none was set).
KeyValueStore& Prefs();
/// Makes `store` current; the previous one writes its pending changes and closes. Null
/// leaves no store, so the next Prefs() creates an in-memory one.
void SetPrefs(std::unique_ptr<KeyValueStore> store);
/// Opens `path` (empty: the default store) and makes it current. When it cannot be opened
/// (already logged) an in-memory store is used instead, so the game goes on; returns false
/// then, with the reason in `failure`.
bool OpenPrefs(const std::string& path, StoreOpenFailure* failure = nullptr);

}  // namespace cw
