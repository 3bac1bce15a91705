#pragma once
// The key-value store behind the game's saves: strings, 32-bit integers and floats by
// text key, kept in one SQLite table (layout in docs/storage.md).
//
// The whole table is read into memory when the store opens. Reads are answered from
// memory; writes change memory at once and are remembered as pending until Commit (or
// Save, or destruction) writes every pending change in one transaction. The main loop
// calls Commit at the end of every frame, so a killed process loses at most the last
// frame and never corrupts the file (WAL journal, synchronous=NORMAL).
//
// Commits only append to the write-ahead log. Copying the log back into the file (a
// checkpoint, with two disk syncs) runs on a background thread when the log passes
// kWalCheckpointPages and after an explicit Save, and on close; a commit checkpoints by
// itself only when the log reaches kWalLimitPages because the background ones cannot
// keep up, so the log stays bounded.
//
// Reading a key as another kind than it was written with gives the default, as does a
// missing key. Writing a key with another kind replaces it, kind included.
//
// A store opened on a file holds that file's lock (StoreLock) while it lives, and copies
// the file to a backup (StoreBackups.h) before its first write.
//
// Not thread-safe: the game uses it from the main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cw {

class StoreLock;
class WalCheckpointer;

/// Why Open gave no store.
enum class StoreOpenFailure {
    None,
    InUse,        // another game or command holds the store's lock
    Unavailable,  // anything else (logged): no folder, a newer store, unwritable, locked file...
};

enum class StoreValueKind { String, Int, Float };

/// "string", "int" or "float" (the text kept in the table's type column).
const char* StoreValueKindName(StoreValueKind kind);

/// One key as the list command shows it.
struct StoreEntry {
    std::string key;
    StoreValueKind kind = StoreValueKind::String;
    std::string value;  // strings as they are, ints in decimal, floats as FormatFloat
};

class KeyValueStore {
public:
    /// Path of an in-memory store that is never written anywhere.
    static constexpr const char* kMemoryPath = ":memory:";
    /// Log length in pages (4 KiB each) at which a background checkpoint is asked for.
    static constexpr int kWalCheckpointPages = 1000;
    /// Log length at which a commit checkpoints by itself rather than let the log grow.
    static constexpr int kWalLimitPages = 4000;

    /// Opens (or creates) the store at `path` for writing and takes its lock; ":memory:"
    /// gives a fresh in-memory store and an empty path the default store. The file is
    /// examined before anything changes it: one that is no store of this game (garbage,
    /// damaged, another program's database, a table it cannot write) is logged, renamed to
    /// "<path>.broken-YYYYMMDD-HHMMSS" unchanged and replaced by a fresh store. Null (logged,
    /// with the reason in `failure`) when no store can be had at `path` without risking
    /// data: in use by another game, from a newer version, unwritable, a folder.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path, StoreOpenFailure* failure = nullptr);
    /// Reads the store at `path` (empty: the default store) into a store that only answers
    /// reads: nothing at the path, beside it or in it is created, moved or changed, and the
    /// lock is not needed (a running game may hold it). A missing file reads as an empty
    /// store. Null with `error` when the file is no readable store of this version.
    static std::unique_ptr<KeyValueStore> OpenForReading(const std::string& path, std::string& error);
    /// UserDataFolder()/prefs.db (by default ~/.local/share/cinderwood/prefs.db); empty
    /// when the user has no data folder at all.
    static std::string DefaultPath();

    /// Writes pending changes, then closes.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The string at `key`; `fallback` when missing or not a string.
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    /// The integer at `key`; `fallback` when missing or not an integer.
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
    /// The float at `key` (exactly as written); `fallback` when missing or not a float.
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    /// True when `key` holds a value of any kind.
    bool HasKey(const std::string& key) const;
    /// The kind stored at `key`; false when missing.
    bool TryGetKind(const std::string& key, StoreValueKind& kind) const;

    /// Stores a string (buffered until the next Commit).
    void SetString(const std::string& key, const std::string& value);
    /// Stores a 32-bit integer (buffered until the next Commit).
    void SetInt(const std::string& key, std::int32_t value);
    /// Stores a float (buffered until the next Commit).
    void SetFloat(const std::string& key, float value);
    /// Removes `key`; false when it was not there.
    bool DeleteKey(const std::string& key);
    /// Removes every key.
    void DeleteAll();
    /// Makes this store hold exactly the keys of `other` (a restored backup).
    void ReplaceAllWith(const KeyValueStore& other);

    /// Writes pending changes in one transaction; does nothing when there are none.
    /// False (logged once per run of failures) when the write failed; the changes stay
    /// pending and are tried again by the next Commit.
    bool Commit();
    /// An explicit save: Commit, then a background checkpoint of what the log holds.
    bool Save();
    /// True when changes wait for a Commit.
    bool HasPendingChanges() const { return m_clearAll || !m_dirty.empty(); }

    /// Every key with its kind and value text, sorted by key bytes.
    std::vector<StoreEntry> Keys() const;
    /// Number of keys.
    std::size_t Count() const { return m_values.size(); }
    /// The path the store was opened with (":memory:" for in-memory stores).
    const std::string& Path() const { return m_path; }
    /// Runs SQLite's integrity check on the file; true when it reports "ok".
    bool CheckIntegrity() const;
    /// Background checkpoints run so far (always 0 in memory).
    std::uint64_t BackgroundCheckpoints() const;
    /// The backup this session made before its first write; empty when none was needed
    /// (in memory, an empty store, nothing written yet) or it failed.
    const std::string& LastBackup() const { return m_lastBackup; }

private:
    struct Value {
        StoreValueKind kind = StoreValueKind::String;
        std::int32_t i = 0;
        float f = 0.0f;
        std::string s;
    };

    KeyValueStore(std::string path, sqlite3* db);
    static std::unique_ptr<KeyValueStore> OpenFile(const std::string& path, StoreOpenFailure& failure);
    void BackUpBeforeFirstWrite();
    bool Prepare();
    bool Load();
    bool WriteRow(const std::string& key, const Value& value);
    bool DeleteRow(const std::string& key);
    void Set(const std::string& key, Value value);
    /// SQLite's hook after every commit to the log, with the log's length in pages.
    static int OnWalCommit(void* store, sqlite3* db, const char* name, int pages);

    std::string m_path;
    sqlite3* m_db = nullptr;  // null in a store opened for reading (its rows are in memory)
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::unordered_map<std::string, Value> m_values;
    std::unordered_set<std::string> m_dirty;  // keys whose row must be rewritten or removed
    bool m_clearAll = false;                  // every row goes before the dirty keys are written
    bool m_failing = false;                   // the last Commit failed (its error was logged)
    int m_walPages = 0;                       // the log's length after the last commit
    bool m_backupDue = false;                 // the file held keys and nothing was written yet
    std::string m_lastBackup;
    std::unique_ptr<WalCheckpointer> m_checkpointer;  // null in memory (SQLite then checkpoints itself)
    std::unique_ptr<StoreLock> m_lock;                // released after the connection closed
};

}  // namespace cw
