// The autopilot's report on the real binary: every round it counts is one that started.

#include <gtest/gtest.h>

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
  }
}

}  // namespace
}  // namespace ma::test
