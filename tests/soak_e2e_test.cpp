// A long headless session with the autopilot: rounds back to back, deaths, the menu
// and a new round each time, with nothing going wrong (the sanitizer build runs this
// too).

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

TEST(Soak, AutopilotPlaysTwentyThousandFrames) {
  TempDir data;
  int code = -1;
  const std::string out = RunGame({"--headless", "--autopilot", "--frames", "20000", "--seed", "11", "--data-dir",
                                   data.path().string(), "--log-level", "warn"},
                                  &code);
  ASSERT_EQ(code, 0);
  const auto summary = nlohmann::json::parse(out);
  EXPECT_EQ(summary["frames"], 20000);
  const auto& pilot = summary["state"]["autopilot"];
  EXPECT_GE(pilot["rounds"].get<int>(), 2);
  EXPECT_GE(pilot["deaths"].get<int>(), 1);
  EXPECT_GT(pilot["foodEaten"].get<int>(), 0);
  EXPECT_GT(pilot["dna"].get<int>(), 0);
}

}  // namespace
}  // namespace ma::test
