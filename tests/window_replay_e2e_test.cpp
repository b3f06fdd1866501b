// A round played in the window with the pointer (a press on PLAY, a drag of the stick)
// is kept as a replay that the headless game plays back to every checkpoint; the same
// file watched in the window plays with its controls and ignores the pointer.

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

json CentreOf(GameProcess& game, const char* target) {
  const json box = game.SendJson({{"cmd", "locate"}, {"target", target}});
  return {box["left"].get<double>() + box["width"].get<double>() / 2,
          box["top"].get<double>() + box["height"].get<double>() / 2};
}

void Press(GameProcess& game, const json& at, int id) {
  game.SendJson({{"cmd", "pointer"}, {"action", "down"}, {"x", at[0]}, {"y", at[1]}, {"id", id}});
  game.SendJson({{"cmd", "pointer"}, {"action", "up"}, {"x", at[0]}, {"y", at[1]}, {"id", id}});
}

TEST(WindowReplay, APointerRoundReplaysHeadlessAndWatchesInTheWindow) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  const std::string file = (data.path() / "window.mareplay").string();
  {
    GameProcess game({"--automation", "--seed", "6", "--bots", "4", "--food", "30", "--data-dir",
                      data.path().string(), "--log-level", "warn"},
                     WindowedGameEnv(), true);
    game.Send(R"({"cmd":"step","frames":3})");
    Press(game, CentreOf(game, "butStartGame"), 1);
    game.Send(R"({"cmd":"step","frames":2})");
    // A drag from the middle of the left half: the stick, as a finger moves it.
    game.SendJson({{"cmd", "pointer"}, {"action", "down"}, {"x", 300}, {"y", 400}, {"id", 2}});
    game.SendJson({{"cmd", "pointer"}, {"action", "move"}, {"x", 360}, {"y", 370}, {"id", 2}});
    game.Send(R"({"cmd":"step","frames":60})");
    game.SendJson({{"cmd", "pointer"}, {"action", "move"}, {"x", 250}, {"y", 450}, {"id", 2}});
    game.Send(R"({"cmd":"step","frames":60})");
    game.SendJson({{"cmd", "pointer"}, {"action", "up"}, {"x", 250}, {"y", 450}, {"id", 2}});
    game.Send(R"({"cmd":"step","frames":10})");
    const json saved = game.SendJson({{"cmd", "replay-save"}, {"path", file}});
    ASSERT_EQ(saved.value("ok", false), true) << saved.dump();
    game.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0);
  }
  int code = -1;
  const std::string out =
      RunGame({"--headless", "--replay", file, "--data-dir", data.path().string(), "--log-level", "warn"}, &code);
  const json played = json::parse(out);
  EXPECT_EQ(code, 0) << out;
  EXPECT_TRUE(played["matched"].get<bool>()) << out;
  EXPECT_GE(played["checked"].get<int>(), 2);

  GameProcess watch({"--replay", file, "--automation", "--data-dir", data.path().string(), "--log-level", "warn"},
                    WindowedGameEnv(), true);
  watch.Send(R"({"cmd":"step","frames":20})");
  EXPECT_EQ(watch.Send(R"({"cmd":"find","name":"replayControls"})")["activeInHierarchy"], true);
  // The pointer on the game's own buttons reaches nothing; the viewer's speed does.
  Press(watch, CentreOf(watch, "btnTempSpeed"), 3);
  Press(watch, CentreOf(watch, "replaySpeed4"), 4);
  EXPECT_EQ(watch.Send(R"({"cmd":"find","name":"replaySpeed4"})")["interactable"], false) << "4x is in effect";
  watch.Send(R"({"cmd":"step","frames":400})");  // ends at the replay's last frame
  const json status = watch.Send(R"({"cmd":"replay-status"})");
  EXPECT_EQ(status["frame"], status["frames"]);
  EXPECT_TRUE(status["matched"].get<bool>()) << status.dump();
  EXPECT_EQ(status["hash"], played["hash"]);
  watch.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(watch.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
