// A run is reproducible frame for frame: the same seed and the same autopilot give the
// same final state, down to every bot's position, and the same state hash at every
// frame; the replay a run keeps plays back to every one of its checkpoints.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "app/lib/replay_store.h"
#include "app/lib/state_hash.h"
#include "support/game_process.h"
#include "headless_options.h"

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

  // The run kept its rounds' replays; the newest plays back to every checkpoint.
  const std::optional<std::filesystem::path> newest = ReplayStore(a.path() / "replays").Newest();
  ASSERT_TRUE(newest) << "a round ended, so its replay is kept";
  int code = -1;
  const std::string replayed = RunGame({"--headless", "--replay", newest->string(), "--data-dir",
                                        c.path().string(), "--log-level", "warn"}, &code);
  const auto status = nlohmann::json::parse(replayed);
  EXPECT_EQ(code, 0) << replayed;
  EXPECT_TRUE(status["matched"].get<bool>()) << replayed;
  EXPECT_GT(status["checked"].get<int>(), 10);
  EXPECT_EQ(status["checked"], status["checkpoints"]);
}

AppOptions AutopilotRun(std::uint64_t seed) {
  AppOptions o = HeadlessOptions(seed);
  o.autopilot = true;
  o.bots = 6;
  o.food = 40;
  return o;
}

std::vector<StateHash> HashEveryFrame(std::uint64_t seed, int frames) {
  TempDir dir;
  GameHost host(AutopilotRun(seed), dir.path());
  std::vector<StateHash> hashes;
  for (int i = 0; i < frames; ++i) {
    host.RunFrame();
    hashes.push_back(ComputeStateHash(host));
  }
  return hashes;
}

struct FirstDifference {
  std::size_t frame = 0;  // 1-based; 0 when none
  std::string part;
};

FirstDifference Compare(const std::vector<StateHash>& a, const std::vector<StateHash>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return {i + 1, StateHashPartName(FirstDifferentPart(a[i], b[i]))};
  return {};
}

TEST(Determinism, TheStateHashNamesTheFirstFrameThatDiffers) {
  const auto first = HashEveryFrame(9, 900);
  const auto second = HashEveryFrame(9, 900);
  const FirstDifference same = Compare(first, second);
  EXPECT_EQ(same.frame, 0u) << "the runs part at frame " << same.frame << " (the " << same.part << " first)";
  // Another seed parts at once: the hash sees what plays.
  const FirstDifference other = Compare(first, HashEveryFrame(10, 60));
  EXPECT_EQ(other.frame, 1u);
}

}  // namespace
}  // namespace ma::test
