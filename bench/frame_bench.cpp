// One full logic frame (frame steps + physics + contact dispatch) of a running round,
// for the default arena and for 10× and 100× its bots and food.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/GameLogic.h"
#include "platform/box2d/box2d_physics.h"
#include "platform/services.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "scene/game_scene.h"

namespace ma {
namespace {

void BM_Frame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Random random(1);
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
  World world(&services);
  Box2DPhysics physics;
  world.SetPhysics(&physics);
  SceneConfig config;
  config.bots *= scale;
  config.food *= scale;
  config.monsterFood *= scale;
  GameScene scene = BuildGameScene(world, config);
  world.FinishLoading();
  world.Step();
  // Start a round as the play button does, and let it settle.
  for (GameObject* o : world.Objects())
    if (o->name() == "butStartGame")
      if (auto* b = o->GetComponent<Button>()) b->Click();
  world.input().SetAxis("Horizontal", 0.7f);
  world.input().SetAxis("Vertical", 0.3f);
  // Let the round settle (a second of play; less for the huge scenes, whose frames are slow).
  for (int i = 0; i < std::max(2, 60 / scale); ++i) world.Step();
  for (auto _ : state) world.Step();
  state.counters["bots"] = static_cast<double>(config.bots);
  state.counters["food"] = static_cast<double>(config.food);
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ma
