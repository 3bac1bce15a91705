/*
 * Keeps typed key-value pairs in memory and mirrors them to an SQLite table. Opening loads the
 * rows into a map, and the getters answer from that map without touching the database. Setters and
 * deletes change the map and note the key as dirty; Commit then writes the dirty keys in one
 * transaction, and keeps them noted if it fails so that a later call tries again. Save is Commit
 * plus a request to move the write-ahead log into the file in the background. Destroying a store
 * commits what is still pending.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/UserDataFolder.h"
#include "engine/storage/SqliteCalls.h"
#include "engine/storage/StoreBackups.h"
#include "engine/storage/StoreInspection.h"
#include "engine/storage/StoreLock.h"
#include "engine/storage/StoreSchema.h"
#include "engine/storage/WalCheckpointer.h"

// Opening a store: take the file's lock, examine the file read-only (StoreInspection),
// and only then open it for writing. A file found unusable is moved aside for a fresh
// store; one that may hold data that is fine (in use, newer, unwritable, unreadable right
// now) is left exactly as it is and Open answers null.

namespace cw {
namespace {

using sqlite::BindText;
using sqlite::ErrorText;
using sqlite::Exec;
using sqlite::QueryText;
using namespace store_schema;

// Renames the store and its journal companions to a free "<path>.broken-<time>" name;
// false (with `error`) when the store itself could not be moved.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
    namespace fs = std::filesystem;
    // Candidates are the base name, then the same with -2, -3 and so on. A leftover log under a
    // candidate name also counts as taken, because SQLite would pair it with the store moved
    // there.
    const std::string base = path + ".broken-" + sqlite::Timestamp();
    std::error_code ec;
    movedTo = base;
    for (int n = 2; fs::exists(movedTo, ec) || fs::exists(movedTo + "-wal", ec); ++n)
        movedTo = base + "-" + std::to_string(n);
    // The store itself moves first: if that fails, its journals have not been touched and still
    // match it.
    fs::rename(path, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A log or rollback journal left behind would be replayed into the fresh file: one with
    // content goes along (it belongs to the moved file), an empty one goes. The -shm index
    // is rebuilt anyway.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string companion = path + suffix;
        if (fs::exists(companion, ec) && fs::file_size(companion, ec) > 0)
            fs::rename(companion, movedTo + suffix, ec);
        // After a successful rename there is nothing left under this name, and removing a missing
        // file is not an error.
        fs::remove(companion, ec);
    }
    fs::remove(path + "-shm", ec);
    return true;
}

}  // namespace

// These words are also the contents of the table's type column: WriteRow stores them and Load
// compares against the same spellings. Changing one makes Load skip the rows already saved under
// the old word.
const char* StoreValueKindName(StoreValueKind kind) {
    switch (kind) {
        case StoreValueKind::Int:
            return "int";
        case StoreValueKind::Float:
            return "float";
        case StoreValueKind::String:
            break;
    }
    return "string";
}

// Takes ownership of `db`, which may be null: OpenForReading builds its store without a
// connection.
KeyValueStore::KeyValueStore(std::string path, sqlite3* db) : m_path(std::move(path)), m_db(db) {}

KeyValueStore::~KeyValueStore() {
    // Has to come before the statements are finalized, since Commit writes through them. A failure
    // here is logged, but there is no later retry.
    if (m_db) Commit();
    // The background connection goes first, so that closing the store's own, now the
    // last one, checkpoints the whole log into the file and removes it.
    m_checkpointer.reset();
    // SQLite accepts null in these calls, so a store that failed halfway through opening, or one
    // opened for reading, takes the same path. The file lock is a member and is released after
    // this body, once the connection has been closed.
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_deleteAll);
    sqlite3_close_v2(m_db);
}

std::string KeyValueStore::DefaultPath() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / "prefs.db").string();
}

// Opens a file already examined and found usable (or missing); null with the reason in
// `failure` when that fails, which then is a matter of the disk, not of the file's content.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::string& path, StoreOpenFailure& failure) {
    const bool inMemory = path == kMemoryPath;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Wrapped before the result is checked, because SQLite normally hands out a connection even
    // when opening fails. From here on the store's destructor closes it on each early return.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(path, db));
    auto fail = [&](const std::string& reason) {
        failure = StoreOpenFailure::Unavailable;
        Log::Error("Save store '" + path + "' cannot be used (" + reason + "); it was left as it is.");
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(ErrorText(db, rc));
    // SQLite falls back to read-only access when it may not write the file and still reports
    // success, so this needs its own check.
    if (!inMemory && sqlite3_db_readonly(db, "main") == 1) return fail("the file cannot be written");
    // Set before the first statement, so that the setup below waits for a lock held elsewhere
    // instead of failing at once.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string text;
    int step = QueryText(db, "PRAGMA journal_mode=WAL", text);
    if (step == SQLITE_OK) step = Exec(db, "PRAGMA synchronous=NORMAL");
    if (step == SQLITE_OK) step = QueryText(db, "PRAGMA user_version", text);
    // A database just created by SQLite has user_version 0. The version is stamped as the last
    // step of the setup, so a file whose setup broke off still reads 0 and is stamped at a later
    // opening.
    const bool fresh = step == SQLITE_OK && std::atoi(text.c_str()) == 0;
    if (step == SQLITE_OK) step = Exec(db, kCreateTable);
    if (step != SQLITE_OK) return fail(ErrorText(db, step));
    // The table must exist by now, as SQLite resolves table names when a statement is prepared.
    if (!store->Prepare() || !store->Load()) return fail(ErrorText(db, sqlite3_errcode(db)));
    if (fresh && (step = Exec(db, "PRAGMA user_version=1")) != SQLITE_OK) return fail(ErrorText(db, step));
    if (!inMemory) {
        // A store without rows has nothing worth copying. Otherwise the first Commit with changes
        // makes the backup, so a session that just reads makes none.
        store->m_backupDue = !store->m_values.empty();
        // Our hook replaces SQLite's automatic checkpoint, which would run on the frame
        // whose commit filled the log. Without a background connection that one stays.
        store->m_checkpointer = WalCheckpointer::Start(path);
        // The hook receives a plain pointer to the store. It stays valid while the unique_ptr is
        // passed on to the caller, because moving the pointer does not move the object.
        if (store->m_checkpointer)
            sqlite3_wal_hook(db, &KeyValueStore::OnWalCommit, store.get());
        else
            Log::Info("Save store '" + path + "': no background checkpoints, SQLite checkpoints on commit.");
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& requested,
                                                   StoreOpenFailure* failureOut) {
    namespace fs = std::filesystem;
    // Stands in when the caller passes no place for the reason, so the code below can assign to
    // `failure` without checking.
    StoreOpenFailure ignored = StoreOpenFailure::None;
    StoreOpenFailure& failure = failureOut ? *failureOut : ignored;
    failure = StoreOpenFailure::None;
    // An in-memory store has no file, so it skips the folder, the lock and the inspection.
    if (requested == kMemoryPath) {
        auto store = OpenFile(requested, failure);
        if (!store) Log::Error("Could not create an in-memory save store.");
        return store;
    }
    const std::string path = requested.empty() ? DefaultPath() : requested;
    if (path.empty()) {
        failure = StoreOpenFailure::Unavailable;
        Log::Error(
            "There is no folder for the save store: neither XDG_DATA_HOME nor HOME is an absolute path "
            "and the account has no home folder.");
        return nullptr;
    }
    const std::string what = "Save store '" + path + "' ";

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // Locked before the inspection, so that another holder of the same lock cannot change the file
    // between examining and opening it. Until the store takes it over, the lock belongs to this
    // function, and each early return releases it.
    std::unique_ptr<StoreLock> lock;
    std::string error;
    switch (StoreLock::Acquire(path, lock, error)) {
        case StoreLock::Result::Locked:
            break;
        case StoreLock::Result::InUse:
            failure = StoreOpenFailure::InUse;
            Log::Error(what + "cannot be used: the save is in use by another Cinderwood.");
            return nullptr;
        case StoreLock::Result::Failed:
            failure = StoreOpenFailure::Unavailable;
            Log::Error(what + "cannot be " + (fs::exists(path, ec) ? "used" : "created") + " (" + error +
                       ").");
            return nullptr;
    }

    const StoreInspection found = InspectStore(path);
    std::string movedTo;
    // A missing or usable file goes straight on to OpenFile. An unusable one gets there after it
    // has been moved aside, when its path is free and OpenFile creates a new database.
    switch (found.condition) {
        case StoreCondition::Missing:
        case StoreCondition::Usable:
            break;
        case StoreCondition::Newer:
        case StoreCondition::Unavailable:
            failure = StoreOpenFailure::Unavailable;
            Log::Error(what + "cannot be used (" + found.reason + "); it was left as it is.");
            return nullptr;
        case StoreCondition::Unusable:
            if (!MoveAside(path, movedTo, error)) {
                failure = StoreOpenFailure::Unavailable;
                Log::Error(what + "cannot be read (" + found.reason + ") and could not be moved aside (" +
                           error + ").");
                return nullptr;
            }
            break;
    }
    auto store = OpenFile(path, failure);
    if (!store) return nullptr;
    // From here the lock lives as long as the store.
    store->m_lock = std::move(lock);
    // Reported after the opening has succeeded, because the message states that a fresh store was
    // started.
    if (!movedTo.empty())
        Log::Error(what + "cannot be read (" + found.reason + "); moved it to '" + movedTo +
                   "' and started a fresh store.");
    return store;
}

// Reads the rows once and returns a store without a connection. It takes no lock and creates
// neither folder nor file. A missing file gives an empty store and leaves `error` untouched; null
// means that the file could not be read.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenForReading(const std::string& requested,
                                                             std::string& error) {
    const std::string path = requested.empty() ? DefaultPath() : requested;
    if (path.empty()) {
        error = "there is no folder for the save store (neither XDG_DATA_HOME nor HOME is an absolute path)";
        return nullptr;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(path, nullptr));
    const StoreInspection found = InspectStore(path);
    if (found.condition == StoreCondition::Missing) return store;
    if (found.condition != StoreCondition::Usable) {
        error = found.reason;
        return nullptr;
    }
    sqlite3* db = nullptr;
    int rc = OpenStoreReadOnly(path, &db);
    // Lent to the store for the moment because Load reads through m_db.
    store->m_db = db;
    std::string tables;
    // A database without the table counts as an empty store, where Load would fail on the missing
    // name. NOCASE matches the way SQLite itself compares table names.
    if (rc == SQLITE_OK)
        rc = QueryText(
            db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs' COLLATE NOCASE",
            tables);
    const bool loaded = rc == SQLITE_OK && (tables == "0" || store->Load());
    // The error text belongs to the connection, so it is fetched before the close below.
    if (!loaded) error = ErrorText(db, rc == SQLITE_OK ? sqlite3_errcode(db) : rc);
    // Only the rows are kept: the store answers from memory and writes nowhere.
    store->m_db = nullptr;
    sqlite3_close_v2(db);
    return loaded ? std::move(store) : nullptr;
}

bool KeyValueStore::Prepare() {
    // Tells SQLite that the statement will be kept and reused for a long time. The chain below
    // stops at the first failure.
    auto prepare = [&](const char* sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
    };
    return prepare(kUpsert, m_upsert) && prepare(kDelete, m_delete) && prepare(kDeleteAll, m_deleteAll);
}

bool KeyValueStore::Load() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) return false;
    auto text = [&](int column) {
        // Taking the bytes with an explicit length keeps text that contains a zero byte whole. The
        // pointer is null for NULL and for zero-length values, which both become an empty string.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    };
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Value value;
        const std::string type = text(1);
        // Rows edited by hand into something this code cannot represent read as missing.
        if (type == "string") {
            value.kind = StoreValueKind::String;
            value.s = text(2);
        } else if (type == "int") {
            const sqlite3_int64 i = sqlite3_column_int64(stmt, 2);
            // A stored 3000000000 exceeds the 32-bit maximum of 2147483647; the row is skipped
            // instead of being cut to a wrong number.
            if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
                continue;
            value.kind = StoreValueKind::Int;
            value.i = static_cast<std::int32_t>(i);
        } else if (type == "float") {
            value.kind = StoreValueKind::Float;
            // SQLite keeps NaN as NULL.
            value.f = sqlite3_column_type(stmt, 2) == SQLITE_NULL
                          ? std::numeric_limits<float>::quiet_NaN()
                          : static_cast<float>(sqlite3_column_double(stmt, 2));
        } else {
            continue;
        }
        m_values[text(0)] = std::move(value);
    }
    sqlite3_finalize(stmt);
    // The loop also ends on an error, so rows already in the map do not mean success. Just
    // reaching the end of the table counts.
    return rc == SQLITE_DONE;
}

// The typed getters do not convert: after SetInt("a", 1), GetString("a", "x") returns "x", the
// same as for a missing key. HasKey is true in both kinds of store entry.
std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = m_values.find(key);
    return it != m_values.end() && it->second.kind == StoreValueKind::String ? it->second.s : fallback;
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t fallback) const {
    const auto it = m_values.find(key);
    return it != m_values.end() && it->second.kind == StoreValueKind::Int ? it->second.i : fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) const {
    const auto it = m_values.find(key);
    return it != m_values.end() && it->second.kind == StoreValueKind::Float ? it->second.f : fallback;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

// Leaves `kind` unchanged when the key is missing.
bool KeyValueStore::TryGetKind(const std::string& key, StoreValueKind& kind) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    kind = it->second.kind;
    return true;
}

// Notes the key and not the value, so several changes to one key between commits cost a single row
// write with the last value.
void KeyValueStore::Set(const std::string& key, Value value) {
    m_values[key] = std::move(value);
    m_dirty.insert(key);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = StoreValueKind::String;
    v.s = value;
    Set(key, std::move(v));
}

void KeyValueStore::SetInt(const std::string& key, std::int32_t value) {
    Value v;
    v.kind = StoreValueKind::Int;
    v.i = value;
    Set(key, std::move(v));
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    Value v;
    v.kind = StoreValueKind::Float;
    v.f = value;
    Set(key, std::move(v));
}

bool KeyValueStore::DeleteKey(const std::string& key) {
    if (m_values.erase(key) == 0) return false;
    // The key is now dirty but absent from the map, which is how Commit recognizes a row to
    // delete. Deleting an unknown key notes nothing and so causes no transaction.
    m_dirty.insert(key);
    return true;
}

void KeyValueStore::DeleteAll() {
    m_values.clear();
    // Earlier changes need no rows of their own, since the whole table is wiped first. Keys set
    // after this call become dirty again and are written after the wipe.
    m_dirty.clear();
    m_clearAll = true;
}

// The wipe and the copied rows go out in the same transaction, so if writing fails the file still
// holds its previous contents.
void KeyValueStore::ReplaceAllWith(const KeyValueStore& other) {
    DeleteAll();
    m_values = other.m_values;
    for (const auto& entry : m_values) m_dirty.insert(entry.first);
}

void KeyValueStore::BackUpBeforeFirstWrite() {
    // Cleared before the attempt, so a failing backup is tried once per opened store and not again
    // with each commit.
    m_backupDue = false;
    std::string error;
    if (WriteBackup(m_db, m_path, m_lastBackup, error)) return;
    m_lastBackup.clear();
    // The session's saves matter more than the copy: they are written all the same.
    Log::Warning("Could not back up the save store '" + m_path + "' before writing to it (" + error + ").");
}

bool KeyValueStore::WriteRow(const std::string& key, const Value& value) {
    // SQLite refuses to bind values to a statement that has been stepped but not reset.
    sqlite3_reset(m_upsert);
    BindText(m_upsert, 1, key);
    // The name is a string literal that outlives the statement, so SQLite need not copy it.
    sqlite3_bind_text(m_upsert, 2, StoreValueKindName(value.kind), -1, SQLITE_STATIC);
    switch (value.kind) {
        case StoreValueKind::String:
            BindText(m_upsert, 3, value.s);
            break;
        case StoreValueKind::Int:
            sqlite3_bind_int64(m_upsert, 3, value.i);
            break;
        // Every float is exactly a double, so the REAL column gives back the very float written.
        case StoreValueKind::Float:
            sqlite3_bind_double(m_upsert, 3, static_cast<double>(value.f));
            break;
    }
    const int rc = sqlite3_step(m_upsert);
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    return rc == SQLITE_DONE;
}

// Succeeds when no such row exists, as for a key that was set and deleted again between two
// commits.
bool KeyValueStore::DeleteRow(const std::string& key) {
    sqlite3_reset(m_delete);
    BindText(m_delete, 1, key);
    const int rc = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_delete);
    return rc == SQLITE_DONE;
}

// Writes the pending changes as a whole or not at all. On failure the dirty keys and the clear
// flag stay, and the next call writes the values that are current by then.
bool KeyValueStore::Commit() {
    if (!HasPendingChanges()) return true;
    if (!m_db) {
        // m_failing limits the log to the first of a run of failures, since callers may retry
        // often.
        if (!m_failing)
            Log::Error("The save store '" + m_path + "' was opened for reading; nothing is written.");
        m_failing = true;
        return false;
    }
    // Done before the transaction begins, so the copy shows the store as it was before this
    // session's changes.
    if (m_backupDue) BackUpBeforeFirstWrite();
    // IMMEDIATE claims the write lock at the start, so a competing writer shows up here and not
    // after some rows have been written.
    int rc = Exec(m_db, "BEGIN IMMEDIATE");
    bool ok = rc == SQLITE_OK;
    // The wipe must precede the rows; the other way round it would delete what was just written.
    if (ok && m_clearAll) {
        sqlite3_reset(m_deleteAll);
        ok = sqlite3_step(m_deleteAll) == SQLITE_DONE;
        sqlite3_reset(m_deleteAll);
    }
    // With "a" set to 1 and then 2, and "b" deleted, this writes one row for "a" holding 2 and
    // deletes the row of "b".
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const auto found = m_values.find(*it);
        ok = found != m_values.end() ? WriteRow(*it, found->second) : DeleteRow(*it);
    }
    if (ok) ok = (rc = Exec(m_db, "COMMIT")) == SQLITE_OK;
    if (!ok) {
        // Read before the rollback, which would replace the connection's last error with its own
        // result.
        const std::string error = ErrorText(m_db, sqlite3_extended_errcode(m_db));
        // Autocommit is off while a transaction is open. After a failed BEGIN, or an error that
        // made SQLite roll back by itself, it is on and there is nothing to undo.
        if (!sqlite3_get_autocommit(m_db)) Exec(m_db, "ROLLBACK");
        if (!m_failing)
            Log::Error("Could not write the save store '" + m_path + "' (" + error + "); will retry.");
        // Retries do not wait for a lock again: a writer holding it would stall every frame.
        if (!m_failing) sqlite3_busy_timeout(m_db, 0);
        m_failing = true;
        return false;
    }
    if (m_failing) {
        Log::Info("The save store '" + m_path + "' is written again.");
        // Undoes the zero timeout set at the first failure.
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    m_failing = false;
    m_clearAll = false;
    m_dirty.clear();
    return true;
}

// Reports the result of the commit alone; the checkpoint is requested without waiting for it. The
// page count comes from the last commit seen by the hook, so a session that has written nothing
// requests none.
bool KeyValueStore::Save() {
    const bool ok = Commit();
    if (m_checkpointer && m_walPages > 0) m_checkpointer->Request();
    return ok;
}

// SQLite calls this after a commit to the log, on the committing thread, with the number of pages
// the log now holds. `self` is the store registered in OpenFile, which installs the hook just when
// a checkpointer exists, so no null check is needed.
int KeyValueStore::OnWalCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<KeyValueStore*>(self);
    store->m_walPages = pages;
    if (pages >= kWalLimitPages) {
        // Background checkpoints fall behind a writer this fast (each one ends after
        // newer commits, so the log never restarts): this frame pays for one that covers
        // the whole log, after the running one, and the next commit restarts the log.
        store->m_checkpointer->WaitUntilIdle();
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= kWalCheckpointPages) {
        store->m_checkpointer->Request();
    }
    // Another result would come back as an error from the COMMIT that triggered the hook, although
    // the data is already written.
    return SQLITE_OK;
}

std::uint64_t KeyValueStore::BackgroundCheckpoints() const {
    return m_checkpointer ? m_checkpointer->Completed() : 0;
}

std::vector<StoreEntry> KeyValueStore::Keys() const {
    std::vector<StoreEntry> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values) {
        StoreEntry e;
        e.key = key;
        e.kind = value.kind;
        switch (value.kind) {
            case StoreValueKind::String:
                e.value = value.s;
                break;
            case StoreValueKind::Int:
                e.value = FormatInt(value.i);
                break;
            case StoreValueKind::Float:
                e.value = FormatFloat(value.f);
                break;
        }
        out.push_back(std::move(e));
    }
    // Sorted by bytes, so "B" comes before "a"; the listing does not depend on the map's own
    // order.
    std::sort(out.begin(), out.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return out;
}

// Examines the database and not the map, so uncommitted changes play no part. A store opened for
// reading has no connection and answers false.
bool KeyValueStore::CheckIntegrity() const {
    if (!m_db) return false;
    std::string result;
    return QueryText(m_db, "PRAGMA integrity_check", result) == SQLITE_OK && result == "ok";
}

}  // namespace cw
