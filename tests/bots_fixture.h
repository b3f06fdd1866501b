#pragma once
// A small arena for the bot tests: the game's own scene with a few bots and foods, a
// fixed seed, a round running, and everything parked far from the origin so a test
// can lay out exactly the creatures and foods it needs there.

#include <cstddef>

#include "core_fixture.h"
#include "creatures/EnemyController.h"
#include "creatures/MonstersBattle.h"
#include "meta/GameManager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma::test {

inline SceneConfig BotScene() {
  SceneConfig c;
  c.bots = 6;
  c.food = 6;
  c.monsterFood = 3;
  return c;
}

class BotsGame {
 public:
  explicit BotsGame(std::uint64_t seed = 11) : core(nullptr, seed) {}

  // Builds the scene, runs its first frame and starts a round in the game status.
  // The figures of the bot tests use the built-in monster values.
  void Start(const SceneConfig& config = BotScene()) {
    core.UseBuiltInMonsterValues();
    core.Start(config);
    GameLogic& logic = core.logic();
    logic.showInterface(GameLogic::INTERFACE_GAME);
    logic.setGameStatus(GameLogic::INTERFACE_GAME);
    logic.startNewGame();
  }

  // Food on a row at y = 24, monster food inactive, bots on a row at y = -24, the
  // player at (20, 0): all out of every radius of a bot near the origin.
  void ParkAll() {
    for (std::size_t i = 0; i < scene().food.size(); ++i)
      scene().food[i]->setPosition({-24.0f + 2.0f * static_cast<float>(i), 24.0f, 0.0f});
    for (GameObject* m : scene().monsterFood) m->SetActive(false);
    for (std::size_t i = 0; i < scene().bots.size(); ++i) {
      scene().bots[i]->setPosition({-24.0f + 9.0f * static_cast<float>(i), -24.0f, 0.0f});
      EnemyController& b = bot(i);
      b.enemyFind = {};
      b.foodFind = {};
      b.clearNotChangedDir();
      b.isPlayerInAttackZone = false;
      b.isBotInAttackZone = false;
      b.chanceAttack = false;
    }
    player().botThatPursuit = nullptr;
    scene().player->setPosition({20.0f, 0.0f, 0.0f});
  }

  // Puts bot i at a place with a heading.
  EnemyController& PlaceBot(std::size_t i, Vec3 at, float heading = 0.0f) {
    EnemyController& b = bot(i);
    b.gameObject().setPosition(at);
    b.bodyTransform->setRotationZ(heading);
    return b;
  }
  void PlacePlayer(Vec3 at, float heading = 0.0f) {
    scene().player->setPosition(at);
    scene().playerBody->setRotationZ(heading);
  }

  // The rival record of bot `of` pointing at bot `rival`.
  EnemyController::enemyArray RivalRecord(std::size_t rival) {
    EnemyController& r = bot(rival);
    return {&r.gameObject(), r.bodyTransform, &r};
  }

  GameScene& scene() { return core.scene; }
  World& world() { return core.world(); }
  GameLogic& logic() { return core.logic(); }
  PlayerController& player() { return core.player(); }
  EnemyController& bot(std::size_t i) { return *scene().enemies[i]; }
  // The scene's round-end manager and battle component (made here when the scene has none).
  GameManager& manager() {
    if (!GameManager::Link) world().CreateObject("GameManager").AddComponent<GameManager>();
    return *GameManager::Link;
  }
  MonstersBattle& battle() {
    if (!MonstersBattle::Link) world().CreateObject("MonstersBattle").AddComponent<MonstersBattle>();
    return *MonstersBattle::Link;
  }

  CoreGame core;
};

}  // namespace ma::test
