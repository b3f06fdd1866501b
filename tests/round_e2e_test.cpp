// The round summary and the leaderboard read through the automation protocol on the
// real binary: a round played until a bot ends it, then the next round.

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

TEST(RoundE2e, LeaderboardDuringARoundAndTheSummaryAfterIt) {
  TempDir dir;
  GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--log-level", "warn",
                    "--seed", "4", "--bots", "30"});
  game.Send(R"({"cmd":"step","frames":2})");
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":120})");

  json state = game.Send(R"({"cmd":"state"})");
  const json& board = state["leaderboard"];
  ASSERT_TRUE(board["rows"].is_array());
  ASSERT_EQ(board["rows"].size(), 5u);
  EXPECT_EQ(board["creatures"], 31);
  int previous = 1 << 30;
  for (const json& row : board["rows"]) {
    EXPECT_LE(row["level"].get<int>(), previous);
    previous = row["level"].get<int>();
    EXPECT_FALSE(row["name"].get<std::string>().empty());
  }
  const int rank = board["playerRank"].get<int>();
  ASSERT_GE(rank, 1);
  ASSERT_LE(rank, 31);
  EXPECT_FALSE(state["roundSummary"]["ended"].get<bool>());

  // The player stands still among thirty bots until one of them ends the round.
  for (int i = 0; i < 40 && state["gameStatus"] != 3; ++i) {
    game.Send(R"({"cmd":"step","frames":600})");
    state = game.Send(R"({"cmd":"state"})");
  }
  ASSERT_EQ(state["gameStatus"], 3);
  const json& summary = state["roundSummary"];
  EXPECT_TRUE(summary["ended"].get<bool>());
  EXPECT_GT(summary["secondsSurvived"].get<double>(), 2.0);
  EXPECT_EQ(summary["endedBy"]["kind"], "bot");
  EXPECT_FALSE(summary["endedBy"]["name"].get<std::string>().empty());
  EXPECT_GE(summary["endedBy"]["level"].get<int>(), 1);
  EXPECT_EQ(summary["bestSeconds"].get<int>(), static_cast<int>(summary["secondsSurvived"].get<double>()));
  EXPECT_TRUE(summary["newBest"].get<bool>());
  const json prefs = game.Send(R"({"cmd":"prefs"})")["prefs"];
  EXPECT_EQ(prefs["Best_RoundSeconds"], summary["bestSeconds"]);

  // The summary is on the end-of-round screen.
  const json line = game.Send(R"({"cmd":"find","name":"txtSummaryEndedBy"})");
  ASSERT_FALSE(line.contains("error")) << line.dump();
  EXPECT_TRUE(line["activeInHierarchy"].get<bool>());
  EXPECT_NE(line["text"].get<std::string>().find(summary["endedBy"]["name"].get<std::string>()), std::string::npos);

  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
