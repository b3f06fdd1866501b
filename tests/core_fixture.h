#pragma once
// A game scene for the core tests, built by the same builder as the game, with small
// pools and its own services (memory record unless a store is given).

#include <memory>

#include <nlohmann/json.hpp>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/RemoteSettingHelper.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "platform/services/ad_networks.h"
#include "platform/runtime/animator.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/services/preference_store.h"
#include "platform/services/services.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/game_scene.h"

namespace ma::test {

inline SceneConfig SmallScene() {
  SceneConfig c;
  c.bots = 8;
  c.food = 12;
  c.monsterFood = 3;
  return c;
}

// Network B of the test scene: a video always to hand (unless a test takes it away),
// whose result never comes by itself: a test reports the video watched through the
// reward-video service's entry points, or skipped through `Report`.
class TestNetworkB : public AdNetworkB {
 public:
  void Initialize(const std::string&) override {}
  bool IsReady() const override { return ready; }
  void Show(const std::string&, ResultHandler onResult) override {
    ++shown;
    handler_ = std::move(onResult);
  }
  void ForgetResultHandlers() override { handler_ = nullptr; }
  void Report(ShowResult result) {
    if (handler_) handler_(result);
  }
  bool ready = true;
  int shown = 0;

 private:
  ResultHandler handler_;
};

class CoreGame {
 public:
  explicit CoreGame(PreferenceStore* prefs = nullptr, std::uint64_t seed = 7) : random_(seed) {
    services_.random = &random_;
    services_.clock = &clock_;
    services_.prefs = prefs ? prefs : &memoryPrefs_;
    services_.remote = &remote;
    services_.url = &url_;
    services_.adNetworkB = &networkB_;
  }

  // The first monster with the tuning constants' built-in values (speed 4,
  // coefficients 0.2, 0.15, 0.12) instead of the roster's defaults, for tests whose
  // figures are worked out with them. Call before the scene starts.
  // Keys the test has already put into the remote document stay.
  void UseBuiltInMonsterValues() {
    nlohmann::json doc = remote.Document();
    doc["StartParameters1"] = "16,100,4";
    doc["improCoefficients1"] = "0.2,0.15,0.12";
    remote.Apply(doc);
  }

  // Builds the scene without starting it.
  GameScene& Build(const SceneConfig& config = SmallScene()) {
    world_ = std::make_unique<World>(&services_);
    scene = BuildGameScene(*world_, config);
    return scene;
  }
  // Builds and runs the first frame: wake-up, then the scene start.
  GameScene& Start(const SceneConfig& config = SmallScene()) {
    Build(config);
    world_->Step();
    return scene;
  }
  // Ends the scene (as the program does when it quits); the services stay.
  void Quit() { world_.reset(); }

  // As inside the authoring editor: reward flows pay at once, without a video.
  void SetEditor(bool on) { services_.app.editor = on; }

  World& world() { return *world_; }
  // The services the world is built with (set what a test needs before Build).
  Services& services() { return services_; }
  PreferenceStore& prefs() { return *services_.prefs; }
  GameLogic& logic() { return *scene.gameLogic; }
  PlayerController& player() { return *scene.playerController; }
  Random& random() { return random_; }
  RecordingUrlOpener& url() { return url_; }
  TestNetworkB& networkB() { return networkB_; }

  RemoteConfig remote;
  GameScene scene;

 private:
  Random random_;
  Clock clock_;
  MemoryPreferenceStore memoryPrefs_;
  RecordingUrlOpener url_;
  TestNetworkB networkB_;
  Services services_;
  std::unique_ptr<World> world_;
};

}  // namespace ma::test
