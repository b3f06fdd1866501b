// The autopilot's report on the real binary: every round it counts is one that started.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

TEST(AutopilotRounds, EveryCountedRoundStartedAndEndedInADeathButTheLast) {
  for (const char* seed : {"1", "2"}) {
    SCOPED_TRACE(seed);
    TempDir dir;
    int code = -1;
    const std::string line = RunGame({"--headless", "--autopilot", "--frames", "20000", "--seed", seed, "--data-dir",
                                      dir.path().string(), "--log-level", "error"},
                                     &code);
    ASSERT_EQ(code, 0);
    const json summary = json::parse(line);
    const json& state = summary["state"];
    const int rounds = state["autopilot"]["rounds"].get<int>();
    const int deaths = state["autopilot"]["deaths"].get<int>();
    ASSERT_GT(deaths, 2);
    // A round runs at the end, or it ended in the last death.
    EXPECT_EQ(rounds, deaths + (state["gameStatus"] == 2 ? 1 : 0)) << state["autopilot"].dump();
    // The plain player watches no video: no round is played on.
    EXPECT_EQ(state["autopilot"]["mode"], "plain");
    EXPECT_EQ(state["autopilot"]["videos"], 0);
    for (const json& round : state["autopilot"]["roundLog"]) EXPECT_LE(round["deaths"].size(), 1u) << round.dump();
  }
}

}  // namespace
}  // namespace ma::test

namespace ma::test {
namespace {

using nlohmann::json;

json PilotOf(const std::string& line) { return json::parse(line)["state"]["autopilot"]; }

// Every price 1 DNA: the whole shop of a monster is bought after its first round.
const char* const kCheapShop =
    R"({"baseCostMaxHealth":"1,1,1","baseCostDamage":"1,1,1","baseCostSpeed":"1,1,1",)"
    R"("coefficientsGrowthMaxHealth":"1,1,1","coefficientsGrowthDamage":"1,1,1","coefficientsGrowthSpeed":"1,1,1",)"
    R"("DNAforFoodMonster":30,"foodAmountToIncreaseDna":20,"foodMultiplierToIncreaseDna":2,"limitOfDNAIncreasing":10,)"
    R"("chanceCriticalDamage":10,"coefToCriticBiteDamage":1.5,"percentAddDamage":20,"biteButtonTimer":0.01,)"
    R"("delayShowEndGameButtons":1})";

TEST(AutopilotModes, TheVideoPlayerPlaysOnAfterItsFirstDeathAndTakesTheDoubling) {
  TempDir dir;
  int code = -1;
  const std::string line = RunGame({"--headless", "--autopilot-mode", "videos", "--frames", "6000", "--seed", "1",
                                    "--data-dir", dir.path().string(), "--log-level", "error"},
                                   &code);
  ASSERT_EQ(code, 0);
  const json pilot = PilotOf(line);
  EXPECT_EQ(pilot["mode"], "videos");
  const json& log = pilot["roundLog"];
  ASSERT_GE(log.size(), 2u);
  // A finished round: a death, play on by video, a second death, the doubling by video.
  const json& first = log[0];
  ASSERT_EQ(first["deaths"].size(), 2u) << first.dump();
  // Before it, with no DNA at all, the first improvement was paid by the no-money video.
  EXPECT_EQ(first["bank"], 0) << first.dump();
  EXPECT_GE(first["purchases"].get<int>(), 1) << first.dump();
  EXPECT_GE(first["videos"].get<int>(), 3) << first.dump();  // no-money, play on, doubling
  EXPECT_GT(first["deaths"][1]["atSeconds"].get<double>(), first["deaths"][0]["atSeconds"].get<double>());
  EXPECT_GE(pilot["videos"].get<int>(), 2);
}

TEST(AutopilotModes, TheSwitcherUnlocksAndPlaysEachMonsterAsSoonAsItCan) {
  TempDir dir;
  const auto tuning = dir.path() / "cheap-shop.json";
  std::ofstream(tuning) << kCheapShop;
  const std::string line =
      RunGame({"--headless", "--autopilot-mode", "switcher", "--frames", "9000", "--seed", "2", "--data-dir",
               (dir.path() / "data").string(), "--remote-config", tuning.string(), "--log-level", "error"});
  const json pilot = PilotOf(line);
  EXPECT_EQ(pilot["mode"], "switcher");
  int previousMonster = 0;
  std::vector<int> played;
  for (const json& round : pilot["roundLog"]) {
    const int monster = round["monster"].get<int>();
    EXPECT_GE(monster, previousMonster) << "it never goes back to a weaker monster";
    if (played.empty() || played.back() != monster) played.push_back(monster);
    previousMonster = monster;
  }
  // The first round buys the whole first shop (best level 52): the second monster is
  // unlocked and bought full, then the third.
  EXPECT_EQ(played, (std::vector<int>{0, 1, 2})) << pilot["roundLog"].dump();
  EXPECT_GE(pilot["videos"].get<int>(), 2);  // two unlock videos
}

}  // namespace
}  // namespace ma::test
