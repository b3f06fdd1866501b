#include "platform/sqlite/sqlite_preference_store.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/sqlite/set_aside_file.h"

namespace ma {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";
constexpr const char* kSetSchemaVersion = "PRAGMA user_version = 1";
const std::vector<std::string> kColumns = {"key", "int_value", "text_value"};

// kDamaged only when SQLite or the header positively say the file is broken or not a
// database: only such a file is ever set aside. kNewer is a record of a later layout
// and kReadOnly one that cannot be written here; both are read but never changed.
enum class Health { kGood, kDamaged, kFailed, kNewer, kReadOnly };

enum class Access { kReadWrite, kReadOnly };

// A connection that passed every check, with the record it holds.
struct Checked {
  Health health = Health::kFailed;
  std::string reason;
  SqliteDatabase db;
  std::map<std::string, PrefValue> values;
};

Checked Fail(const SqliteError& error) {
  Checked result;
  result.health = IsDamage(error.code) ? Health::kDamaged : Health::kFailed;
  result.reason = error.message;
  return result;
}

Checked Good() {
  Checked result;
  result.health = Health::kGood;
  return result;
}

Checked Damaged(std::string reason) {
  Checked result;
  result.health = Health::kDamaged;
  result.reason = std::move(reason);
  return result;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Runs a statement expected to give rows of one text column; collects them.
bool ReadTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows, int column,
               SqliteError& error) {
  SqliteStatement statement = PrepareStatement(db, sql, error);
  if (!statement) return false;
  StatementReset reset(statement.get());
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) rows.push_back(ColumnText(statement.get(), column));
  if (rc != SQLITE_DONE) {
    error = {rc, sqlite3_errmsg(db)};
    return false;
  }
  return true;
}

bool ReadInt(sqlite3* db, const char* sql, std::int64_t& value, SqliteError& error) {
  SqliteStatement statement = PrepareStatement(db, sql, error);
  if (!statement) return false;
  StatementReset reset(statement.get());
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) {
    error = {rc == SQLITE_DONE ? SQLITE_ERROR : rc, sqlite3_errmsg(db)};
    return false;
  }
  value = sqlite3_column_int64(statement.get(), 0);
  return true;
}

// Tells an empty database from ours and from anything else, without changing it.
Checked InspectSchema(sqlite3* db, bool& empty) {
  SqliteError error;
  std::int64_t version = 0;
  std::int64_t objects = 0;
  std::vector<std::string> columns;
  if (!ReadInt(db, "PRAGMA user_version", version, error) ||
      !ReadInt(db, "SELECT count(*) FROM sqlite_master", objects, error) ||
      !ReadTexts(db, "PRAGMA table_info(prefs)", columns, 1, error)) {
    return Fail(error);
  }
  empty = version == 0 && objects == 0;
  if (version > kSchemaVersion) {
    Checked newer;
    newer.health = Health::kNewer;
    newer.reason = "written by a newer version of the game (layout " + std::to_string(version) + ")";
    return newer;
  }
  if (!empty && (version != kSchemaVersion || columns != kColumns)) {
    return Damaged("unexpected layout, version " + std::to_string(version));
  }
  return Good();
}

Checked CreateSchema(sqlite3* db) {
  SqliteError error;
  if (!RunOnce(db, "BEGIN IMMEDIATE", error)) return Fail(error);
  if (!RunOnce(db, kCreateTable, error) || !RunOnce(db, kSetSchemaVersion, error)) {
    SqliteError ignored;
    RunOnce(db, "ROLLBACK", ignored);
    return Fail(error);
  }
  if (!RunOnce(db, "COMMIT", error)) return Fail(error);
  return Good();
}

