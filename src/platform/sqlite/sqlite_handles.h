#pragma once
// Owning handles for an SQLite connection and its prepared statements, and the few
// helpers the preference store needs. Every statement is a constant text; values
// only ever reach SQLite through bound parameters.

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ma {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};

using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// The result code and message of the last failed call, kept together for logging.
struct SqliteError {
  int code = 0;
  std::string message;
};

// Prepares one constant statement. Empty on failure, with `error` filled in.
SqliteStatement PrepareStatement(sqlite3* db, const char* sql, SqliteError& error);

// Steps a statement that returns no rows (or whose rows are ignored) to the end and
// resets it. False on failure, with `error` filled in.
bool RunToEnd(sqlite3* db, sqlite3_stmt* statement, SqliteError& error);

// Prepares and runs one constant statement.
bool RunOnce(sqlite3* db, const char* sql, SqliteError& error);

// True for the result codes that mean the file itself is broken or not a database.
bool IsDamage(int code);

// Resets and unbinds a statement when it goes out of scope, so it is ready to reuse.
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementReset();
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace ma
