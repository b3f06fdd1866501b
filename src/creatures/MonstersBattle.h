#pragma once
// How the player fights. In SimpleQuorm the player only eats and evades; in AddBites
// the game interface also offers a bite of the nearest bot within reach, for a random
// damage with a chance of a critical hit. Also holds the food-heal values every eater
// applies, and the list of bots that can be bitten.

#include <cstdint>
#include <vector>

#include "platform/services/remote_config.h"  // Connection
#include "platform/runtime/component.h"
#include "platform/runtime/pool_index.h"

namespace ma {

class GameObject;

class MonstersBattle : public Component {
 public:
  enum class gameMode : std::int32_t { SimpleQuorm = 0, AddBites = 1 };

  static inline MonstersBattle* Link = nullptr;

  MonstersBattle();
  MonstersBattle(const MonstersBattle&) = default;
  ~MonstersBattle() override;

  // --- Scene settings.
  gameMode GameMode = gameMode::AddBites;
  GameObject* player = nullptr;  // the player's creature; its position is measured for reach
  // Bots that can be bitten, in order of addition: objects of the bot pool, which are
  // switched off but never destroyed, so the pointers hold across frames.
  std::vector<GameObject*> enemies;
  std::vector<GameObject*> simpleGameMode;  // shown only in SimpleQuorm
  std::vector<GameObject*> biteGameMode;    // shown only in AddBites (the bite control among them)

  float coefToBiteDamage = 0.0f;  // divisor of the bite damage
  std::int32_t foodHPpercent = 0;  // heal on eating, per cent of the eater's health
  std::int32_t foodHPfixed = 0;    // heal on eating, fixed amount
  float delaySoundDamage = 0.0f;   // until the bite sound may play again
  float delayDamageButton = 0.0f;  // until the next bite is allowed

  void Awake() override;
  void Start() override;
  // The two delays count down; a release of the key Z bites, in any game status.
  void Update() override;

  void GetValuesFromRS();
  void ShowSimpleScene();
  void ShowBiteScene();
  // Bites the nearest bot in reach, whatever the game status or battle mode.
  void BiteEnemy();
  // The bot within reach of the player, or none.
  GameObject* CheckEnemyBeside() const;
  void AddEnemy(GameObject& enemy);
  // Removes the first occurrence.
  void DeleteEnemy(GameObject& enemy);

 private:
  Connection updated_;
  // Behind the bite's search of the list (a question, so it may bring itself up to date).
  mutable PoolIndex biteIndex_;
};

}  // namespace ma