Checked LoadValues(sqlite3* db) {
  SqliteError error;
  SqliteStatement select = PrepareStatement(db, "SELECT key, int_value, text_value FROM prefs", error);
  if (!select) return Fail(error);
  Checked result = Good();
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    if (sqlite3_column_type(select.get(), 1) != SQLITE_NULL) {
      result.values.emplace(std::move(key), PrefValue(sqlite3_column_int64(select.get(), 1)));
    } else {
      result.values.emplace(std::move(key), PrefValue(ColumnText(select.get(), 2)));
    }
  }
  if (rc != SQLITE_DONE) return Fail({rc, sqlite3_errmsg(db)});
  return result;
}

// Percent-escapes what a URI filename may not hold as it stands.
std::string UriPath(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : fs::absolute(file).string()) {
    if (c == '?' || c == '#' || c == '%' || static_cast<unsigned char>(c) < 0x20) {
      out += '%';
      out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

bool HoldsBytes(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return !ec && size > 0;
}

// A file that is there but does not start like a database. Checked before SQLite sees
// it, as SQLite would otherwise tidy away a -wal file beside it on closing.
bool LacksDatabaseHeader(const fs::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with the terminator
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char header[sizeof kHeader] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return false;  // empty: SQLite makes it a new database
  return in.gcount() != static_cast<std::streamsize>(sizeof header) ||
         !std::equal(header, header + sizeof header, kHeader);
}

// Opens a connection for reading and reads the schema once, so that one that cannot
// see the record fails here. `setup` runs before that first read.
int OpenReader(const std::string& name, int flags, const char* setup, SqliteDatabase& db) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db.reset(raw);
  if (rc != SQLITE_OK) return rc;
  // Nothing is written on closing either: the journal stays as it was found.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  SqliteError error;
  std::vector<std::string> rows;
  if (setup && !RunOnce(db.get(), setup, error)) return error.code;
  if (!ReadTexts(db.get(), "PRAGMA schema_version", rows, 0, error)) return error.code;
  return SQLITE_OK;
}

// Opens a connection. One that only reads needs the WAL index beside the file, which
// cannot always be made: not in a read-only folder (no new file), not on a full disk
// (no room for it). It then reads without one: a journal that still holds committed
// frames through an index kept in memory (exclusive locking mode, which needs the file
// opened for writing, though nothing is written), a record without one as an
// immutable file.
int OpenConnection(const fs::path& file, Access access, SqliteDatabase& db) {
  if (access == Access::kReadWrite) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    return rc;
  }
  const int rc = OpenReader(file.string(), SQLITE_OPEN_READONLY, nullptr, db);
  if ((rc & 0xff) != SQLITE_CANTOPEN && (rc & 0xff) != SQLITE_IOERR) return rc;
  if (HoldsBytes(fs::path(file) += "-wal"))
    return OpenReader(file.string(), SQLITE_OPEN_READWRITE, "PRAGMA locking_mode = EXCLUSIVE", db);
  return OpenReader("file:" + UriPath(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr, db);
}

// Opens the file and checks it from the header to the rows. Read-only access only
// reads: a newer layout or a file that cannot be written is read as it stands.
// Opens the file and checks that it is a whole database that can be used as asked:
// an answer (and no connection) when it is not.
std::optional<Checked> OpenWhole(const fs::path& file, Access access, SqliteDatabase& db) {
  // Anything but a regular file (a folder, a FIFO that would block every read) is
  // left alone; nothing at all is a new record.
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    Checked result;
    result.reason = "not a regular file";
    return result;
  }
  if (LacksDatabaseHeader(file)) return Damaged("not a database");
  const int rc = OpenConnection(file, access, db);
  if (rc != SQLITE_OK) {
    Checked result;
    result.reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    result.health = IsDamage(rc) ? Health::kDamaged : Health::kFailed;
    return result;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  if (access == Access::kReadWrite && sqlite3_db_readonly(db.get(), "main") == 1) {
    Checked result;
    result.health = Health::kReadOnly;
    result.reason = "the file is read-only";
    return result;
  }
  SqliteError error;
  std::vector<std::string> problems;
  if (!ReadTexts(db.get(), "PRAGMA quick_check", problems, 0, error)) return Fail(error);
  if (problems.size() != 1 || problems.front() != "ok")
    return Damaged(problems.empty() ? "integrity check gave no answer" : problems.front());
  return std::nullopt;
}

// A record opened to be read only: a newer layout may have moved things, and what
// cannot be read stays unread.
Checked ReadOnlyValues(sqlite3* db, Checked schema, bool empty) {
  if (schema.health == Health::kDamaged || schema.health == Health::kFailed) return schema;
  if (empty) return Good();
  Checked loaded = LoadValues(db);
  if (loaded.health != Health::kGood && schema.health == Health::kNewer) return Good();
  return loaded;
}

// The write-ahead journal (kept as it is where the file system has none) and NORMAL
// sync. False on failure, with `error` filled in.
bool SetUpJournal(sqlite3* db, const fs::path& file, SqliteError& error) {
  std::vector<std::string> mode;
  if (!ReadTexts(db, "PRAGMA journal_mode = WAL", mode, 0, error)) return false;
  if (mode.empty() || mode.front() != "wal") {
    spdlog::warn("preference store: {} keeps journal mode '{}' (WAL not available)", file.string(),
                 mode.empty() ? "?" : mode.front());
  }
  // With WAL, NORMAL loses no committed frame when the game crashes; only a power cut
  // can drop the last few, and the file stays whole either way.
  return RunOnce(db, "PRAGMA synchronous = NORMAL", error);
}

Checked OpenAndCheck(const fs::path& file, Access access) {
  SqliteDatabase db;
  if (std::optional<Checked> refused = OpenWhole(file, access, db)) return std::move(*refused);
  bool empty = false;
  Checked schema = InspectSchema(db.get(), empty);
  if (access == Access::kReadOnly) return ReadOnlyValues(db.get(), std::move(schema), empty);
  if (schema.health != Health::kGood) return schema;
  SqliteError error;
  if (!SetUpJournal(db.get(), file, error)) return Fail(error);
  if (empty) {
    Checked created = CreateSchema(db.get());
    if (created.health != Health::kGood) return created;
  }
  Checked loaded = LoadValues(db.get());
  if (loaded.health != Health::kGood) return loaded;
  loaded.db = std::move(db);
  return loaded;
}

}  // namespace

