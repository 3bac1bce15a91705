#pragma once
// Copies of a store taken before a session first writes to it, in "backups/" beside the
// store: "backups/<name>-YYYYMMDD-HHMMSS.db" for the store "<name>.db" (so
// "backups/prefs-20261224-154500.db"), the newest kBackupsKept of them kept. Each is a
// complete store file made with SQLite's online backup, which copies a consistent state
// of a live WAL store (a file copy could catch the file without its log).

#include <string>
#include <vector>

struct sqlite3;

namespace cw {

/// How many backups of one store are kept.
inline constexpr int kBackupsKept = 5;

/// The folder the backups of `storePath` go to.
std::string BackupFolder(const std::string& storePath);
/// The backups of `storePath`, oldest first. Files in the folder that are not named as
/// backups of this store are not listed (and never removed).
std::vector<std::string> ListBackups(const std::string& storePath);
/// Copies the database `db` has open as the store `storePath` into a new backup, then
/// removes the oldest beyond kBackupsKept. True with the new file in `written`; false with
/// `error` (no partial file is left under a backup's name).
bool WriteBackup(sqlite3* db, const std::string& storePath, std::string& written, std::string& error);

}  // namespace cw
