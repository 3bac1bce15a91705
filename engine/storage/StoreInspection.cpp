#include "engine/storage/StoreInspection.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/storage/SqliteCalls.h"
#include "engine/storage/StoreSchema.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using sqlite::ErrorText;
using sqlite::QueryText;

// A file path as a SQLite URI path: everything but unreserved characters and "/" escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Bytes 18 and 19 of the header are 2 when the file was last written in WAL mode.
bool HeaderSaysWal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    return in.gcount() == sizeof header && header[18] == 2 && header[19] == 2;
}

// Printable form of a name found in someone else's file.
std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

StoreInspection Verdict(StoreCondition condition, std::string reason) {
    return {condition, std::move(reason)};
}

// A failed SQLite call: a lock means "not now", anything else means "not a store".
StoreInspection FromCode(sqlite3* db, int code) {
    const int primary = code & 0xFF;
    // A read-only connection cannot roll back or recover another program's crashed write;
    // the file may be fine once that program runs again, so it stays where it is.
    if (sqlite::IsLockCode(code) || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
        primary == SQLITE_PERM || primary == SQLITE_IOERR)
        return Verdict(StoreCondition::Unavailable, ErrorText(db, code));
    return Verdict(StoreCondition::Unusable, ErrorText(db, code));
}

struct SchemaObject {
    std::string type;
    std::string name;
};

int ListSchema(sqlite3* db, std::vector<SchemaObject>& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'", -1, &stmt,
        nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const auto* p = sqlite3_column_text(stmt, column);
            return std::string(p ? reinterpret_cast<const char*>(p) : "");
        };
        out.push_back({text(0), text(1)});
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool IsPrefsTable(const SchemaObject& object) {
    return object.type == "table" && sqlite3_stricmp(object.name.c_str(), "prefs") == 0;
}

// Writes, replaces and deletes rows of every kind the way the store does, on `copy`, and
// reads them back. Empty when all of it works; otherwise what failed.
std::string TryWrites(sqlite3* copy) {
    using namespace store_schema;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(copy, kUpsert, -1, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(copy, "SELECT type, value FROM prefs WHERE key = ?1", -1, &select, nullptr) !=
            SQLITE_OK) {
        const std::string error = sqlite3_errmsg(copy);
        sqlite3_finalize(upsert);
        return error;
    }
    // Keys that differ only in case or by a trailing space must stay apart; texts that look
    // like numbers and floats that are no short decimals must come back exactly.
    const float oneTenth = 0.1f;
    struct Row {
        std::string key;
        const char* type;
        int column;  // SQLITE_TEXT, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_NULL
    };
    const Row rows[] = {{"cw probe", "string", SQLITE_TEXT},
                        {"CW PROBE", "int", SQLITE_INTEGER},
                        {"cw probe ", "float", SQLITE_FLOAT},
                        {"007", "float", SQLITE_NULL}};
    auto bind = [&](const Row& row) {
        sqlite3_reset(upsert);
        sqlite::BindText(upsert, 1, row.key);
        sqlite3_bind_text(upsert, 2, row.type, -1, SQLITE_STATIC);
        switch (row.column) {
            case SQLITE_TEXT:
                sqlite3_bind_text(upsert, 3, "007", -1, SQLITE_STATIC);
                break;
            case SQLITE_INTEGER:
                sqlite3_bind_int64(upsert, 3, -2147483647 - 1);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(upsert, 3, static_cast<double>(oneTenth));
                break;
            default:
                sqlite3_bind_null(upsert, 3);
        }
        return sqlite3_step(upsert) == SQLITE_DONE;
    };
    std::string problem;
    for (int round = 0; round < 2 && problem.empty(); ++round)  // the second round replaces
        for (const Row& row : rows)
            if (problem.empty() && !bind(row))
                problem = std::string("writing a row: ") + sqlite3_errmsg(copy);
    for (const Row& row : rows) {
        if (!problem.empty()) break;
        sqlite3_reset(select);
        sqlite::BindText(select, 1, row.key);
        int found = 0;
        bool same = true;
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++found;
            const auto* type = sqlite3_column_text(select, 0);
            same = same && type && std::string_view(reinterpret_cast<const char*>(type)) == row.type &&
                   sqlite3_column_type(select, 1) == row.column;
            if (row.column == SQLITE_TEXT)
                same = same && std::string_view(
                                   reinterpret_cast<const char*>(sqlite3_column_text(select, 1))) == "007";
            if (row.column == SQLITE_INTEGER)
                same = same && sqlite3_column_int64(select, 1) == -2147483647 - 1;
            if (row.column == SQLITE_FLOAT)
                same = same && sqlite3_column_double(select, 1) == static_cast<double>(oneTenth);
        }
        if (found != 1)
            problem = "a key written twice gives " + std::to_string(found) + " rows";
        else if (!same)
            problem = "a row reads back changed";
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    if (problem.empty() && sqlite::Exec(copy, kDeleteAll) != SQLITE_OK)
        problem = std::string("deleting rows: ") + sqlite3_errmsg(copy);
    return problem;
}

