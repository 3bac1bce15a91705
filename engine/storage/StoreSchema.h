#pragma once
// The store's file layout (docs/storage.md) and the statements that read and write it, in
// one place so that the check of a file at open tries exactly what the store will run.

namespace cw::store_schema {

/// PRAGMA user_version of the files this code writes.
inline constexpr int kFormatVersion = 1;
/// How long a statement waits for a lock another connection holds.
inline constexpr int kBusyTimeoutMs = 200;

inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('string', 'int', 'float')),"
    " value)";
inline constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
inline constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
inline constexpr const char* kDeleteAll = "DELETE FROM prefs";
inline constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

}  // namespace cw::store_schema
