// The windowed game under a virtual X display, driven through automation like a
// person: the main menu, a typed nickname, play pressed with the pointer, the
// joystick dragged, and a round played until the player dies. The screenshots stay
// in the test's output folder (window-shots/ next to the test binary).

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/png_read.h"

namespace ma::test {
namespace {

using nlohmann::json;

std::filesystem::path ShotDir() {
  // Beside the test binary in the build tree, wherever ctest runs from.
  auto dir = std::filesystem::path(MA_GAME_BINARY).parent_path() / "tests" / "window-shots";
  std::filesystem::create_directories(dir);
  return dir;
}

Rgba Shot(GameProcess& game, const std::string& name) {
  const std::string path = (ShotDir() / name).string();
  const json reply = game.SendJson({{"cmd", "screenshot"}, {"path", path}});
  EXPECT_EQ(reply.value("ok", false), true) << reply.dump();
  auto img = ReadPng(path);
  EXPECT_TRUE(img.has_value()) << path;
  return img.value_or(Rgba{});
}

TEST(Window, AWholeRoundDrivenLikeAPerson) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  GameProcess game({"--automation", "--seed", "5", "--data-dir", data.path().string(), "--log-level", "warn"},
                   WindowedGameEnv(), true);
  ASSERT_EQ(game.Send(R"({"cmd":"step","frames":20})").value("frame", 0), 20);

  // The main menu: a real picture, the play button standing out from the background.
  const Rgba menu = Shot(game, "menu.png");
  ASSERT_EQ(menu.w, 1280);
  ASSERT_EQ(menu.h, 720);
  EXPECT_GT(DistinctColors(menu), 200u);
  const json play = game.Send(R"({"cmd":"locate","target":"butStartGame"})");
  ASSERT_TRUE(play.contains("width")) << play.dump();  // canvas pixels from the top left
  EXPECT_EQ(play["canvas"], json::array({1280, 720}));
  const int px = play["left"].get<int>(), py = play["top"].get<int>(), pw = play["width"].get<int>(),
            ph = play["height"].get<int>();
  EXPECT_GT(MeanDifference(menu, px + pw / 4, py + ph / 4, 8, 8, pw / 2, ph / 2), 30.0);

  // A nickname typed into the field, code point by code point.
  EXPECT_EQ(game.Send(R"({"cmd":"text","target":"txtPlayerNickNameField","value":"Zoë"})")["text"], "Zoë");
  EXPECT_EQ(game.Find("txtPlayerNickNameField")["text"], "Zoë");

  // Play, pressed with the pointer.
  const int cx = px + pw / 2, cy = py + ph / 2;
  game.SendJson({{"cmd", "pointer"}, {"action", "down"}, {"x", cx}, {"y", cy}, {"id", 1}});
  game.SendJson({{"cmd", "pointer"}, {"action", "up"}, {"x", cx}, {"y", cy}, {"id", 1}});
  game.Send(R"({"cmd":"step","frames":2})");
  ASSERT_EQ(game.Send(R"({"cmd":"state"})")["gameStatus"], 2);

  // Drag the joystick to the right on the left half of the screen: the player moves.
  const json before = game.Find("Player");
  game.Send(R"({"cmd":"pointer","action":"down","x":250,"y":450,"id":2})");
  game.Send(R"({"cmd":"pointer","action":"move","x":360,"y":450,"id":2})");
  game.Send(R"({"cmd":"step","frames":90})");
  const json after = game.Find("Player");
  ASSERT_TRUE(before.contains("position") && after.contains("position")) << before.dump();
  EXPECT_GT(after["position"][0].get<double>() - before["position"][0].get<double>(), 0.5);
  const Rgba round = Shot(game, "round.png");
  EXPECT_GT(DistinctColors(round), 500u);
  // The player's own ring, in a colour no bot wears, around the middle of the screen.
  int ringPixels = 0;
  for (int y = round.h / 2 - 90; y < round.h / 2 + 90; ++y)
    for (int x = round.w / 2 - 90; x < round.w / 2 + 90; ++x) {
      const std::uint32_t c = round.At(x, y);
      const int r = static_cast<int>(c >> 24), g = static_cast<int>((c >> 16) & 0xFF), b = static_cast<int>((c >> 8) & 0xFF);
      ringPixels += b > 190 && g > 170 && r < 120 ? 1 : 0;
    }
  EXPECT_GT(ringPixels, 200) << "no ring of the player's colour around the middle";
  game.Send(R"({"cmd":"pointer","action":"up","x":360,"y":450,"id":2})");

  // Let the round end as a careless player would: walk into the strongest bot.
  json state;
  for (int i = 0; i < 120; ++i) {
    state = game.Send(R"({"cmd":"state"})");
    if (state["gameStatus"] == 3) break;
    const json me = game.Find("Player")["position"];
    double best = -1, tx = 0, ty = 0;
    for (const auto& bot : state.value("bots", json::array())) {
      if (bot.value("botLevel", 0) > best) {
        best = bot.value("botLevel", 0);
        tx = bot["position"][0].get<double>() - me[0].get<double>();
        ty = bot["position"][1].get<double>() - me[1].get<double>();
      }
    }
    const double len = std::max(1e-6, std::hypot(tx, ty));
    game.SendJson({{"cmd", "input"}, {"horizontal", tx / len}, {"vertical", ty / len}});
    game.Send(R"({"cmd":"step","frames":30})");
  }
  ASSERT_EQ(state["gameStatus"], 3) << "the round did not end";
  const Rgba end = Shot(game, "end.png");
  EXPECT_GT(DistinctColors(end), 200u);
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
