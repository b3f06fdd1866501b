// The simulated reward video in the window: a full-screen overlay with its countdown,
// which takes the pointer while it shows, and whose close control skips the video.

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

TEST(WindowVideo, ShowsOverEverythingCountsDownAndItsCloseControlSkips) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  GameProcess game({"--automation", "--seed", "4", "--data-dir", data.path().string(), "--log-level", "warn"},
                   WindowedGameEnv(), true);
  game.Send(R"({"cmd":"step","frames":5})");
  // Not enough DNA for an improvement: the no-money offer, then its video.
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"buyImpro1"})").value("ok", false), true);
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"ShowRewardAd"})").value("ok", false), true);
  game.Send(R"({"cmd":"step","frames":2})");
  json overlay = game.Send(R"({"cmd":"find","name":"VideoOverlay"})");
  EXPECT_EQ(overlay["activeInHierarchy"], true);
  const json count = game.Send(R"({"cmd":"find","name":"VideoCountdown"})");
  EXPECT_EQ(count["text"], "5");
  // A press on the play button behind the video reaches nothing.
  const json play = game.Send(R"({"cmd":"locate","target":"butStartGame"})");
  ASSERT_TRUE(play.contains("width")) << play.dump();
  const double px = play["left"].get<double>() + play["width"].get<double>() / 2;
  const double py = play["top"].get<double>() + play["height"].get<double>() / 2;
  game.SendJson({{"cmd", "pointer"}, {"action", "down"}, {"x", px}, {"y", py}, {"id", 1}});
  game.SendJson({{"cmd", "pointer"}, {"action", "up"}, {"x", px}, {"y", py}, {"id", 1}});
  game.Send(R"({"cmd":"step","frames":2})");
  EXPECT_EQ(game.Send(R"({"cmd":"state"})")["gameStatus"], 0);
  // The close control, pressed with the pointer: skipped, nothing paid.
  const json close = game.Send(R"({"cmd":"locate","target":"VideoClose"})");
  ASSERT_TRUE(close.contains("width")) << close.dump();
  const double cx = close["left"].get<double>() + close["width"].get<double>() / 2;
  const double cy = close["top"].get<double>() + close["height"].get<double>() / 2;
  game.SendJson({{"cmd", "pointer"}, {"action", "down"}, {"x", cx}, {"y", cy}, {"id", 2}});
  game.SendJson({{"cmd", "pointer"}, {"action", "up"}, {"x", cx}, {"y", cy}, {"id", 2}});
  game.Send(R"({"cmd":"step","frames":2})");
  const json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["ads"]["showing"], false);
  EXPECT_EQ(state["ads"]["videosPaid"], 0);
  EXPECT_EQ(state["ads"]["pendingCallback"], true) << "a skipped video leaves its reward pending";
  EXPECT_EQ(game.Send(R"({"cmd":"find","name":"VideoOverlay"})")["activeInHierarchy"], false);
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})").value("ok", false), true);
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
