#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/UserDataFolder.h"
#include "engine/storage/WalCheckpointer.h"

// Opening a store goes through three outcomes: it works; the file is not a usable store
// (garbage, corrupt, wrong table, unreadable) and is moved aside for a fresh one; or no
// store can be had without risking someone's data (another process holds the lock, the
// file is from a newer version, the folder cannot be written), and Open answers null.

namespace cw {
namespace {

constexpr int kFormatVersion = 1;  // PRAGMA user_version of the files this code writes
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('string', 'int', 'float')),"
    " value)";

enum class Outcome { Ok, Invalid, Unavailable };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

std::string ErrorText(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(": ") + msg;
    }
    return text;
}

bool IsLockCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Attempt Failure(sqlite3* db, int code) {
    return {IsLockCode(code) ? Outcome::Unavailable : Outcome::Invalid, ErrorText(db, code)};
}

// Runs fixed SQL text (never built from keys or values).
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// First column of the first row of a fixed query, as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        out.assign(text ? reinterpret_cast<const char*>(text) : "",
                   static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Binds any bytes (NULs and invalid UTF-8 included) exactly as they are.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store and its WAL companions to a free "<path>.broken-<time>" name; false
// (with `error`) when the store itself could not be moved.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
    namespace fs = std::filesystem;
    const std::string base = path + ".broken-" + Timestamp();
    std::error_code ec;
    movedTo = base;
    for (int n = 2; fs::exists(movedTo, ec) || fs::exists(movedTo + "-wal", ec); ++n)
        movedTo = base + "-" + std::to_string(n);
    fs::rename(path, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A WAL left behind would be replayed into the fresh file: one with frames goes along
    // (it belongs to the broken store), an empty one goes. The -shm index is rebuilt anyway.
    const std::string wal = path + "-wal";
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0) fs::rename(wal, movedTo + "-wal", ec);
    fs::remove(wal, ec);
    fs::remove(path + "-shm", ec);
    return true;
}

}  // namespace

const char* StoreValueKindName(StoreValueKind kind) {
    switch (kind) {
        case StoreValueKind::Int: return "int";
        case StoreValueKind::Float: return "float";
        case StoreValueKind::String: break;
    }
    return "string";
}

KeyValueStore::KeyValueStore(std::string path, sqlite3* db) : m_path(std::move(path)), m_db(db) {}

KeyValueStore::~KeyValueStore() {
    if (m_db) Commit();
    // The background connection goes first, so that closing the store's own, now the
    // last one, checkpoints the whole log into the file and removes it.
    m_checkpointer.reset();
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_deleteAll);
    sqlite3_close_v2(m_db);
}

std::string KeyValueStore::DefaultPath() {
    return (std::filesystem::path(UserDataFolder()) / "prefs.db").string();
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& requested) {
    namespace fs = std::filesystem;
    const std::string path = requested.empty() ? DefaultPath() : requested;
    const bool inMemory = path == kMemoryPath;

    // Opens `path` into `out`; on failure `out` is empty and the connection closed.
    auto attempt = [&](std::unique_ptr<KeyValueStore>& out) -> Attempt {
        out.reset();
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::unique_ptr<KeyValueStore> store(new KeyValueStore(path, db));
        if (rc != SQLITE_OK) return Failure(db, rc);
        if (!inMemory && sqlite3_db_readonly(db, "main") == 1)
            return {Outcome::Invalid, "the file cannot be written"};
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Until the file proved sound, closing must not checkpoint its WAL into it: a broken
        // store is moved aside exactly as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        std::string text;
        int step = QueryText(db, "PRAGMA journal_mode=WAL", text);
        if (step == SQLITE_OK) step = Exec(db, "PRAGMA synchronous=NORMAL");
        if (step == SQLITE_OK) step = QueryText(db, "PRAGMA quick_check", text);
        if (step != SQLITE_OK) return Failure(db, step);
        if (text != "ok") return {Outcome::Invalid, "integrity check failed: " + text};
        if ((step = QueryText(db, "PRAGMA user_version", text)) != SQLITE_OK) return Failure(db, step);
        const int version = std::atoi(text.c_str());
        if (version > kFormatVersion)
            return {Outcome::Unavailable, "written by a newer version of the game (format " + text + ")"};
        if ((step = Exec(db, kCreateTable)) != SQLITE_OK) return Failure(db, step);
        // A table of another layout fails here, before anything marks the file as ours.
        if (!store->Prepare() || !store->Load()) return Failure(db, sqlite3_errcode(db));
        if (version == 0 && (step = Exec(db, "PRAGMA user_version=1")) != SQLITE_OK) return Failure(db, step);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (!inMemory) {
            // Our hook replaces SQLite's automatic checkpoint, which would run on the frame
            // whose commit filled the log. Without a background connection that one stays.
            store->m_checkpointer = WalCheckpointer::Start(path);
            if (store->m_checkpointer)
                sqlite3_wal_hook(db, &KeyValueStore::OnWalCommit, store.get());
            else
                Log::Info("Save store '" + path + "': no background checkpoints, SQLite checkpoints on commit.");
        }
        out = std::move(store);
        return {};
    };

    std::unique_ptr<KeyValueStore> store;
    if (inMemory) {
        const Attempt a = attempt(store);
        if (a.outcome != Outcome::Ok) Log::Error("Could not create an in-memory save store (" + a.reason + ").");
        return store;
    }

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    const Attempt first = attempt(store);
    if (first.outcome == Outcome::Ok) return store;
    const std::string what = "Save store '" + path + "' ";
    if (!fs::exists(path, ec)) {
        Log::Error(what + "cannot be created (" + first.reason + ").");
        return nullptr;
    }
    // Only a file is ever moved aside: a folder given as the path by mistake stays where it is.
    if (first.outcome == Outcome::Unavailable || !fs::is_regular_file(path, ec)) {
        Log::Error(what + "cannot be used (" + first.reason + "); it was left as it is.");
        return nullptr;
    }
    std::string movedTo, error;
    if (!MoveAside(path, movedTo, error)) {
        Log::Error(what + "cannot be read (" + first.reason + ") and could not be moved aside (" + error + ").");
        return nullptr;
    }
    const Attempt fresh = attempt(store);
    if (fresh.outcome != Outcome::Ok) {
        Log::Error(what + "cannot be read (" + first.reason + "); moved it to '" + movedTo +
                   "', but a fresh store could not be created (" + fresh.reason + ").");
        return nullptr;
    }
    Log::Error(what + "cannot be read (" + first.reason + "); moved it to '" + movedTo +
               "' and started a fresh store.");
    return store;
}

