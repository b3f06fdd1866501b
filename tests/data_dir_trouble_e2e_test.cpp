// The real game when its data folder gives out under it: a disk that fills up while it
// plays, and a folder that is deleted while it runs. Every step command is answered, the
// game says so once in its log and plays on; on a disk that frees up again the record
// catches up with everything the player earned meanwhile.

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Fills the file system holding `file` until a write fails for lack of space.
void FillUp(const fs::path& file) {
  FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  const std::string block(4096, 'f');
  while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
  }
  std::fclose(out);
}

std::int64_t StoredInt(const fs::path& db, const char* key) {
  sqlite3* handle = nullptr;
  std::int64_t value = -1;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT int_value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(handle);
  return value;
}

// Steps an autopilot game in stretches; every answer must be a step done.
void Play(GameProcess& game, int stretches, int frames) {
  for (int i = 0; i < stretches; ++i) {
    const json reply = game.SendJson({{"cmd", "step"}, {"frames", frames}});
    ASSERT_EQ(reply.value("ok", false), true) << reply.dump();
  }
}

TEST(DataFolderTrouble, AFullDiskIsLoggedOnceAndTheRecordCatchesUpWhenSpaceReturns) {
  TempDir base;
  const fs::path disk = base.path() / "disk";
  fs::create_directories(disk);
  // A small disk of our own: a tmpfs in a mount namespace of this test's process.
  if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0) {
    GTEST_SKIP() << "no permission to mount a small tmpfs here (errno " << errno << ")";
  }
  const fs::path data = disk / "data";
  const fs::path log = base.path() / "stderr.log";
  {
    GameProcess game({"--headless", "--automation", "--autopilot", "--seed", "3", "--data-dir", data.string(),
                      "--log-level", "info"},
                     {}, false, log.string());
    Play(game, 1, 60);  // started, record written
    FillUp(disk / "filler");
    Play(game, 20, 300);  // rounds of play with every commit failing
    const json full = game.Send(R"({"cmd":"state"})");
    const auto earned = full["player"]["pExp"].get<std::int64_t>();
    EXPECT_GT(earned, 0);
    EXPECT_GE(full["autopilot"]["rounds"].get<int>(), 1);
    EXPECT_EQ(game.Send(R"({"cmd":"prefs"})")["prefs"]["Data_Exp"], earned);  // kept for the next commit

    fs::remove(disk / "filler");
    Play(game, 1, 10);
    const auto now = game.Send(R"({"cmd":"state"})")["player"]["pExp"].get<std::int64_t>();
    game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_EQ(StoredInt(data / "prefs.sqlite3", "Data_Exp"), now);
  }
  ::umount2(disk.c_str(), MNT_DETACH);
  const std::string text = ReadText(log);
  EXPECT_EQ(CountLines(text, "cannot save"), 1) << text;
  EXPECT_EQ(CountLines(text, "being saved again"), 1) << text;
}

TEST(DataFolderTrouble, AFolderDeletedWhileTheGameRunsIsNoReasonToStop) {
  TempDir base;
  const fs::path data = base.path() / "data";
  const fs::path tuning = data / "tuning.json";
  fs::create_directories(data);
  { std::ofstream(tuning) << R"({"baseCostMaxHealth":"100,150,200"})"; }
  const fs::path log = base.path() / "stderr.log";
  GameProcess game({"--headless", "--automation", "--autopilot", "--seed", "5", "--data-dir", data.string(),
                    "--remote-config", tuning.string(), "--log-level", "info"},
                   {}, false, log.string());
  Play(game, 1, 300);
  fs::remove_all(data);
  Play(game, 20, 300);
  const json state = game.Send(R"({"cmd":"state"})");
  EXPECT_GE(state["autopilot"]["rounds"].get<int>(), 1);
  EXPECT_GT(state["player"]["pExp"].get<std::int64_t>(), 0);
  EXPECT_EQ(state["RemoteSettingHelper"]["baseCostMaxHealth"], json({100, 150, 200}));  // the tuning stays
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
  const std::string text = ReadText(log);
  // The document's check says once that its group lacks keys; the folder's loss is one more.
  EXPECT_EQ(CountLines(text, "[warning] tuning ("), 1) << text;
  EXPECT_LE(CountLines(text, "warning") - CountLines(text, "[warning] tuning ("), 1) << text;
}

}  // namespace
}  // namespace ma::test
