// A running round's usual frame allocates nothing, at the default population and at ten
// times it in the same field (the median frame of two seconds of play, after four).
// Allocations are counted by the benchmarks' counting allocator, which this test
// binary is linked with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "counting_allocator.h"
#include "player_fixture.h"

namespace ma {
namespace {

struct SteadyPopulation {
  const char* name;
  int times;
};

TEST(SteadyFrame, AllocatesNothing) {
  const SteadyPopulation populations[] = {{"x1", 1}, {"x10", 10}};
  for (const SteadyPopulation& pop : populations) {
    SCOPED_TRACE(pop.name);
    test::PlayerGame g(true);
    // Zones that warn and kill for seconds, as any real tuning has them: with the
    // built-in phases of 0 s a wave ends and the next is copied from its template
    // every frame or two, and a copy allocates by design (as a DNA label does).
    ASSERT_TRUE(g.core.remote.Apply({{"timeWarningPhase", 3.0}, {"timeDeathPhase", 4.0}}));
    SceneConfig config;
    config.bots *= pop.times;
    config.food *= pop.times;
    config.monsterFood *= pop.times;
    g.Play(config);
    g.world().input().SetAxis("Horizontal", 0.7f);
    g.world().input().SetAxis("Vertical", 0.3f);
    // Four seconds first: the round's first placements and the bots' first looks
    // behind, and every list grown to what the round needs.
    g.Frames(240);
    std::vector<std::uint64_t> perFrame;
    for (int frame = 0; frame < 120; ++frame) {
      const std::uint64_t before = bench::AllocationCount();
      g.world().Step();
      perFrame.push_back(bench::AllocationCount() - before);
    }
    // The usual frame, as the benchmark reports it: the median of the run.
    std::sort(perFrame.begin(), perFrame.end());
    EXPECT_EQ(perFrame[perFrame.size() / 2], 0u);
  }
}

}  // namespace
}  // namespace ma
