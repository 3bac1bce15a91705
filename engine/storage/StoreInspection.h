#pragma once
// What lies at a store's path, found out without changing a byte of it: the check runs on
// a read-only connection that creates no file beside the store, and the trial writes run
// on a copy in memory. Only after it may the store switch the file to WAL or add its
// table, so a file that is not the game's is set aside (or left) exactly as it was found.

#include <string>

struct sqlite3;

namespace cw {

enum class StoreCondition {
    Missing,      // nothing at the path: a store may be created there
    Usable,       // a sound store of this version, or an empty database
    Unusable,     // garbage, damaged, another program's database, or a prefs table the
                  // store cannot write: to be moved aside for a fresh store
    Newer,        // a store of a newer version of the game: to be left as it is
    Unavailable,  // cannot be examined now (locked by a writer, unreadable, a folder)
};

struct StoreInspection {
    StoreCondition condition = StoreCondition::Missing;
    std::string reason;  // why it is not Usable, for the log
};

/// Examines the file at `path`.
StoreInspection InspectStore(const std::string& path);

/// Opens `path` read-only without creating a file beside it (a WAL store read the usual
/// way leaves an empty -wal and -shm behind). Returns SQLite's code; `db` must be closed
/// by the caller either way.
int OpenStoreReadOnly(const std::string& path, sqlite3** db);

}  // namespace cw
