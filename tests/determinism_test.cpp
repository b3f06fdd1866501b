// A run is reproducible frame for frame: the same seed and the same autopilot give the
// same final state, down to every bot's position.

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

TEST(Determinism, SameSeedSameAutopilotSameState) {
  TempDir a, b, c;
  auto run = [](const TempDir& dir, const char* seed) {
    return RunGame({"--headless", "--autopilot", "--frames", "5000", "--seed", seed, "--data-dir",
                    dir.path().string(), "--log-level", "warn"});
  };
  const std::string first = run(a, "9");
  const std::string second = run(b, "9");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(std::hash<std::string>{}(first), std::hash<std::string>{}(second));
  EXPECT_EQ(first, second);
  // A different seed plays a different game, so the comparison above means something.
  EXPECT_NE(first, run(c, "10"));
  const auto summary = nlohmann::json::parse(first);
  EXPECT_GE(summary["state"]["autopilot"]["rounds"].get<int>(), 1);
}

}  // namespace
}  // namespace ma::test