bool KeyValueStore::Prepare() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
    };
    return prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", m_upsert) &&
           prepare("DELETE FROM prefs WHERE key = ?1", m_delete) && prepare("DELETE FROM prefs", m_deleteAll);
}

bool KeyValueStore::Load() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    auto text = [&](int column) {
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
    return rc == SQLITE_DONE;
}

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

bool KeyValueStore::HasKey(const std::string& key) const { return m_values.count(key) != 0; }

bool KeyValueStore::TryGetKind(const std::string& key, StoreValueKind& kind) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    kind = it->second.kind;
    return true;
}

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
    m_dirty.insert(key);
    return true;
}

void KeyValueStore::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    m_clearAll = true;
}

bool KeyValueStore::WriteRow(const std::string& key, const Value& value) {
    sqlite3_reset(m_upsert);
    BindText(m_upsert, 1, key);
    sqlite3_bind_text(m_upsert, 2, StoreValueKindName(value.kind), -1, SQLITE_STATIC);
    switch (value.kind) {
        case StoreValueKind::String:
            BindText(m_upsert, 3, value.s);
            break;
        case StoreValueKind::Int: sqlite3_bind_int64(m_upsert, 3, value.i); break;
        // Every float is exactly a double, so the REAL column gives back the very float written.
        case StoreValueKind::Float: sqlite3_bind_double(m_upsert, 3, static_cast<double>(value.f)); break;
    }
    const int rc = sqlite3_step(m_upsert);
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::DeleteRow(const std::string& key) {
    sqlite3_reset(m_delete);
    BindText(m_delete, 1, key);
    const int rc = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_delete);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::Commit() {
    if (!HasPendingChanges()) return true;
    int rc = Exec(m_db, "BEGIN IMMEDIATE");
    bool ok = rc == SQLITE_OK;
    if (ok && m_clearAll) {
        sqlite3_reset(m_deleteAll);
        ok = sqlite3_step(m_deleteAll) == SQLITE_DONE;
        sqlite3_reset(m_deleteAll);
    }
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const auto found = m_values.find(*it);
        ok = found != m_values.end() ? WriteRow(*it, found->second) : DeleteRow(*it);
    }
    if (ok) ok = (rc = Exec(m_db, "COMMIT")) == SQLITE_OK;
    if (!ok) {
        const std::string error = ErrorText(m_db, sqlite3_extended_errcode(m_db));
        if (!sqlite3_get_autocommit(m_db)) Exec(m_db, "ROLLBACK");
        if (!m_failing)
            Log::Error("Could not write the save store '" + m_path + "' (" + error + "); will retry.");
        m_failing = true;
        return false;
    }
    if (m_failing) Log::Info("The save store '" + m_path + "' is written again.");
    m_failing = false;
    m_clearAll = false;
    m_dirty.clear();
    return true;
}

bool KeyValueStore::Save() {
    const bool ok = Commit();
    if (m_checkpointer && m_walPages > 0) m_checkpointer->Request();
    return ok;
}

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
            case StoreValueKind::String: e.value = value.s; break;
            case StoreValueKind::Int: e.value = FormatInt(value.i); break;
            case StoreValueKind::Float: e.value = FormatFloat(value.f); break;
        }
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return out;
}

bool KeyValueStore::CheckIntegrity() const {
    std::string result;
    return QueryText(m_db, "PRAGMA integrity_check", result) == SQLITE_OK && result == "ok";
}

}  // namespace cw
