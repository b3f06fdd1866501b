// The replay's state hash of a running round: the default arena (30 bots, 200 foods,
// 30 monster foods) and ten times its population. A replay hashes at every checkpoint
// and may hash every frame; the cost grows with the population, linearly.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "app/lib/state_hash.h"
#include "platform/box2d/box2d_physics.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/game_scene.h"

namespace ma {
namespace {

void BM_StateHash(benchmark::State& state) {
  spdlog::set_level(spdlog::level::off);
  const int population = static_cast<int>(state.range(0));
  Random random{1};
  Clock clock;
  MemoryPreferenceStore prefs;
  RemoteConfig remote;
  RecordingUrlOpener url;
  Services services;
  services.random = &random;
  services.clock = &clock;
  services.prefs = &prefs;
  services.remote = &remote;
  services.url = &url;
  Box2DPhysics physics;
  auto world = std::make_unique<World>(&services);
  world->SetPhysics(&physics);
  SceneConfig config;
  config.bots *= population;
  config.food *= population;
  config.monsterFood *= population;
  GameScene scene = BuildGameScene(*world, config);
  world->FinishLoading();
  world->Step();
  std::vector<Button*> start;
  world->ForEachObject([&start](GameObject& o) {
    if (o.name() == "butStartGame")
      if (auto* b = o.GetComponent<Button>()) start.push_back(b);
  });
  for (Button* b : start) b->Click();
  for (int i = 0; i < 120; ++i) world->Step();
  std::uint64_t sink = 0;
  for (auto _ : state) {
    sink ^= ComputeStateHash(scene, *world, random).combined();
    benchmark::DoNotOptimize(sink);
  }
  state.counters["objects"] = static_cast<double>(scene.bots.size() + scene.food.size() + scene.monsterFood.size());
  world.reset();
}
BENCHMARK(BM_StateHash)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ma