// The checks that need the connection: integrity, version, tables, and trial writes.
StoreInspection Examine(sqlite3* db) {
    using namespace store_schema;
    std::string text;
    int rc = QueryText(db, "PRAGMA quick_check", text);
    if (rc != SQLITE_OK) return FromCode(db, rc);
    if (text != "ok") return Verdict(StoreCondition::Unusable, "integrity check failed: " + Printable(text));
    if ((rc = QueryText(db, "PRAGMA user_version", text)) != SQLITE_OK) return FromCode(db, rc);
    const int version = std::atoi(text.c_str());
    std::vector<SchemaObject> objects;
    if ((rc = ListSchema(db, objects)) != SQLITE_OK) return FromCode(db, rc);
    const bool hasPrefs = objects.size() == 1 && IsPrefsTable(objects[0]);

    if (version > kFormatVersion && hasPrefs)
        return Verdict(StoreCondition::Newer, "written by a newer version of the game (format " + text + ")");
    if (objects.empty()) {
        if ((rc = QueryText(db, "PRAGMA application_id", text)) != SQLITE_OK) return FromCode(db, rc);
        if (version != 0 || text != "0")
            return Verdict(StoreCondition::Unusable, "another program's database");
        return Verdict(StoreCondition::Usable, {});
    }
    if (!hasPrefs || version < 0 || version > kFormatVersion) {
        std::string names;
        for (std::size_t i = 0; i < objects.size() && i < 3; ++i)
            names += (i ? ", '" : "'") + Printable(objects[i].name) + "' (" + objects[i].type + ")";
        if (objects.size() > 3) names += ", ...";
        return Verdict(StoreCondition::Unusable, "not a save store: it holds " + names);
    }

    // The table may still refuse the store's writes (an extra NOT NULL column, a CHECK,
    // no primary key, an affinity that changes values): try them on a copy in memory.
    sqlite3* copy = nullptr;
    rc = sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_backup* backup = rc == SQLITE_OK ? sqlite3_backup_init(copy, "main", db, "main") : nullptr;
    if (backup) {
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    } else if (rc == SQLITE_OK) {
        rc = sqlite3_errcode(copy);
    }
    StoreInspection verdict;
    if (rc != SQLITE_OK) {
        verdict =
            Verdict(StoreCondition::Unavailable, "could not copy it to check it: " + ErrorText(copy, rc));
    } else {
        const std::string problem = TryWrites(copy);
        verdict = problem.empty() ? Verdict(StoreCondition::Usable, {})
                                  : Verdict(StoreCondition::Unusable,
                                            "its prefs table cannot be written as the game writes it (" +
                                                Printable(problem) + ")");
    }
    sqlite3_close_v2(copy);
    return verdict;
}

}  // namespace

int OpenStoreReadOnly(const std::string& path, sqlite3** db) {
    std::error_code ec;
    // With no -wal beside a WAL file nobody has it open (a WAL connection keeps its log
    // until the last one closes): reading it as immutable creates no -wal or -shm. A log
    // that is there is read as usual, since it may hold the newest commits.
    const bool immutable = HeaderSaysWal(path) && !fs::exists(path + "-wal", ec);
    const std::string uri = "file:" + UriPath(path) + "?mode=ro" + (immutable ? "&immutable=1" : "");
    const int rc = sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(*db, store_schema::kBusyTimeoutMs);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return SQLITE_OK;
}

StoreInspection InspectStore(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return Verdict(StoreCondition::Missing, {});
    if (fs::is_directory(status)) return Verdict(StoreCondition::Unavailable, "it is a folder, not a file");
    if (!fs::is_regular_file(status)) return Verdict(StoreCondition::Unavailable, "it is not a regular file");
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return Verdict(StoreCondition::Unavailable, "it cannot be read");
    }
    sqlite3* db = nullptr;
    const int rc = OpenStoreReadOnly(path, &db);
    const StoreInspection verdict = rc == SQLITE_OK ? Examine(db) : FromCode(db, rc);
    sqlite3_close_v2(db);
    return verdict;
}

}  // namespace cw
