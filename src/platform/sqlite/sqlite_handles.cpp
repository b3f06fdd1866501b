/*
 * Wraps SQLite's prepare, step and reset calls so that handles release themselves and a failure
 * comes back as a code with its message. RunOnce chains PrepareStatement and RunToEnd.
 */
#include "platform/sqlite/sqlite_handles.h"

#include <sqlite3.h>

namespace ma {

// The v2 close waits for unfinalized statements, so a connection handle may go before its
// statements.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStatement PrepareStatement(sqlite3* db, const char* sql, SqliteError& error) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc != SQLITE_OK) {
    error = {rc, sqlite3_errmsg(db)};
    return nullptr;
  }
  return statement;
}

bool RunToEnd(sqlite3* db, sqlite3_stmt* statement, SqliteError& error) {
  StatementReset reset(statement);
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    // The message is copied before the guard resets the statement on return.
    error = {rc, sqlite3_errmsg(db)};
    return false;
  }
  return true;
}

bool RunOnce(sqlite3* db, const char* sql, SqliteError& error) {
  SqliteStatement statement = PrepareStatement(db, sql, error);
  return statement && RunToEnd(db, statement.get(), error);
}

bool IsDamage(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB, 267, gives 11,
  // SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

StatementReset::~StatementReset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

}  // namespace ma
