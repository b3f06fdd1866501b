// The round summary and the leaderboard read through the automation protocol on the
// real binary: a round played until a bot ends it, then the next round.

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

// A fresh data directory holds no earlier best time, which the newBest check near the end relies
// on. The test checks the leaderboard while the round runs, then steps in large batches until the
// status reads 3 and compares the summary with the stored preferences and the text on screen.
TEST(RoundE2e, LeaderboardDuringARoundAndTheSummaryAfterIt) {
  TempDir dir;
  GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--log-level", "warn",
                    "--seed", "3", "--bots", "30"});
  // The scene must have started before the click: without these frames butStartGame answers with
  // an error, as the play-before-start test below checks.
  game.Send(R"({"cmd":"step","frames":2})");
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":120})");

  json state = game.Send(R"({"cmd":"state"})");
  // This reference points into state, which the waiting loop below assigns again, so the
  // leaderboard checks have to stay above that loop.
  const json& board = state["leaderboard"];
  ASSERT_TRUE(board["rows"].is_array());
  ASSERT_EQ(board["rows"].size(), 5u);
  // Thirty bots and the player make 31 creatures, though the board lists five rows.
  EXPECT_EQ(board["creatures"], 31);
  // A start value far above the expected levels lets the first row pass. After that the levels may
  // stay equal or fall, so ties are accepted.
  int previous = 1 << 30;
  for (const json& row : board["rows"]) {
    EXPECT_LE(row["level"].get<int>(), previous);
    previous = row["level"].get<int>();
    EXPECT_FALSE(row["name"].get<std::string>().empty());
  }
  // The rank counts from 1 and runs over all 31 creatures, so the player may stand below the five
  // listed rows.
  const int rank = board["playerRank"].get<int>();
  ASSERT_GE(rank, 1);
  ASSERT_LE(rank, 31);
  EXPECT_FALSE(state["roundSummary"]["ended"].get<bool>());

  // The player stands still among thirty bots until one of them ends the round (with
  // this seed a bot gets there before any dead zone).
  for (int i = 0; i < 40 && state["gameStatus"] != 3; ++i) {
    game.Send(R"({"cmd":"step","frames":600})");
    state = game.Send(R"({"cmd":"state"})");
  }
  ASSERT_EQ(state["gameStatus"], 3);
  const json& summary = state["roundSummary"];
  EXPECT_TRUE(summary["ended"].get<bool>());
  // The round was still running after its first 120 frames, which are two seconds at sixty frames
  // a second, so it must have lasted longer than that.
  EXPECT_GT(summary["secondsSurvived"].get<double>(), 2.0);
  EXPECT_EQ(summary["endedBy"]["kind"], "bot");
  EXPECT_FALSE(summary["endedBy"]["name"].get<std::string>().empty());
  EXPECT_GE(summary["endedBy"]["level"].get<int>(), 1);
  // The best time is kept in whole seconds with the fraction cut off, not rounded: 75.9 seconds
  // survived gives 75.
  EXPECT_EQ(summary["bestSeconds"].get<int>(), static_cast<int>(summary["secondsSurvived"].get<double>()));
  EXPECT_TRUE(summary["newBest"].get<bool>());
  // Read from the preferences, so a best time that reaches the summary but is not stored fails
  // here.
  const json prefs = game.Send(R"({"cmd":"prefs"})")["prefs"];
  EXPECT_EQ(prefs["Best_RoundSeconds"], summary["bestSeconds"]);

  // The summary is on the end-of-round screen.
  const json line = game.Send(R"({"cmd":"find","name":"txtSummaryEndedBy"})");
  // An object that is not found comes back as an error reply without the fields read below, so
  // this stops the test first and prints the reply.
  ASSERT_FALSE(line.contains("error")) << line.dump();
  EXPECT_TRUE(line["activeInHierarchy"].get<bool>());
  // Looks for the name inside the line, which leaves the wording around it free to change.
  EXPECT_NE(line["text"].get<std::string>().find(summary["endedBy"]["name"].get<std::string>()), std::string::npos);

  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test

namespace ma::test {
namespace {

TEST(RoundE2e, EnterPlaysPauseStopsTheRoundAndItsPanelAnswers) {
  TempDir dir;
  GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--log-level", "warn",
                    "--seed", "3", "--bots", "5"});
  game.Send(R"({"cmd":"step","frames":2})");
  EXPECT_TRUE(game.Send(R"({"cmd":"click","target":"btnPause"})").contains("error"));  // not in the menu
  // A key release needs a frame stepped before its result is read. A click does not: the pause
  // click below shows in the very next state.
  game.Send(R"({"cmd":"key","release":"Return"})");
  game.Send(R"({"cmd":"step","frames":1})");
  json state = game.Send(R"({"cmd":"state"})");
  ASSERT_EQ(state["gameStatus"], 2);
  EXPECT_TRUE(state["screens"]["objGameInterface"].get<bool>());

