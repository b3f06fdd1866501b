/*
 * Puts one integer preference straight into a SQLite file through a prepared statement. The prefs
 * table must already exist, or the prepare fails the test. A failed ASSERT leaves only StoreInt,
 * and the calling test runs on.
 */
#include "support/record_file.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace ma::test {

void StoreInt(const std::filesystem::path& db, const char* key, long long value) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(handle, "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, NULL)",
                               -1, &stmt, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_int64(stmt, 2, value);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  sqlite3_finalize(stmt);
  sqlite3_close(handle);
}

}  // namespace ma::test
