#pragma once
// The hub of the game: the interface state and game status, the start-up sequence, the
// start of a round and the player's recovery, the health bookkeeping of the player and
// the bots (every change of health goes through it, and it is where death is
// detected), the arena's population and the player's progression with its saved
// record. Every other component reaches it through LinkOnObj.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/bot_levels.h"
#include "core/health_change.h"
#include "platform/services/analytics.h"
#include "platform/runtime/component.h"
#include "platform/base/math.h"
#include "platform/runtime/pool_index.h"
#include "platform/base/signal.h"
#include "platform/runtime/sprite_renderer.h"

namespace ma {

class EnemyController;
class GameObject;
class InputField;
class MenuMonsterController;
class PlayerController;
class PreferenceStore;
class Random;
class ShopController;
class SkinController;
class Text;

class GameLogic : public Component {
 public:
  // Interface ids, which are also the game status values.
  static constexpr std::int32_t INTERFACE_MAIN_MENU = 1;
  static constexpr std::int32_t INTERFACE_GAME = 2;
  static constexpr std::int32_t INTERFACE_END_GAME = 3;
  // Improvement kinds.
  static constexpr std::int32_t IMPROVE_DAMAGE = 1;
  static constexpr std::int32_t IMPROVE_HEALTH = 2;
  static constexpr std::int32_t IMPROVE_SPEED = 3;
  static constexpr std::int32_t IMPROVE_FREQUENCY = 4;

  // Source of a DNA gain; food gains are doubled.
  enum class typeofReceivedExp : std::int32_t { purchase = 0, food = 1, bonus = 2 };

  // The one instance, set when the component is created.
  static inline GameLogic* LinkOnObj = nullptr;

  GameLogic();
  GameLogic(const GameLogic&) = default;
  ~GameLogic() override;

  // --- Filled in by the scene; every one is required.
  // The pools' objects are moved and switched off but never destroyed: the bots and
  // the player keep raw pointers into them across frames.
  std::vector<GameObject*> objPoolEat;         // food, tag "Food", each with a sprite renderer
  std::vector<GameObject*> objPoolMonsterEat;  // monster food, tag "FoodMonster"
  std::vector<GameObject*> objPoolEnemy;       // bots, each with an EnemyController
  // Spatial indexes over the food pools (together, food first) and the bot pool,
  // behind the bots' senses.
  PoolIndex foodIndex;
  PoolIndex botIndex;
  std::vector<Sprite> sprEat;                  // food looks
  GameObject* objMainMenu = nullptr;
  GameObject* objEndGameMenu = nullptr;
  GameObject* objGameInterface = nullptr;
  GameObject* objRecommendGame = nullptr;  // hidden at start-up, never shown again
  PlayerController* plController = nullptr;
  class SkinController* SkinController = nullptr;  // dresses the player, the bots and the menu monster
  ShopController* shopController = nullptr;
  MenuMonsterController* menuMonsterController = nullptr;
  GameObject* objUIMonster = nullptr;    // the menu's monster display, switched with the screens
  GameObject* objMenuMonster = nullptr;  // the monster figure of the main menu
  GameObject* objGamePlay = nullptr;     // the arena with its creatures
  Text* txtPlayerNickName = nullptr;
  InputField* txtPlayerNickNameField = nullptr;

  // --- State.
  std::int32_t gameStatus = 0;  // 0 until the first round starts, then an interface id
  std::int32_t botCount = 0;    // bots placed so far in the current population pass
  std::array<std::string, 80> enemyNames;
  LevelDistribution lvlDistrib;
  float timer = 0.0f;  // analytics minute timer
  std::int32_t roundsStarted = 0;  // rounds populated since the scene started (the one behind the menu too)

  // The root of the creature whose harm the next health change is; the setters clear it.
  GameObject* harmedBy = nullptr;
  // Told after every change of a creature's health, before its death is handled.
  Signal<const HealthChange&> healthChanged;

  void Awake() override;
  // The start-up sequence: reset the record on the very first start, load it, populate
  // a round behind the main menu, show the nickname, open the main menu.
  void Start() override;
  // The analytics minute counters, then a round time waiting to be reported.
  void Update() override;
  // The bots' senses from the tuning document (their built-in values for the keys it
  // lacks), into the shared constants; at the start and at each new document.
  void GetSensesFromRS();

  // --- Analytics.
  // Logs the event when the SDK is initialised; otherwise an error line and nothing more.
  void LogAnalyticEvent(const std::string& eventName, const AnalyticsParams& eventParams);
  // The last step of the start-up: app activation, or the SDK's initialisation.
  void StartAnalytics();
  void CheckStartTimer();
  void CountTimeFromFirstToLast();
  void AddAnalyticToCheckSecondLevel();
  void AddAnalyticToCheckTimeFromFirstToLast();
  void AddAnalyticToCheckLastLevel();
  void SendAnalyticRoundTimeFromLevel();

  // --- Game flow.
  void showInterface(std::int32_t id);
  void setGameStatus(std::int32_t status) { gameStatus = status; }
  std::int32_t getGameStatus() const { return gameStatus; }
  void startNewGame();
  void RecoverPlayer();

  // --- Health.
  void setPlayerHealth(float health);
  float getPlayerMaxHealth() const;
  void setPlayerMaxHealth(float maxHealth);
  float getEnemyHealth(const EnemyController& bot) const;
  void setEnemyHealth(EnemyController& bot, float health);

  // --- Population.
  void spawnEat(GameObject& food);
  void spawnMonsterEat(GameObject& deadBot);
  // kind 1: a fresh bot for a new round; kind 0: the respawn of a bot that just died.
  void spawnEnemy(GameObject& bot, std::int32_t type);
  std::int32_t generLevelDistrib();
  void setEnemyImprove(EnemyController& bot, std::int32_t imType, std::int32_t imLvl);
  std::int32_t getEnemyImprove(const EnemyController& bot, std::int32_t imType) const;

  // --- Progression and the saved record.
  void countedPlayerLevel();
  std::int32_t getPlayerLevel() const;
  void addPlayerExp(std::int32_t amount, typeofReceivedExp source);
  std::int32_t getPlayerExp() const;
  void setPlayerExp(std::int32_t exp);
  std::int32_t getPlayerImprove(std::int32_t kind) const;
  void setPlayerImprove(std::int32_t kind, std::int32_t level);
  void SetNewImproves();
  void savePlayerData();
  void loadPlayerData();
  void removePlayerData();
  void updateNickName();

  // The roster's selected monster; the first monster while there is no roster.
  std::int32_t activeMonsterIndex() const;

 private:
  // Places a bot at least enemyDistanceSpawn from `awayFrom`.
  void placeEnemy(GameObject& bot, std::int32_t type, Vec3 awayFrom);
  // The player's maximum health from its health level.
  float playerMaxHealthFromLevel() const;
  // Loads the first monster's four stored levels into the player (a scene without a
  // roster).
  void loadMonsterImproves();
  // Dresses a creature with the player's three levels.
  void dressWithPlayerLevels(GameObject* creature);
  void refreshShop();
  PreferenceStore& prefs() const;
  Random& random() const;
  void tellHealthChanged(const HealthChange& change);

  bool loggedNoFoodSprites_ = false;
  Connection sensesUpdated_;
};

}  // namespace ma
