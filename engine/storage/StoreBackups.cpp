/*
 * Names, lists, writes and prunes the copies of a store, with the file names as the only record of
 * their age. BackupOrder turns a name into a sortable stamp and number, and ListBackups filters
 * and sorts the folder with it. WriteBackup uses that list twice: first to choose a free number
 * for the current second, and at the end to find the oldest files to remove. A copy is built under
 * a temporary name and renamed once complete.
 */
#include "engine/storage/StoreBackups.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/storage/SqliteCalls.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

// The order of a backup among its siblings: the stamp, then the number added when two
// were taken in one second ("prefs-20261224-154500-2.db"). False when `name` is none.
bool BackupOrder(const std::string& name, const std::string& stem, std::pair<std::string, int>& order) {
    const std::string prefix = stem + "-";
    if (name.size() < prefix.size() + kStampLength + 3 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 3, 3, ".db") != 0)
        return false;
    // The length test above leaves at least 15 characters here, so the stamp loop stays in range.
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - 3);
    for (std::size_t i = 0; i < kStampLength; ++i)
        if (i == 8 ? rest[i] != '-' : !std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    int number = 1;
    if (rest.size() > kStampLength) {
        const std::string suffix = rest.substr(kStampLength);
        // At most five digits pass, so std::stoi cannot overflow an int. "-2" gives 2, while a
        // name without a suffix keeps 1.
        if (suffix.size() < 2 || suffix.size() > 6 || suffix[0] != '-') return false;
        for (std::size_t i = 1; i < suffix.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(suffix[i]))) return false;
        number = std::stoi(suffix.substr(1));
    }
    order = {rest.substr(0, kStampLength), number};
    return true;
}

std::string Stem(const std::string& storePath) {
    return fs::path(storePath).stem().string();
}

}  // namespace

std::string BackupFolder(const std::string& storePath) {
    return (fs::path(storePath).parent_path() / "backups").string();
}

std::vector<std::string> ListBackups(const std::string& storePath) {
    std::vector<std::pair<std::pair<std::string, int>, std::string>> found;
    std::error_code ec;
    const std::string stem = Stem(storePath);
    for (fs::directory_iterator it(BackupFolder(storePath), ec), end; !ec && it != end; it.increment(ec)) {
        std::pair<std::string, int> order;
        if (it->is_regular_file(ec) && BackupOrder(it->path().filename().string(), stem, order))
            found.push_back({order, it->path().string()});
    }
    // Numbers compare as integers, so "-10" follows "-9", which plain name order would get wrong.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& entry : found) out.push_back(std::move(entry.second));
    return out;
}

bool WriteBackup(sqlite3* db, const std::string& storePath, std::string& written, std::string& error) {
    std::error_code ec;
    const fs::path folder = BackupFolder(storePath);
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // Numbered after every backup of this second, also when older ones of it were removed,
    // so that the newest always sorts last.
    const std::string stamp = sqlite::Timestamp();
    const std::string base = (folder / (Stem(storePath) + "-" + stamp)).string();
    // Zero means no backup carries this stamp yet. With the plain name (1) and "-2" present the
    // maximum is 2, so the new file gets "-3".
    int number = 0;
    for (const std::string& existing : ListBackups(storePath)) {
        std::pair<std::string, int> order;
        if (BackupOrder(fs::path(existing).filename().string(), Stem(storePath), order) &&
            order.first == stamp)
            number = std::max(number, order.second);
    }
    written = number == 0 ? base + ".db" : base + "-" + std::to_string(number + 1) + ".db";
    // Ending in ".part", the name is not matched by BackupOrder, so an unfinished copy is neither
    // listed nor counted.
    const std::string partial = written + ".part";

    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
        if (backup) {
            // -1 copies all remaining pages in one step, which reports success as SQLITE_DONE, not
            // SQLITE_OK.
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(copy);
        }
    }
    if (rc != SQLITE_OK) error = sqlite::ErrorText(copy, rc);
    // The copy keeps the store's journal mode; a backup is a plain file, read without a log.
    if (rc == SQLITE_OK && (rc = sqlite::Exec(copy, "PRAGMA journal_mode=DELETE")) != SQLITE_OK)
        error = sqlite::ErrorText(copy, rc);
    sqlite3_close_v2(copy);
    if (rc == SQLITE_OK) fs::rename(partial, written, ec);
    if (rc != SQLITE_OK || ec) {
        if (ec) error = ec.message();
        // The removals reuse `ec`, so the rename's message has to be saved first.
        fs::remove(partial, ec);
        fs::remove(partial + "-journal", ec);
        return false;
    }
    const std::vector<std::string> all = ListBackups(storePath);
    // With seven backups indexes 0 and 1 go; with five or fewer none do. Adding on the left avoids
    // an unsigned subtraction wrapping below zero. A failed removal does not fail the backup.
    for (std::size_t i = 0; i + kBackupsKept < all.size(); ++i) fs::remove(all[i], ec);
    return true;
}

}  // namespace cw
