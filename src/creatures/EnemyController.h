#pragma once
// A bot monster of the bot pool: its body parts, physics body and body, its senses and
// targets, its health and improvement levels, and what happens when it dies and comes
// back elsewhere.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/services/remote_config.h"  // Connection
#include "platform/runtime/component.h"
#include "platform/base/math.h"

namespace ma {

struct AudioClip;
class AudioSource;
class GameObject;
class PhysicsBody;
class SpriteRenderer;
class Text;

class EnemyController : public Component {
 public:
  // The food the bot is going for, and its rival, point into GameLogic's pools
  // (objPoolEat, objPoolMonsterEat, objPoolEnemy): pooled objects are moved and
  // switched off, never destroyed, so these pointers hold for the world's life. A
  // reference to anything that can be destroyed is kept as an ObjectHandle instead.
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
  // The monster calls the bot growls with (the sound's list); none: it stays silent.
  std::vector<std::shared_ptr<const AudioClip>> audioRandMonster;

  // Scene start: the nearest food, the first growl delay, the remote contact delay.
  void Start() override;
  // The decision loop: re-targeting, direction, move, turn, growl.
  void Update() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerStay(GameObject& other) override;
  void OnCollisionEnter(GameObject& other) override;
  void OnCollisionStay(GameObject& other) override;

  // --- Senses and decisions.
  // The nearest active food or monster food (food first, ties to the earlier one).
  void findNearFood();
  // The first other active bot in pool order within the attack radius becomes the rival.
  void findNearEnemy();
  bool isBotNear() const;
  bool isPlayerNear() const;
  bool isNoPursuit() const;
  // Take the found food although a rival or the player is near?
  bool isPursuitNearFood() const;
  // Turn to the player rather than to the rival?
  bool isPursuitPlayerProfit() const;
  // 0 none (or the dare flag), 1 the player is stronger than enemy1, 2 enemy1 is.
  std::int32_t playerOrBotStronger(const EnemyController* enemy1) const;
  // 0 none (or the dare flag), 1 enemy2 is weaker than enemy1, 2 enemy2 is stronger.
  std::int32_t whoBotIsStronger(const EnemyController* enemy1, const EnemyController* enemy2) const;
  void OnPlayerEnterAttackZone();
  void OnPlayerExitAttackZone();
  void OnBotEnterAttackZone(const enemyArray& enemy);
  static float normalizeAngle(float angle);

  // --- Contacts.
  // delayDamageTimer = the remote "delayDamageTimer" (0 when absent).
  void GetValuesfromRS();
  // Eats a food or monster food: it moves away or goes out, and the bot heals.
  void OnEatFood(GameObject& gObject);
  // This bot's contact hit: (improDamageCoef × damage level + 1) × standartDamage.
  float contactDamage() const;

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

 // The body, or the bot's own object when the body is missing: where the bot is
  // sensed and whose heading it has.
  const GameObject& body() const;

 private:
  void retarget();
  void chooseDirection(Vec3 pos);
  void growl(float dt);

  bool dying_ = false;  // inside onEnemyDeath
  Connection updated_;
};

}  // namespace ma
