// Where the screenshot command may write: a .png that is none of the game's own files,
// however the path reaches it (relative, through "..", a linked folder, a symbolic or a
// hard link).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/lib/data_dir.h"
#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "app/lib/screenshot_path.h"
#include "platform/http/config_cache.h"
#include "support/game_process.h"

namespace ma::test {
namespace {
namespace fs = std::filesystem;

TEST(ScreenshotPath, OnlyAPngThatIsNoneOfTheGamesOwnFiles) {
  TempDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path shots = dir.path() / "shots";
  AppOptions options;
  options.headless = true;
  options.logLevel = "off";
  options.analyticsLog = (data / "events.png").string();  // an own file whose name ends in .png
  GameHost host(options, data);
  host.RunFrame();
  host.Shutdown();
  ASSERT_TRUE(fs::is_regular_file(data / "prefs.sqlite3"));
  fs::create_directories(shots);
  fs::create_directory_symlink(data, shots / "data-link");
  fs::create_symlink(data / "prefs.sqlite3", shots / "record.png");
  fs::create_symlink(shots / "record.png", shots / "chain.png");
  fs::create_symlink("../data/events.png", shots / "events.png");
  fs::create_hard_link(data / "prefs.sqlite3", shots / "hard.png");

  struct Case {
    fs::path path;
    bool allowed;
  };
  const Case cases[] = {
      {shots / "shot.png", true},
      {shots / "SHOT.PNG", true},
      {data / "shot.png", true},  // in the data folder, but not one of its files
      {data / "prefs.sqlite3", false},
      {data / "prefs.sqlite3-wal", false},
      {data / "monster-arena.lock", false},
      {data / "monster-arena.log", false},
      {data / "remote-config.json", false},
      {shots / "shot", false},
      {shots / ".png", false},
      {data / "events.png", false},
      {shots / ".." / "data" / "events.png", false},
      {fs::relative(data / "events.png"), false},
      {shots / "data-link" / "events.png", false},
      {shots / "events.png", false},  // a relative symbolic link
      {shots / "record.png", false},
      {shots / "chain.png", false},
      {shots / "hard.png", false},
  };
  const auto own = host.OwnFiles();
  for (const Case& c : cases) {
    const std::string problem = ScreenshotPathProblem(c.path, own);
    EXPECT_EQ(problem.empty(), c.allowed) << c.path << ": " << problem;
  }
}

// Without --data-dir the log and the tuning cache have folders of their own: they stay
// the game's own files there, and the data folder no longer holds them.
TEST(ScreenshotPath, TheLogAndTheTuningCacheStayOwnFilesInTheirOwnFolders) {
  TempDir dir;
  const GameFolders folders{dir.path() / "data", dir.path() / "state", dir.path() / "cache"};
  const fs::path shots = dir.path() / "shots";
  AppOptions options;
  options.headless = true;
  options.logLevel = "off";
  options.remoteConfigUrl = "http://127.0.0.1:9/tuning.json";  // nothing answers there
  GameHost host(options, folders);
  const fs::path log = folders.state / kLogFileName;
  const fs::path cache = ConfigCacheFile(folders.cache, options.remoteConfigUrl);
  ASSERT_TRUE(fs::is_directory(folders.cache));
  fs::create_directories(folders.state);
  fs::create_directories(shots);
  for (const fs::path& file : {log, cache}) std::ofstream(file) << "x";
  fs::create_hard_link(log, shots / "log.png");
  fs::create_hard_link(cache, shots / "cache.png");
  const auto own = host.OwnFiles();
  struct Case {
    fs::path path;
    bool allowed;
  };
  const Case cases[] = {
      {shots / "log.png", false},
      {shots / "cache.png", false},
      {folders.state / "shot.png", true},
      {folders.cache / "shot.png", true},
  };
  for (const Case& c : cases) {
    const std::string problem = ScreenshotPathProblem(c.path, own);
    EXPECT_EQ(problem.empty(), c.allowed) << c.path << ": " << problem;
  }
  EXPECT_NE(std::find(own.begin(), own.end(), log), own.end());
  EXPECT_EQ(std::find(own.begin(), own.end(), folders.data / kLogFileName), own.end());
}

}  // namespace
}  // namespace ma::test
