// The smallest window the game allows, 480 × 270, driven through every screen of a
// round and the menus: on each, no text is drawn under 12 points (the drawer's own
// record of the last frame, through `text-sizes`), the canvas keeps the interface at
// 0.45 of its size at least, and the screen's controls stand inside the window.
// The pictures stay in window-shots/ next to the test binary.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/text_fit.h"

namespace ma::test {
namespace {

using nlohmann::json;

class SmallWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    game_ = std::make_unique<GameProcess>(
        std::vector<std::string>{"--automation", "--seed", "5", "--data-dir", data_.path().string(), "--log-level",
                                 "warn"},
        WindowedGameEnv(), true);
    game().Send(R"({"cmd":"step","frames":2})");
  }
  GameProcess& game() { return *game_; }

  // The screen as it is now: its smallest text, its canvas, and each named control
  // inside the window.
  // `fit`: also no text out of its box or over another (the menus and the end of a
  // round; TextFit holds them with their longest values).
  void CheckScreen(const std::string& screen, const std::vector<std::string>& controls, bool fit = false) {
    SCOPED_TRACE(screen);
    game().Send(R"({"cmd":"step","frames":3})");
    // Beside the test binary in the build tree, wherever ctest runs from.
    const auto dir = std::filesystem::path(MA_GAME_BINARY).parent_path() / "tests" / "window-shots";
    std::filesystem::create_directories(dir);
    game().SendJson({{"cmd", "screenshot"}, {"path", (dir / ("small-" + screen + ".png")).string()}});
    const json sizes = game().Send(R"({"cmd":"text-sizes"})");
    ASSERT_TRUE(sizes.contains("smallest")) << sizes.dump();
    EXPECT_EQ(sizes["points"], json::array({480, 270}));
    EXPECT_GE(sizes["smallest"].get<double>(), 12.0 - 1e-3)
        << sizes["object"] << " draws \"" << sizes["text"].get<std::string>() << "\"";
    EXPECT_GT(sizes["smallest"].get<double>(), 0.0) << "no text on screen";
    const double width = sizes["canvas"][0].get<double>(), height = sizes["canvas"][1].get<double>();
    EXPECT_NEAR(width, 480.0 / 0.45, 1.0);
    EXPECT_NEAR(height, 270.0 / 0.45, 1.0);
    if (fit)
      for (const std::string& fault : test::TextFitFaults(game().Send(R"({"cmd":"text-boxes"})"))) ADD_FAILURE() << fault;
    for (const std::string& name : controls) {
      const json box = game().SendJson({{"cmd", "locate"}, {"target", name}});
      ASSERT_TRUE(box.contains("left")) << name << ": " << box.dump();
      EXPECT_GE(box["left"].get<double>(), 0.0) << name;
      EXPECT_GE(box["top"].get<double>(), 0.0) << name;
      EXPECT_LE(box["right"].get<double>(), width) << name;
      EXPECT_LE(box["bottom"].get<double>(), height) << name;
    }
  }

  TempDir data_;
  std::unique_ptr<GameProcess> game_;
};

TEST_F(SmallWindow, EveryScreenKeepsItsTextReadableAndItsControlsOnScreen) {
  // The full-size window first: its smallest text is the design's own (nothing raised).
  game().Send(R"({"cmd":"step","frames":3})");
  const json full = game().Send(R"({"cmd":"text-sizes"})");
  EXPECT_EQ(full["canvas"], json::array({1280, 720}));
  EXPECT_GT(full["smallest"].get<double>(), 12.0);
  EXPECT_TRUE(full["raised"].empty()) << full["raised"];

  for (const char* bad : {R"({"cmd":"window","width":-1,"height":270})", R"({"cmd":"window","width":"480","height":270})",
                          R"({"cmd":"window","width":480})", R"({"cmd":"window","width":1e9,"height":270})"})
    EXPECT_TRUE(game().Send(bad).contains("error")) << bad;
  EXPECT_EQ(game().Send(R"({"cmd":"window"})")["points"], json::array({1280, 720}));
  const json resized = game().Send(R"({"cmd":"window","width":480,"height":270})");
  ASSERT_EQ(resized["points"], json::array({480, 270})) << resized.dump();
  CheckScreen("menu", {"butStartGame", "ButtonLeft", "ButtonRight", "buyImpro1", "buyImpro3",
                       "changeSoundSettings", "ClickOnSocialButton", "txtPlayerNickNameField"},
              true);
  // The floor is at work here: the design's smaller captions are drawn at 12 points.
  EXPECT_FALSE(game().Send(R"({"cmd":"text-sizes"})")["raised"].empty());

  game().Send(R"({"cmd":"click","target":"buyImpro1"})");
  CheckScreen("no-money", {"ShowRewardAd", "CloseShop"}, true);
  game().Send(R"({"cmd":"click","target":"CloseShop"})");
  game().Send(R"({"cmd":"click","target":"ButtonRight"})");
  CheckScreen("locked-monster", {"LockSecondMonster", "ButtonLeft", "ButtonRight"}, true);
  game().Send(R"({"cmd":"click","target":"ButtonLeft"})");
  game().Send(R"({"cmd":"click","target":"ShowMarkMenu"})");
  CheckScreen("rate", {"clickOnStar0", "clickOnStar4", "clickOnButClose"}, true);
  game().Send(R"({"cmd":"click","target":"clickOnButClose"})");

  // A first round, its hints showing.
  ASSERT_EQ(game().Send(R"({"cmd":"click","target":"butStartGame"})").value("ok", false), true);
  game().Send(R"({"cmd":"step","frames":30})");
  CheckScreen("round", {"btnPause", "btnTempSpeed", "BiteEnemy", "objLeaderboard", "objMinimap", "GameExpPanel",
                        "hintSteer", "hintBoost", "hintBite"});
  game().Send(R"({"cmd":"click","target":"btnPause"})");
  CheckScreen("pause", {"btnResume", "btnSwitchSound", "btnPauseToMenu"});
  game().Send(R"({"cmd":"click","target":"btnResume"})");

  // The end of the round: the player stands still until something ends it.
  json state;
  for (int i = 0; i < 60; ++i) {
    game().Send(R"({"cmd":"step","frames":300})");
    state = game().Send(R"({"cmd":"state"})");
    if (state["gameStatus"] == 3) break;
  }
  ASSERT_EQ(state["gameStatus"], 3) << "the round did not end";
  game().Send(R"({"cmd":"step","frames":90})");
  CheckScreen("end", {"objRoundSummary", "ExitToMenu", "TryAgain"}, true);
  game().Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game().Finish(), 0);
}

}  // namespace
}  // namespace ma::test
