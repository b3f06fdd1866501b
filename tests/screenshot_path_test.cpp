// Where the screenshot command may write: a .png that is none of the game's own files,
// however the path reaches it (relative, through "..", a linked folder, a symbolic or a
// hard link).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "app/lib/screenshot_path.h"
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

}  // namespace
}  // namespace ma::test
