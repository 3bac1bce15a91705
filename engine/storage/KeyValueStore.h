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

class WalCheckpointer;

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

    /// Opens (or creates) the store at `path`; ":memory:" gives a fresh in-memory store and
    /// an empty path the default store. A file that is not a valid store is logged, renamed
    /// to "<path>.broken-YYYYMMDD-HHMMSS" and replaced by a fresh store. Null (logged) only
    /// when no store can be had at `path` at all (locked by another process, unwritable folder).
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);
    /// UserDataFolder()/prefs.db (by default ~/.local/share/cinderwood/prefs.db).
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

private:
    struct Value {
        StoreValueKind kind = StoreValueKind::String;
        std::int32_t i = 0;
        float f = 0.0f;
        std::string s;
    };

    KeyValueStore(std::string path, sqlite3* db);
    bool Prepare();
    bool Load();
    bool WriteRow(const std::string& key, const Value& value);
    bool DeleteRow(const std::string& key);
    void Set(const std::string& key, Value value);
    /// SQLite's hook after every commit to the log, with the log's length in pages.
    static int OnWalCommit(void* store, sqlite3* db, const char* name, int pages);

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::unordered_map<std::string, Value> m_values;
    std::unordered_set<std::string> m_dirty;  // keys whose row must be rewritten or removed
    bool m_clearAll = false;                  // every row goes before the dirty keys are written
    bool m_failing = false;                   // the last Commit failed (its error was logged)
    int m_walPages = 0;                       // the log's length after the last commit
    std::unique_ptr<WalCheckpointer> m_checkpointer;  // null in memory (SQLite then checkpoints itself)
};

}  // namespace cw
