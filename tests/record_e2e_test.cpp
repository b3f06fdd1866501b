// The saved record across runs of the real binary: the first start resets it, a
// later start keeps it and loads what the database holds.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

void StoreInt(const std::filesystem::path& db, const char* key, long long value) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(handle, "UPDATE prefs SET int_value = ?1 WHERE key = ?2", -1, &stmt, nullptr),
            SQLITE_OK);
  sqlite3_bind_int64(stmt, 1, value);
  sqlite3_bind_text(stmt, 2, key, -1, SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  EXPECT_EQ(sqlite3_changes(handle), 1) << key << " is not in the record";
  sqlite3_finalize(stmt);
  sqlite3_close(handle);
}

void StoreText(const std::filesystem::path& db, const char* key, const std::string& value) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(handle,
                               "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, NULL, ?2)", -1,
                               &stmt, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  sqlite3_finalize(stmt);
  sqlite3_close(handle);
}

TEST(SavedRecord, NicknameWithInvalidUtf8NeverFailsAReply) {
  TempDir data;
  const std::vector<std::string> common{"--headless", "--seed", "4", "--data-dir", data.path().string(),
                                        "--log-level", "warn"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = common;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  int code = -1;
  RunGame(with({"--frames", "2"}), &code);  // makes the record
  ASSERT_EQ(code, 0);
  StoreText(data.path() / "prefs.sqlite3", "Data_Name", std::string("Ann\xff\xc3(", 6));

  const std::string line = RunGame(with({"--frames", "2"}), &code);
  EXPECT_EQ(code, 0);
  const json summary = json::parse(line, nullptr, false);
  ASSERT_FALSE(summary.is_discarded()) << line;
  EXPECT_EQ(summary["frames"], 2);

  GameProcess game(with({"--automation"}));
  game.Send(R"({"cmd":"step","frames":1})");
  const json prefs = game.Send(R"({"cmd":"prefs"})");
  ASSERT_TRUE(prefs.contains("prefs")) << prefs.dump();
  EXPECT_EQ(prefs["prefs"]["Data_Name"], "Ann\xEF\xBF\xBD\xEF\xBF\xBD(");
  EXPECT_TRUE(game.Send(R"({"cmd":"state"})").contains("frame"));
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

TEST(SavedRecord, FirstStartResetsThenTheRecordIsKeptAndLoaded) {
  TempDir data;
  const std::vector<std::string> args{"--headless", "--automation", "--seed", "4", "--data-dir",
                                      data.path().string(), "--log-level", "warn"};
  {
    GameProcess game(args);
    game.Send(R"({"cmd":"step","frames":1})");  // the scene starts on the first frame
    const json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["gameStatus"], 0);
    EXPECT_EQ(state["screens"]["objMainMenu"], true);
    EXPECT_EQ(state["txtPlayerNickName"], "Player");
    const json prefs = game.Send(R"({"cmd":"prefs"})")["prefs"];
    EXPECT_EQ(prefs["FirstStart"], 1);
    EXPECT_EQ(prefs["Data_Exp"], 0);
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
    game.Send(R"({"cmd":"step","frames":5})");
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["gameStatus"], 2);
    game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0);
  }
  StoreInt(data.path() / "prefs.sqlite3", "Data_Exp", 1234);
  {
    GameProcess game(args);
    game.Send(R"({"cmd":"step","frames":1})");  // the scene starts on the first frame
    const json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["player"]["pExp"], 1234);
    EXPECT_EQ(state["gameStatus"], 0);
    const json prefs = game.Send(R"({"cmd":"prefs"})")["prefs"];
    EXPECT_EQ(prefs["Data_Exp"], 1234);
    EXPECT_EQ(prefs["FirstStart"], 1);
    game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0);
  }
}

}  // namespace
}  // namespace ma::test