  // The steering is not released before the pause, so the equal positions checked further down
  // show that the pause holds the player, not that nobody was steering.
  game.Send(R"({"cmd":"input","horizontal":1,"vertical":0})");
  game.Send(R"({"cmd":"step","frames":30})");
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"btnPause"})")["ok"], true);
  const json paused = game.Send(R"({"cmd":"state"})");
  EXPECT_TRUE(paused["paused"].get<bool>());
  EXPECT_TRUE(game.Send(R"({"cmd":"find","name":"objPausePanel"})")["activeInHierarchy"].get<bool>());
  // Frames go on being counted during a pause while game time and the player's position stand
  // still, so the two clocks must not be mixed up.
  const json reply = game.Send(R"({"cmd":"step","frames":120})");
  EXPECT_EQ(reply["frame"], paused["frame"].get<int>() + 120);
  json later = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(later["gameTime"], paused["gameTime"]);
  EXPECT_EQ(later["playerCreature"]["position"], paused["playerCreature"]["position"]);

  // The sound switch stores its setting; P resumes.
  const auto sound = [&] { return game.Send(R"({"cmd":"prefs"})")["prefs"].value("Settings_Sound", -1); };
  const int before = sound();
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"btnSwitchSound"})")["ok"], true);
  EXPECT_NE(sound(), before);
  game.Send(R"({"cmd":"key","release":"P"})");
  // Ten frames are a sixth of a second, so the countdown still shows 3. The paused flag is already
  // off by then, yet game time has not moved.
  game.Send(R"({"cmd":"step","frames":10})");
  later = game.Send(R"({"cmd":"state"})");
  EXPECT_FALSE(later["paused"].get<bool>());
  // The round counts 3-2-1 down before it moves on.
  EXPECT_EQ(later["resumeCountdown"], 3);
  EXPECT_TRUE(game.Send(R"({"cmd":"find","name":"objResumeCountdown"})")["activeInHierarchy"].get<bool>());
  EXPECT_EQ(later["gameTime"], paused["gameTime"]);
  // With the ten frames above this makes 190, just past the 180 of a three-second countdown, which
  // leaves a few frames for game time to advance.
  game.Send(R"({"cmd":"step","frames":180})");
  later = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(later["resumeCountdown"], 0);
  EXPECT_GT(later["gameTime"].get<double>(), paused["gameTime"].get<double>());

  // Escape pauses again, and the panel's menu button leaves the round.
  game.Send(R"({"cmd":"key","release":"Escape"})");
  game.Send(R"({"cmd":"step","frames":1})");
  EXPECT_TRUE(game.Send(R"({"cmd":"state"})")["paused"].get<bool>());
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"btnPauseToMenu"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":1})");
  later = game.Send(R"({"cmd":"state"})");
  EXPECT_FALSE(later["paused"].get<bool>());
  EXPECT_TRUE(later["screens"]["objMainMenu"].get<bool>());
  EXPECT_FALSE(later["screens"]["objGameInterface"].get<bool>());
  // The round is over behind the menu: nothing hurts the player there any more.
  EXPECT_EQ(later["gameStatus"], 3);
  // Twenty seconds at sixty frames a second behind the menu. Status 3 is also what a round ended
  // by a bot reports, so the screen flags are what tell the menu from the end-of-round screen.
  game.Send(R"({"cmd":"step","frames":1200})");
  json menu = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(menu["gameStatus"], 3);
  EXPECT_TRUE(menu["screens"]["objMainMenu"].get<bool>());
  EXPECT_EQ(menu["player"]["pHealth"], later["player"]["pHealth"]);
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

// The play button answers once the scene has started: a press before (the window
// draws the menu once before the first step) would start a round that the start-up
// sequence then covers with the menu, the status left at game.
TEST(RoundE2e, PlayBeforeTheSceneStartsDoesNothingAndPlayAfterItStartsARound) {
  TempDir dir;
  GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--log-level", "warn",
                    "--seed", "3"});
  EXPECT_TRUE(game.Send(R"({"cmd":"click","target":"butStartGame"})").contains("error"));
  game.Send(R"({"cmd":"step","frames":2})");
  json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["gameStatus"], 0);
  EXPECT_EQ(state["screens"]["objMainMenu"], true);
  EXPECT_EQ(state["screens"]["objGameInterface"], false);
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
  // No frame is stepped between the click and this state: the status and the screens switch within
  // the click itself.
  state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["gameStatus"], 2);
  EXPECT_EQ(state["screens"]["objMainMenu"], false);
  EXPECT_EQ(state["screens"]["objGameInterface"], true);
  std::vector<std::string> events;
  // The reply is kept in a variable because looping directly over a member of the temporary reply
  // would leave the loop reading a destroyed object in C++ before C++23.
  const json logged = game.Send(R"({"cmd":"events"})");
  for (const json& e : logged["events"])
    if (e["event"].get<std::string>()[0] != '_') events.push_back(e["event"].get<std::string>());
  // The list is compared whole and in order. A single ClickPlay shows that the refused first press
  // logged nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"GameStarted", "GameStarted", "ClickPlay", "ClickPlayAndTryAgain"}));
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Finish(), 0);
}

// What ends the first round does not matter here, so endedBy is not checked. The test is about
// what TryAgain resets.
TEST(RoundE2e, PlayAgainGoesStraightIntoAFreshRound) {
  TempDir dir;
  GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--log-level", "warn",
                    "--seed", "4", "--bots", "30"});
  game.Send(R"({"cmd":"step","frames":2})");
  game.Send(R"({"cmd":"click","target":"butStartGame"})");
  // It has to begin as an object: value() throws on a null json, and on an empty object it gives
  // the default 0, which lets the loop start.
  json state = json::object();
  for (int i = 0; i < 40 && state.value("gameStatus", 0) != 3; ++i) {
    game.Send(R"({"cmd":"step","frames":600})");
    state = game.Send(R"({"cmd":"state"})");
  }
  ASSERT_EQ(state["gameStatus"], 3);
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"TryAgain"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":1})");
  state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["gameStatus"], 2);
  EXPECT_FALSE(state["screens"]["objEndGameMenu"].get<bool>());
  EXPECT_FALSE(state["screens"]["objMainMenu"].get<bool>());
  EXPECT_EQ(state["player"]["pHealth"], state["player"]["pMaxHealth"]);
  EXPECT_FALSE(state["roundSummary"]["ended"].get<bool>());
  // One frame has been stepped, about 0.017 seconds, so a survival time carried over from the
  // first round would fail here.
  EXPECT_LT(state["roundSummary"]["secondsSurvived"].get<double>(), 0.1);
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
