// The saved record across runs of the real binary: the first start resets it, a
// later start keeps it and loads what the database holds.

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/lib/data_dir_lock.h"
#include "support/game_process.h"
#include "support/read_only_guard.h"

namespace ma::test {
namespace {

using nlohmann::json;

// Changes one integer of the record from outside the game, through a connection of its own. The
// key must already be there, so a run of the game has to come first. A failed ASSERT leaves just
// this helper; the calling test goes on.
void StoreInt(const std::filesystem::path& db, const char* key, long long value) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(handle, "UPDATE prefs SET int_value = ?1 WHERE key = ?2", -1, &stmt, nullptr),
            SQLITE_OK);
  sqlite3_bind_int64(stmt, 1, value);
  sqlite3_bind_text(stmt, 2, key, -1, SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count is what reveals an
  // absent key.
  EXPECT_EQ(sqlite3_changes(handle), 1) << key << " is not in the record";
  sqlite3_finalize(stmt);
  sqlite3_close(handle);
}

// Puts a text entry in place whether or not the key exists. The whole row is replaced and
// int_value set to NULL, so no earlier integer stays beside the text.
void StoreText(const std::filesystem::path& db, const char* key, const std::string& value) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(handle,
                               "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, NULL, ?2)", -1,
                               &stmt, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
  // The explicit length stores the bytes as they are, and SQLite does not check them for valid
  // UTF-8. SQLITE_STATIC makes no copy, so value has to live until the statement is finalized.
  sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  sqlite3_finalize(stmt);
  sqlite3_close(handle);
}

// By default nlohmann::json throws when it dumps a string that is not valid UTF-8, so a damaged
// nickname could cost a whole reply. The summary line and the automation replies are both tried.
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
  // Six bytes: A, n, n, 0xFF, 0xC3 and the bracket. 0xFF occurs nowhere in UTF-8, and 0xC3 needs a
  // continuation byte, which the bracket is not. Each of the two becomes U+FFFD (EF BF BD) in the
  // prefs reply further down, while the bracket survives.
  StoreText(data.path() / "prefs.sqlite3", "Data_Name", std::string("Ann\xff\xc3(", 6));

  const std::string line = RunGame(with({"--frames", "2"}), &code);
  EXPECT_EQ(code, 0);
  // With exceptions off, malformed output gives a discarded value, and the check below can print
  // the line.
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

// Reads the file byte for byte; one that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SavedRecord, SecondGameOnTheSameDataDirectoryIsRefused) {
  TempDir data;
  const std::vector<std::string> args{"--headless", "--automation", "--seed", "4", "--data-dir",
                                      data.path().string(), "--log-level", "warn"};
  GameProcess first(args);
  first.Send(R"({"cmd":"step","frames":1})");
  StoreInt(data.path() / "prefs.sqlite3", "Data_Exp", 408);

  const std::filesystem::path errors = data.path() / "second.err";
  const std::string command = std::string("'") + MA_GAME_BINARY + "' --headless --frames 5 --data-dir '" +
                              data.path().string() + "' </dev/null >/dev/null 2>'" + errors.string() + "'";
  // std::system returns a wait status, not the exit code, so WIFEXITED has to hold before
  // WEXITSTATUS means anything.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  // Checked along with the exit status, so that a start failing for another reason does not pass
  // as a refusal.
  EXPECT_NE(ReadAll(errors).find("already running with the data directory"), std::string::npos) << ReadAll(errors);

  // The first game runs on, its record untouched by the second.
  EXPECT_EQ(first.Send(R"({"cmd":"step","frames":1})")["frame"], 2);
  first.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(first.Finish(), 0);
  int code = -1;
  RunGame({"--headless", "--frames", "1", "--data-dir", data.path().string(), "--log-level", "warn"}, &code);
  EXPECT_EQ(code, 0);  // free again once the first has gone
}

// The lock is the folder's own: whatever becomes of the lock file's name, a second game
// (here a second lock in this process, which the system treats alike) is kept out.
TEST(DataDirLock, HoldsWhateverHappensToTheLockFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    void (*change)(const fs::path& lockFile);
  };
  const Case cases[] = {
      {"deleted", [](const fs::path& f) { fs::remove(f); }},
      {"renamed", [](const fs::path& f) { fs::rename(f, fs::path(f) += ".old"); }},
      {"replaced", [](const fs::path& f) {
         // The temporary stream closes at the end of this statement, so the new file is complete
         // before the rename puts it over the lock file.
         std::ofstream(fs::path(f) += ".new") << "x";
         fs::rename(fs::path(f) += ".new", f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    auto first = std::make_unique<DataDirLock>(data.path());
    ASSERT_EQ(first->state(), DataDirLock::State::kHeld);
    const fs::path lockFile = data.path() / kDataDirLockName;
    ASSERT_TRUE(fs::exists(lockFile));
    c.change(lockFile);
    // The name now leads to no file or to a different one, so a lock tied to the file of that name
    // could be taken a second time here.
    EXPECT_EQ(DataDirLock(data.path()).state(), DataDirLock::State::kHeldElsewhere);
    first.reset();
    EXPECT_EQ(DataDirLock(data.path()).state(), DataDirLock::State::kHeld);  // free once the first has gone
  }
}

TEST(SavedRecord, ReadOnlyRecordIsPlayedOnWithANotice) {
  TempDir data;
  const std::vector<std::string> args{"--headless", "--automation", "--seed", "4", "--data-dir",
                                      data.path().string(), "--log-level", "error"};
  int code = -1;
  // Creates the record, as StoreInt needs an existing row.
  RunGame({"--headless", "--frames", "2", "--data-dir", data.path().string(), "--log-level", "warn"}, &code);
  ASSERT_EQ(code, 0);
  const std::filesystem::path db = data.path() / "prefs.sqlite3";
  StoreInt(db, "Data_Exp", 1352);
  // Taken after the edit, so the later comparison covers just the read-only session.
  const std::string before = ReadAll(db);
  {
    // The guard is declared before the game, so the game is destroyed first and the file stays
    // read-only for its whole run.
    test::ReadOnlyGuard guard(db);
    // Root, for one, can write whatever a file's mode says; the test is then skipped rather than
    // failed.
    if (!guard.works()) GTEST_SKIP() << "cannot make a read-only file here";
    GameProcess game(args);
    game.Send(R"({"cmd":"step","frames":1})");
    const json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["player"]["pExp"], 1352);
    EXPECT_TRUE(state.contains("recordNotSaved")) << state.dump();
    const json notice = game.Send(R"({"cmd":"find","name":"txtRecordNotSaved"})");
    EXPECT_EQ(notice["activeInHierarchy"], true) << notice.dump();
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
    game.Send(R"({"cmd":"step","frames":30})");
    game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0);
  }
  EXPECT_EQ(ReadAll(db), before);
  // Once writable again the record is the one it was.
  GameProcess game(args);
  game.Send(R"({"cmd":"step","frames":1})");
  const json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["player"]["pExp"], 1352);
  EXPECT_FALSE(state.contains("recordNotSaved"));
  // With a writable record, find has to answer with an error instead of describing the notice.
  EXPECT_EQ(game.Send(R"({"cmd":"find","name":"txtRecordNotSaved"})").contains("error"), true);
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
  // The first game has ended, so it cannot write over this value. 1234 differs from the 0 a reset
  // leaves, so reading it back shows that the second start loaded the record; FirstStart alone
  // would not, being 1 after a reset as well.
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
