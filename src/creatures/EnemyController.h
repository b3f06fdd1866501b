#pragma once
// A bot monster of the bot pool: its body parts, physics body and body, its senses and
// targets, its health and improvement levels, and what happens when it dies and comes
// back elsewhere.

#include <cstdint>
#include <limits>

#include "platform/component.h"
#include "platform/math.h"

namespace ma {

class AudioSource;
class GameObject;
class PhysicsBody;
class SpriteRenderer;
class Text;

class EnemyController : public ComponentT<EnemyController> {
 public:
  // The food the bot is going for.
  struct foodArray {
    GameObject* obj = nullptr;
    Vec3 position{};  // where the food was when it was chosen
  };
  // The rival bot; it is set while enemyObj is.
  struct enemyArray {
    GameObject* enemyObj = nullptr;
    GameObject* enemyTrs = nullptr;  // the rival's bodyTransform
    EnemyController* enemyController = nullptr;
  };

  static constexpr float kNoDirection = std::numeric_limits<float>::infinity();

  // --- Scene settings.
  SpriteRenderer* sprDamageLeft = nullptr;
  SpriteRenderer* sprDamageRight = nullptr;
  SpriteRenderer* sprBody = nullptr;
  SpriteRenderer* sprSpeedLeft = nullptr;
  SpriteRenderer* sprSpeedRight = nullptr;
  SpriteRenderer* sprTail = nullptr;
  EnemyController* thisController = nullptr;  // this very component
  PhysicsBody* rBody = nullptr;
  GameObject* bodyTransform = nullptr;  // position and heading (0..360) of the bot

  float rotationSpeed = 3.0f;
  float multiply = 0.01f;
  float delayDamageTimer = 0.5f;
  float delayRandSound = 0.0f;
  Vec3 direction{};
  AudioSource* audioSound = nullptr;
  GameObject* trsHealthBar = nullptr;
  Text* txtBarName = nullptr;
  std::int32_t botLevel = 0;
  bool chanceAttack = false;  // dare flag
  foodArray foodFind;
  Vec3 notChangedDir{kNoDirection, kNoDirection, kNoDirection};  // committed direction
  bool isPlayerInAttackZone = false;
  bool isBotInAttackZone = false;
  enemyArray enemyFind;
  float findEnemyTimeLimit = 0.5f;
  float findEnemyTimer = 1.0f;
  float enemyHealth = 0.0f;
  float enemyMaxHealth = 0.0f;
  std::int32_t enemyImprDamage = 0;
  std::int32_t enemyImprHealth = 0;
  std::int32_t enemyImprSpeed = 0;

  // True while a committed direction is set.
  bool isNotChangeDirection() const;
  void clearNotChangedDir();

  // The bot died (its own object): targets cleared, monster food left behind, and the
  // same bot placed elsewhere at once.
  void onEnemyDeath(GameObject& gObject);
  // After the bot was placed: fresh improvement levels from its level, health and looks.
  void onEnemySpawn();
  // Rescales the damage level by the player's kills and deaths.
  void RecalculateDamage();

  void RemapReferences(const CloneMap& map) override;

 private:
  bool dying_ = false;  // inside onEnemyDeath
};

}  // namespace ma
