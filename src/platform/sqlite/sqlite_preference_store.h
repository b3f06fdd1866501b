#pragma once
// The player's record in an SQLite database (WAL journal). All values are held in
// memory; writes are collected and reach the file in one transaction per Commit(),
// so a crash leaves the record as of the last committed frame.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/services/preference_store.h"
#include "platform/sqlite/sqlite_handles.h"

namespace ma {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePreferenceStore> store;  // empty when the file cannot be used
    std::string error;                             // why, when empty
  };

  struct ReadResult {
    std::optional<std::map<std::string, PrefValue>> values;  // empty when the file cannot be read
    std::string error;                                      // why, when empty
  };

  // Opens or creates the database at `file`. Only one that SQLite reports as damaged
  // or not a database (or of an older, unknown layout) is set aside under a timestamped
  // name (one warning is logged) and a fresh record is started. Fails, leaving the file
  // as it is, when it cannot be written (permission, busy, read-only, I/O), when it is
  // not a regular file, and when a newer version of the game wrote it.
  static OpenResult Open(const std::filesystem::path& file);

  // Reads the record at `file` without changing anything on disk (the file, its
  // journal and the folder stay as they are). A missing file reads as an empty record.
  static ReadResult ReadOnly(const std::filesystem::path& file);

  ~SqlitePreferenceStore() override;  // commits what is still pending
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::int64_t GetInt(const std::string& key) const override;
  void SetInt(const std::string& key, std::int64_t value) override;
  std::string GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Commit() override;
  std::map<std::string, PrefValue> All() const override { return values_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Statements {
    SqliteStatement begin, commit, rollback, upsert, remove, removeAll;
  };

  SqlitePreferenceStore(std::filesystem::path file, SqliteDatabase db, Statements statements,
                        std::map<std::string, PrefValue> values);
  void Set(const std::string& key, PrefValue value);
  bool WritePending(SqliteError& error);
  // What the next commit writes, as one JSON line: {"reset", "set": {key: value}, "deleted"}.
  std::string PendingJson() const;

  std::filesystem::path file_;
  SqliteDatabase db_;
  Statements statements_;  // declared after db_, so finalized before it closes
  std::map<std::string, PrefValue> values_;  // the record, pending writes included
  std::set<std::string> dirty_;              // keys written or deleted since the last commit
  bool clearPending_ = false;                // DeleteAll() since the last commit
  bool failing_ = false;                     // the last commit failed (warned once)
};

}  // namespace ma
