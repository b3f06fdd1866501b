// The windowed game's own measurements and debug view under a virtual X display: a
// run bounded by --frames that prints its frame statistics, the F3 overlay switched
// through automation, and the pause of an unfocused window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/game_process.h"
#include "support/png_read.h"

namespace ma::test {
namespace {

using nlohmann::json;

// Mean of the red, green and blue values in a rectangle (0..255).
double Brightness(const Rgba& img, int x0, int y0, int w, int h) {
  double sum = 0.0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint32_t p = img.At(x, y);
      sum += static_cast<double>((p >> 24) & 0xFF) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF);
    }
  return sum / (3.0 * w * h);
}

TEST(WindowStats, AnAutopilotRunStopsAfterItsFramesAndPrintsItsFrameTimes) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  GameProcess game({"--autopilot", "--stats", "--frames", "90", "--seed", "2", "--data-dir", data.path().string(),
                    "--log-level", "warn"},
                   WindowedGameEnv(), true);
  ASSERT_EQ(game.Finish(), 0);
  std::istringstream lines(game.remainingOutput());
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) last = line;
  const json stats = json::parse(last, nullptr, false);
  ASSERT_TRUE(stats.is_object()) << game.remainingOutput();
  EXPECT_EQ(stats.value("logicFrames", 0), 90);
  EXPECT_GT(stats.value("frames", 0), 0);
  EXPECT_GT(stats.value("frameMsMedian", 0.0), 0.0);
  EXPECT_GE(stats.value("frameMsP99", 0.0), stats.value("frameMsMedian", 0.0));
  EXPECT_GT(stats.value("fps", 0.0), 0.0);
  EXPECT_GE(stats.value("launchToMenuMs", 0.0), stats.value("startupMs", 0.0));
}

TEST(WindowStats, TheDebugOverlaySwitchesThroughAutomation) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  GameProcess game({"--automation", "--seed", "2", "--data-dir", data.path().string(), "--log-level", "warn"},
                   WindowedGameEnv(), true);
  game.Send(R"({"cmd":"step","frames":5})");  // the menu opens on the first frame
  game.Send(R"({"cmd":"click","target":"butStartGame"})");
  game.Send(R"({"cmd":"step","frames":10})");
  const std::string off = (data.path() / "off.png").string(), on = (data.path() / "on.png").string();
  ASSERT_EQ(game.SendJson({{"cmd", "screenshot"}, {"path", off}}).value("ok", false), true);
  EXPECT_EQ(game.Send(R"({"cmd":"overlay","on":true})").value("ok", false), true);
  game.Send(R"({"cmd":"step","frames":2})");
  ASSERT_EQ(game.SendJson({{"cmd", "screenshot"}, {"path", on}}).value("ok", false), true);
  EXPECT_TRUE(game.Send(R"({"cmd":"overlay","on":"yes"})").contains("error"));
  EXPECT_EQ(game.Send(R"({"cmd":"overlay","on":false})").value("ok", false), true);
  // A screenshot never goes over the game's own files, named or reached through a link.
  const std::filesystem::path record = data.path() / "prefs.sqlite3";
  std::filesystem::create_symlink(record, data.path() / "record.png");
  for (const auto& path : {record, data.path() / "record.png"})
    EXPECT_TRUE(game.SendJson({{"cmd", "screenshot"}, {"path", path.string()}}).contains("error")) << path;
  game.Send(R"({"cmd":"quit"})");

  // The overlay's dark box with its lines covers the top left of the screen: the arena
  // between the leaderboard and the DNA bar goes dark.
  const auto a = ReadPng(off), b = ReadPng(on);
  ASSERT_TRUE(a && b);
  EXPECT_GT(Brightness(*a, 300, 20, 50, 50), Brightness(*b, 300, 20, 50, 50) + 60.0);
  EXPECT_GT(DistinctColors(*b, 20, 20, 300, 70), 20u);  // its text
  EXPECT_EQ(game.Finish(), 0);
  std::ifstream in(record, std::ios::binary);
  std::string header(15, '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  EXPECT_EQ(header, "SQLite format 3");
}

// Frames drawn so far (the presenter's frame-stats).
std::size_t FramesDrawn(GameProcess& game) {
  return game.Send(R"({"cmd":"frame-stats"})")["interval"].value("frames", std::size_t{0});
}

TEST(WindowPause, AnUnfocusedWindowHoldsTheRoundUntilItReturns) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  GameProcess game({"--automation", "--seed", "4", "--data-dir", data.path().string(), "--log-level", "warn"},
                   WindowedGameEnv(), true);
  game.Send(R"({"cmd":"step","frames":5})");
  game.Send(R"({"cmd":"click","target":"butStartGame"})");
  game.Send(R"({"cmd":"input","horizontal":1,"vertical":0})");
  game.Send(R"({"cmd":"step","frames":10})");

  const json paused = game.Send(R"({"cmd":"pause","reason":"window-unfocused","on":true})");
  EXPECT_EQ(paused["paused"], true) << paused.dump();
  EXPECT_EQ(paused["reasons"], json::array({"window-unfocused"}));
  const json before = game.Send(R"({"cmd":"state"})");
  // The window keeps drawing while the round stands still, steered or not.
  const std::size_t drawn = FramesDrawn(game);
  while (FramesDrawn(game) < drawn + 30) {
  }
  const json during = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(during["frame"], before["frame"]);
  EXPECT_EQ(during["gameTime"], before["gameTime"]);
  EXPECT_TRUE(game.Send(R"({"cmd":"step","frames":5})").contains("error"));
  EXPECT_EQ(game.Send(R"({"cmd":"frame-stats"})")["paused"], true);
  EXPECT_TRUE(game.Send(R"({"cmd":"pause","reason":"sideways","on":true})").contains("error"));

  // Focus back: the player comes back to the pause panel, and its resume counts 3-2-1
  // down before the round runs on from where it stood.
  EXPECT_EQ(game.Send(R"({"cmd":"pause","reason":"window-unfocused","on":false})")["paused"], false);
  const json resumed = game.Send(R"({"cmd":"step","frames":5})");  // real time runs on meanwhile
  EXPECT_GE(resumed.value("frame", 0), before["frame"].get<int>() + 5) << resumed.dump();
  json back = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(back["gameStatus"], 2);
  EXPECT_EQ(back["paused"], true);
  EXPECT_EQ(back["gameTime"], before["gameTime"]);
  EXPECT_TRUE(game.Send(R"({"cmd":"find","name":"objPausePanel"})")["activeInHierarchy"].get<bool>());
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"btnResume"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":1})");
  back = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(back["resumeCountdown"], 3);
  EXPECT_EQ(back["gameTime"], before["gameTime"]);
  // The countdown reaches the screen.
  EXPECT_TRUE(game.Send(R"({"cmd":"find","name":"objResumeCountdown"})")["activeInHierarchy"].get<bool>());
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