SqlitePreferenceStore::ReadResult SqlitePreferenceStore::ReadOnly(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) return {std::map<std::string, PrefValue>{}, {}};
  Checked checked = OpenAndCheck(file, Access::kReadOnly);
  if (checked.health != Health::kGood) return {std::nullopt, checked.reason};
  return {std::move(checked.values), {}};
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& file) {
  Checked checked = OpenAndCheck(file, Access::kReadWrite);
  if (checked.health == Health::kDamaged) {
    checked.db.reset();
    std::string moveError;
    const auto aside = SetAsideFile(file, std::chrono::system_clock::now(), moveError);
    if (!aside) {
      return {nullptr, "unusable (" + checked.reason + ") and cannot be moved aside: " + moveError};
    }
    spdlog::warn("preference store: {} is unusable ({}); moved it to {} and started a fresh record",
                 file.string(), checked.reason, aside->filename().string());
    checked = OpenAndCheck(file, Access::kReadWrite);
  }
  if (checked.health != Health::kGood) return {nullptr, checked.reason};

  SqliteError error;
  sqlite3* db = checked.db.get();
  Statements statements;
  statements.begin = PrepareStatement(db, "BEGIN IMMEDIATE", error);
  statements.commit = PrepareStatement(db, "COMMIT", error);
  statements.rollback = PrepareStatement(db, "ROLLBACK", error);
  statements.upsert = PrepareStatement(
      db, "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)", error);
  statements.remove = PrepareStatement(db, "DELETE FROM prefs WHERE key = ?1", error);
  statements.removeAll = PrepareStatement(db, "DELETE FROM prefs", error);
  if (!statements.begin || !statements.commit || !statements.rollback || !statements.upsert ||
      !statements.remove || !statements.removeAll) {
    return {nullptr, error.message};
  }
  OpenResult result;
  result.store.reset(new SqlitePreferenceStore(file, std::move(checked.db), std::move(statements),
                                               std::move(checked.values)));
  return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, SqliteDatabase db, Statements statements,
                                             std::map<std::string, PrefValue> values)
    : file_(std::move(file)), db_(std::move(db)), statements_(std::move(statements)), values_(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() { Commit(); }

std::int64_t SqlitePreferenceStore::GetInt(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* value = std::get_if<std::int64_t>(&it->second);
  return value ? *value : 0;
}

std::string SqlitePreferenceStore::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string();
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SqlitePreferenceStore::SetInt(const std::string& key, std::int64_t value) { Set(key, PrefValue(value)); }

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  Set(key, PrefValue(value));
}

