// A whole reward flow on the real binary: play, die, recover by video, die again,
// double the DNA by video, exit to the menu; the analytics log holds the events in
// order. No bots, and food that hurts, so the deaths come from eating.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/remote_keys.h"
#include "core/tuning_keys.h"
#include "support/game_process.h"
#include "support/steer_to_food.h"

namespace ma::test {
namespace {

using nlohmann::json;

class RewardFlow : public ::testing::Test {
 protected:
  RewardFlow() {
    std::ofstream(dir.path() / "tuning.json") << R"({"foodHPfixed": -1000})";
  }
  std::vector<std::string> Args() const {
    return {"--headless", "--automation", "--data-dir", dir.path().string(), "--log-level", "warn",
            "--bots", "0", "--seed", "11", "--remote-config", (dir.path() / "tuning.json").string()};
  }
  // Steers toward the nearest food until the status is `status` (a bounded number of steps).
  static bool RunUntilStatus(GameProcess& game, int status) { return SteerToFoodUntilStatus(game, status, 200); }
  // The end-of-round buttons show a moment after the screen.
  bool StepUntilClickable(GameProcess& game, const std::string& name) {
    for (int i = 0; i < 60; ++i) {
      if (Clickable(game, name)) return true;
      game.Send(R"({"cmd":"step","frames":10})");
    }
    return false;
  }
  bool Clickable(GameProcess& game, const std::string& name) {
    const json found = game.Find(name);
    return found.value("activeInHierarchy", false) && found.value("interactable", false);
  }
  TempDir dir;
};

TEST_F(RewardFlow, PlayDieRecoverDieDoubleExitAndTheEventsInOrder) {
  GameProcess game(Args());
  game.Send(R"({"cmd":"step","frames":2})");
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
  ASSERT_TRUE(RunUntilStatus(game, 3)) << "the harmful food ends the round";
  ASSERT_TRUE(Clickable(game, "RecoveryClickAds"));
  EXPECT_FALSE(Clickable(game, "DoubleDnaClickAds"));
  const json label = game.Send(R"({"cmd":"find","name":"txtRecoveryClickAds"})");
  EXPECT_NE(label["text"].get<std::string>().find(" sec left"), std::string::npos);

  // Recovery: A's video plays for 90 frames, then pays on the main thread.
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"RecoveryClickAds"})")["ok"], true);
  json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["ads"]["showing"], true);
  EXPECT_EQ(state["ads"]["network"], "A");
  EXPECT_EQ(state["ads"]["pendingCallback"], true);
  game.Send(R"({"cmd":"step","frames":89})");
  EXPECT_EQ(game.Send(R"({"cmd":"state"})")["gameStatus"], 3);
  game.Send(R"({"cmd":"step","frames":1})");
  state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["gameStatus"], 2);
  EXPECT_EQ(state["ads"]["videosPaid"], 1);
  EXPECT_EQ(state["ads"]["pendingCallback"], false);
  EXPECT_EQ(state["deadZones"]["live"], 0) << "no zones after a recovery";

  // The second death offers the doubling.
  ASSERT_TRUE(RunUntilStatus(game, 3));
  EXPECT_TRUE(Clickable(game, "DoubleDnaClickAds"));
  EXPECT_FALSE(Clickable(game, "RecoveryClickAds"));
  state = game.Send(R"({"cmd":"state"})");
  const int dna = state["player"]["pExp"].get<int>();
  const int tally = state["roundEnd"]["DNAPerRaund"].get<int>();
  EXPECT_GT(tally, 0);
  EXPECT_EQ(state["roundEnd"]["showRecoverBut"], false);
  EXPECT_EQ(state["roundEnd"]["timerToHideDoubleDNABut"], state["roundEnd"]["timerToHideRecoverBut"]);
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"DoubleDnaClickAds"})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"state"})")["ads"]["network"], "B") << "A's one video is used up";
  game.Send(R"({"cmd":"step","frames":90})");
  state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["ads"]["videosPaid"], 2);
  EXPECT_EQ(state["player"]["pExp"].get<int>(), dna + tally) << "the round's DNA once more";
  EXPECT_EQ(state["roundEnd"]["DNAPerRaund"], 0);

  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"ExitToMenu"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":2})");
  EXPECT_EQ(game.Send(R"({"cmd":"find","name":"objMainMenu"})")["activeInHierarchy"], true);

  // The menu's social page, a round, try again from its end, the social page from the
  // end of that one, and the menu.
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"ClickOnSocialButton"})")["ok"], true);
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
  ASSERT_TRUE(RunUntilStatus(game, 3));
  ASSERT_TRUE(StepUntilClickable(game, "TryAgain"));
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"TryAgain"})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"state"})")["gameStatus"], 2) << "a new round at once";
  ASSERT_TRUE(RunUntilStatus(game, 3));
  ASSERT_TRUE(StepUntilClickable(game, "ClickOnSocialButton"));
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"ClickOnSocialButton"})")["ok"], true);
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"ExitToMenu"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":2})");
  EXPECT_EQ(game.Send(R"({"cmd":"find","name":"objMainMenu"})")["activeInHierarchy"], true);
  const json opened = game.Send(R"({"cmd":"state"})")["openedUrls"];
  ASSERT_EQ(opened.size(), 2u) << opened.dump();
  EXPECT_EQ(opened[0], opened[1]) << "both open the social page";
  EXPECT_EQ(opened[0].get<std::string>().rfind("https://", 0), 0u);

  const json events = game.Send(R"({"cmd":"events"})")["events"];
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Finish(), 0);

  std::vector<std::string> logged;
  std::ifstream in(dir.path() / "analytics.ndjson");
  for (std::string line; std::getline(in, line);) logged.push_back(json::parse(line)["event"].get<std::string>());
  ASSERT_EQ(logged.size(), events.size()) << "the file holds every event of the run";
  std::vector<std::string> game_events;
  for (const auto& name : logged)
    if (name[0] != '_') game_events.push_back(name);
  const std::vector<std::string> expected{
      "GameStarted",                                               // the round behind the menu
      "GameStarted",         "ClickPlay", "ClickPlayAndTryAgain",  // the play button
      "AverageRoundTime",    "RoundTimeLvlLess10",                 // the first death
      "AverageRoundTime",    "RoundTimeLvlLess10",                 // the second (0 s: stopped at recovery)
      "ClickExitToMenu",     "AverageRoundTime", "RoundTimeLvlLess10",
      "ClickFB",                                                   // the menu's social page
      "GameStarted",         "ClickPlay", "ClickPlayAndTryAgain",
      "AverageRoundTime",    "RoundTimeLvlLess10",
      "ClickTryAgain",       "ClickPlayAndTryAgain", "GameStarted",  // try again
      "AverageRoundTime",    "RoundTimeLvlLess10",
      "ClickFB",                                                   // the end screen's social page
      "ClickExitToMenu",     "AverageRoundTime", "RoundTimeLvlLess10",
  };
  EXPECT_EQ(game_events, expected);
}

