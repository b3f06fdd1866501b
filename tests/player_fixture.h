#pragma once
// A small arena for the player tests: the game's own scene with a few bots and foods,
// a fixed seed, optionally the Box2D physics, and a round started through the play
// button.

#include <memory>

#include "core_fixture.h"
#include "creatures/MonstersBattle.h"
#include "hud/DNAProgressBarController.h"
#include "platform/runtime/animator.h"
#include "platform/box2d/box2d_physics.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma::test {

inline SceneConfig PlayerScene() {
  SceneConfig c;
  c.bots = 6;
  c.food = 6;
  c.monsterFood = 3;
  return c;
}

class PlayerGame {
 public:
  explicit PlayerGame(bool withPhysics = false, std::uint64_t seed = 5) : withPhysics_(withPhysics), core(nullptr, seed) {}

  // Builds the scene and runs its first frame (the main menu is open, status 0). The
  // figures of the player tests use the built-in monster values.
  GameScene& Open(const SceneConfig& config = PlayerScene()) {
    core.UseBuiltInMonsterValues();
    core.Build(config);
    if (withPhysics_) {
      physics_ = std::make_unique<Box2DPhysics>();
      world().SetPhysics(physics_.get());
    }
    world().Step();
    return scene();
  }
  // Opens the scene and presses play: a round runs in the game status.
  GameScene& Play(const SceneConfig& config = PlayerScene()) {
    Open(config);
    Click("butStartGame");
    return scene();
  }
  // Clicks the named button; false when it cannot be clicked.
  bool Click(const std::string& name) {
    GameObject* o = world().FindByName(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->Click();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world().Step();
  }
  // Runs frames until the named button shows (the end-of-round buttons come a moment
  // after their screen), then clicks it; false when it never shows within two seconds.
  bool ClickWhenShown(const std::string& name) {
    for (int i = 0; i < 120 && !world().FindByName(name); ++i) world().Step();
    return Click(name);
  }
  // Every bot far away from the origin, so nothing but what a test places is near.
  void ParkBots() {
    for (std::size_t i = 0; i < scene().bots.size(); ++i)
      scene().bots[i]->setPosition({-24.0f + 9.0f * static_cast<float>(i), -24.0f, 0.0f});
  }
  void ParkFood() {
    for (std::size_t i = 0; i < scene().food.size(); ++i)
      scene().food[i]->setPosition({-24.0f + 2.0f * static_cast<float>(i), 24.0f, 0.0f});
  }

  GameScene& scene() { return core.scene; }
  World& world() { return core.world(); }
  GameLogic& logic() { return core.logic(); }
  PlayerController& player() { return core.player(); }
  MonstersBattle& battle() { return *MonstersBattle::Link; }
  DNAProgressBarController& dna() { return *DNAProgressBarController::Link; }
  RemoteSettingHelper& settings() { return *scene().remoteSettings; }
  Animator& animator() { return *scene().playerAnimator; }

 private:
  bool withPhysics_;
  // Declared before the game, so the physics outlives the world it serves.
  std::unique_ptr<Box2DPhysics> physics_;

 public:
  CoreGame core;
};

}  // namespace ma::test