void SqlitePreferenceStore::Set(const std::string& key, PrefValue value) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;  // the game re-saves unchanged values often
  values_.insert_or_assign(key, std::move(value));
  dirty_.insert(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) != 0) dirty_.insert(key);
}

void SqlitePreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearPending_ = true;
}

void SqlitePreferenceStore::Commit() {
  if (!clearPending_ && dirty_.empty()) return;
  // At debug level every commit is logged before and after, so a crash test can tell
  // what the file must hold after a kill at any moment.
  const bool trace = spdlog::should_log(spdlog::level::debug);
  if (trace) spdlog::debug("preference store: committing {}", PendingJson());
  SqliteError error;
  if (WritePending(error)) {
    if (trace) spdlog::debug("preference store: committed");
    dirty_.clear();
    clearPending_ = false;
    if (failing_) spdlog::info("preference store: {} is being saved again", file_.string());
    failing_ = false;
    return;
  }
  if (!sqlite3_get_autocommit(db_.get())) {
    SqliteError ignored;
    RunToEnd(db_.get(), statements_.rollback.get(), ignored);
  }
  // Pending writes are kept and tried again at the next commit; warn once per outage.
  if (!failing_) {
    spdlog::warn("preference store: cannot save to {} ({}); will retry", file_.string(), error.message);
  }
  failing_ = true;
}

std::string SqlitePreferenceStore::PendingJson() const {
  nlohmann::json set = nlohmann::json::object();
  nlohmann::json deleted = nlohmann::json::array();
  for (const std::string& key : dirty_) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
      deleted.push_back(key);
    } else if (const auto* number = std::get_if<std::int64_t>(&it->second)) {
      set[key] = *number;
    } else {
      set[key] = std::get<std::string>(it->second);
    }
  }
  const nlohmann::json pending{{"reset", clearPending_}, {"set", set}, {"deleted", deleted}};
  return pending.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SqlitePreferenceStore::WritePending(SqliteError& error) {
  sqlite3* db = db_.get();
  if (!RunToEnd(db, statements_.begin.get(), error)) return false;
  if (clearPending_ && !RunToEnd(db, statements_.removeAll.get(), error)) return false;
  for (const std::string& key : dirty_) {
    const auto it = values_.find(key);
    sqlite3_stmt* statement = it == values_.end() ? statements_.remove.get() : statements_.upsert.get();
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (it != values_.end()) {
      if (const auto* number = std::get_if<std::int64_t>(&it->second)) {
        sqlite3_bind_int64(statement, 2, *number);
        sqlite3_bind_null(statement, 3);
      } else {
        const std::string& text = std::get<std::string>(it->second);
        sqlite3_bind_null(statement, 2);
        sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    if (!RunToEnd(db, statement, error)) return false;
  }
  return RunToEnd(db, statements_.commit.get(), error);
}

}  // namespace ma
