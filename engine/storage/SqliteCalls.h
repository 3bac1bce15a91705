#pragma once
// Small helpers around SQLite's C calls, shared by the store's files (not for game code).

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace cw::sqlite {

/// SQLite's text for `code`, with the connection's own message when it says more.
std::string ErrorText(sqlite3* db, int code);
/// True for the codes of a file that another connection has locked.
bool IsLockCode(int code);
/// Runs fixed SQL text (never built from keys or values).
int Exec(sqlite3* db, const char* sql);
/// First column of the first row of a fixed query as text (empty without rows).
int QueryText(sqlite3* db, const char* sql, std::string& out);
/// Binds any bytes (NULs and invalid UTF-8 included) exactly as they are.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text);
/// Local time as "YYYYMMDD-HHMMSS", the stamp in the names of moved and copied stores.
std::string Timestamp();

}  // namespace cw::sqlite