// The window loses its focus while the recovery video plays: the game pauses (the
// video waits with it), a report of the video watched meanwhile is paid, and the player
// recovered, only once the window is back; the time scale stays 1 throughout.
TEST_F(RewardFlow, AVideoWatchedWhileTheWindowIsAwayPaysOnlyWhenItIsBack) {
  GameProcess game(Args());
  game.Send(R"({"cmd":"step","frames":2})");
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
  ASSERT_TRUE(RunUntilStatus(game, 3));
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"RecoveryClickAds"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":30})");
  const int framesLeft = game.Send(R"({"cmd":"state"})")["ads"]["framesLeft"].get<int>();
  EXPECT_GT(framesLeft, 0);

  json reply = game.Send(R"({"cmd":"focus","value":false})");
  EXPECT_EQ(reply["paused"], true);
  EXPECT_EQ(reply["timeScale"], 1.0);
  const double gameTime = game.Send(R"({"cmd":"state"})")["gameTime"].get<double>();
  ASSERT_EQ(game.Send(R"({"cmd":"ads","report":"a"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":200})");
  json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["gameStatus"], 3) << "not recovered while the window is away";
  EXPECT_EQ(state["ads"]["videosPaid"], 0);
  EXPECT_EQ(state["ads"]["watchedFlag"], true);
  EXPECT_EQ(state["ads"]["showing"], true);
  EXPECT_EQ(state["ads"]["framesLeft"], framesLeft) << "the video waits with the game";
  EXPECT_EQ(state["gameTime"], gameTime);
  EXPECT_EQ(state["pauseReasons"], json::array({"window-unfocused"}));

  // Back: the first frame pays, once; the video then plays out and pays nothing more.
  reply = game.Send(R"({"cmd":"focus","value":true})");
  EXPECT_EQ(reply["paused"], false);
  EXPECT_EQ(reply["timeScale"], 1.0);
  game.Send(R"({"cmd":"step","frames":1})");
  state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["gameStatus"], 2);
  EXPECT_EQ(state["ads"]["videosPaid"], 1);
  game.Send(R"({"cmd":"step","frames":120})");
  state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["ads"]["showing"], false);
  EXPECT_EQ(state["ads"]["videosPaid"], 1);
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test

namespace ma::test {
namespace {

// The designer's tuning shipped with the game: every key is one the game reads (or the
// "$schema" line for an editor), and the binary uses it only when told to.
TEST(ShippedTuning, IsReadWhenGivenAndTheBuiltInValuesRunWithoutIt) {
  const std::filesystem::path shipped = std::filesystem::path(MA_SOURCE_DIR) / "data" / "tuning.json";
  std::ifstream in(shipped);
  const json doc = json::parse(in, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  for (const auto& [key, value] : doc.items()) {
    SCOPED_TRACE(key);
    if (IsTuningMetaKey(key)) continue;
    EXPECT_TRUE(std::find(remote_keys::kAll.begin(), remote_keys::kAll.end(), key) != remote_keys::kAll.end());
  }
  auto zonesAfter = [](const std::vector<std::string>& more) {
    TempDir dir;
    std::vector<std::string> args{"--headless", "--frames", "30", "--seed", "2", "--data-dir", dir.path().string(),
                                  "--log-level", "warn"};
    args.insert(args.end(), more.begin(), more.end());
    return json::parse(RunGame(args))["state"]["deadZones"];
  };
  const json tuned = zonesAfter({"--remote-config", shipped.string()});
  ASSERT_FALSE(tuned["zones"].empty());
  EXPECT_EQ(tuned["zones"][0]["timeWarningZone"], doc["timeWarningPhase"]);
  EXPECT_EQ(tuned["zones"][0]["phase"], "warning");
  EXPECT_EQ(tuned["limitOfZones"], doc["limitOfZones"]);
  const json builtIn = zonesAfter({});
  EXPECT_EQ(builtIn["limitOfZones"], 200);
  for (const auto& zone : builtIn["zones"]) EXPECT_EQ(zone["timeWarningZone"], 0);
}

}  // namespace
}  // namespace ma::test
