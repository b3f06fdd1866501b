// One full logic frame (frame steps, physics, contact dispatch) of a running round:
//   x1    the default arena (30 bots, 200 foods, 30 monster foods, 50 x 50);
//   x10   ten times the population in the same field;
//   x100d a hundred times the population at the same density (the field's side grows
//         with the square root of the population; a benchmark-only setting);
//   x100  a hundred times the population in the 50 x 50 field (saturated);
// each with the spatial index and with the plain scans. Every frame is timed on its own
// (the frames where every bot re-targets at once are among them) and its allocations
// are counted; the counters give the median and the worst frame and the allocations
// of a median and of the worst frame. The main menu at x100 is timed as well.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameLogic.h"
#include "core/arena_placement.h"
#include "counting_allocator.h"
#include "creatures/senses.h"
#include "platform/box2d/box2d_physics.h"
#include "platform/runtime/physics_body.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/game_scene.h"

namespace ma {
namespace {

struct Arena {
  Random random{1};
  Clock clock;
  MemoryPreferenceStore prefs;
  RemoteConfig remote;
  RecordingUrlOpener url;
  Services services;
  std::unique_ptr<World> world;
  Box2DPhysics physics;
  GameScene scene;

  Arena(int population, bool sameDensity) {
    spdlog::set_level(spdlog::level::off);
    services.random = &random;
    services.clock = &clock;
    services.prefs = &prefs;
    services.remote = &remote;
    services.url = &url;
    SetArenaScaleForBenchmarks(sameDensity ? std::sqrt(static_cast<float>(population)) : 1.0f);
    world = std::make_unique<World>(&services);
    world->SetPhysics(&physics);
    SceneConfig config;
    config.bots *= population;
    config.food *= population;
    config.monsterFood *= population;
    scene = BuildGameScene(*world, config);
    world->FinishLoading();
    world->Step();
  }
  ~Arena() {
    world.reset();  // before the physics it is registered with
    SetArenaScaleForBenchmarks(1.0f);
    senses::SetPlainScan(false);
  }

  void StartRound() {
    std::vector<Button*> start;
    world->ForEachObject([&start](GameObject& o) {
      if (o.name() == "butStartGame")
        if (auto* b = o.GetComponent<Button>()) start.push_back(b);
    });
    for (Button* b : start) b->Click();
    world->input().SetAxis("Horizontal", 0.7f);
    world->input().SetAxis("Vertical", 0.3f);
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times every frame of the run, with its allocations.
void TimeFrames(benchmark::State& state, World& world) {
  std::vector<double> ms;
  std::vector<double> allocations;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    world.Step();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    allocations.push_back(static_cast<double>(bench::AllocationCount() - before));
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["worst_ms"] = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
  state.counters["allocs_median"] = Median(allocations);
  state.counters["allocs_worst"] = allocations.empty() ? 0.0 : *std::max_element(allocations.begin(), allocations.end());
  state.counters["frames"] = static_cast<double>(ms.size());
}

// range(0): population multiplier; range(1): 1 same density, 0 the 50 x 50 field;
// range(2): 1 plain scans, 0 the index.
void BM_RoundFrame(benchmark::State& state) {
  const int population = static_cast<int>(state.range(0));
  Arena arena(population, state.range(1) != 0);
  senses::SetPlainScan(state.range(2) != 0);
  arena.StartRound();
  // A second of play first (less for the saturated field, whose frames are slow), so
  // the round's first placements are behind; the frames timed then run for several
  // seconds, every half second of which all bots re-target together.
  const int settle = population == 100 && state.range(1) == 0 ? 2 : 60;
  for (int i = 0; i < settle; ++i) arena.world->Step();
  TimeFrames(state, *arena.world);
  // Bots found beyond the walls (none: the walls hold without continuous collision).
  const float wall = 25.0f * ArenaScale() + kMaxTravelPerStep;
  int beyond = 0;
  for (const GameObject* bot : arena.scene.bots) {
    const Vec3 p = bot->position();
    if (!(std::fabs(p.x) <= wall && std::fabs(p.y) <= wall)) ++beyond;
  }
  state.counters["bots_beyond_walls"] = beyond;
  state.counters["bots"] = static_cast<double>(arena.scene.bots.size());
  state.counters["food"] = static_cast<double>(arena.scene.food.size());
}
BENCHMARK(BM_RoundFrame)
    ->ArgNames({"x", "density", "scan"})
    ->Args({1, 0, 0})->Args({1, 0, 1})
    ->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundFrame)
    ->ArgNames({"x", "density", "scan"})
    ->Args({10, 0, 0})->Args({10, 0, 1})->Args({100, 1, 0})->Args({100, 1, 1})
    ->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundFrame)->ArgNames({"x", "density", "scan"})->Args({100, 0, 0})->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundFrame)->ArgNames({"x", "density", "scan"})->Args({100, 0, 1})->Iterations(2)->Unit(benchmark::kMillisecond);

// The main menu in front of a populated arena, at x100.
void BM_MenuFrame(benchmark::State& state) {
  Arena arena(static_cast<int>(state.range(0)), false);
  for (int i = 0; i < 10; ++i) arena.world->Step();
  TimeFrames(state, *arena.world);
}
BENCHMARK(BM_MenuFrame)->ArgName("x")->Arg(1)->Arg(100)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ma
