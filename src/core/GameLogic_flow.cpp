// Game flow: the start-up sequence, the screens, the start of a round and recovery.

#include <cmath>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/progression_rules.h"
#include "core/enemy_names.h"
#include "core/pref_keys.h"
#include "core/remote_keys.h"
#include "creatures/EnemyController.h"
#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "hazards/SpawnerDeadZone.h"
#include "creatures/senses.h"
#include "meta/MenuInterfaceController.h"
#include "meta/MonstersManager.h"
#include "meta/GameManager.h"
#include "meta/ShopController.h"
#include "meta/SoundManager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/services/preference_store.h"
#include "platform/services/remote_config.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Where the player starts every round.
constexpr Vec3 kPlayerStartPosition{0.0f, 0.0f, 0.0f};
constexpr float kStartHeading = 90.0f;

}  // namespace

GameLogic::GameLogic()
    : foodIndex(senses::FoodIndexPolicy()), botIndex(senses::BotIndexPolicy()), lvlDistrib(kLevelDistribution) {
  for (std::size_t i = 0; i < enemyNames.size(); ++i) enemyNames[i] = std::string(kEnemyNames[i]);
}

GameLogic::~GameLogic() {
  if (LinkOnObj == this) LinkOnObj = nullptr;
}

void GameLogic::Awake() { LinkOnObj = this; }

PreferenceStore& GameLogic::prefs() const { return *world().services().prefs; }
Random& GameLogic::random() const { return *world().services().random; }

void GameLogic::GetSensesFromRS() {
  namespace k = remote_keys;
  const RemoteConfig& remote = world().remote();
  // A key the document lacks keeps its built-in value; one it gives reads as every
  // number of the document does (a value that is no number reads as 0).
  BotSenses senses = All_Variables::BuiltInBotSenses();
  if (remote.Has(k::kEnemyDistanceAttack)) senses.enemyDistanceAttack = remote.GetInt(k::kEnemyDistanceAttack);
  if (remote.Has(k::kEnemyDistanceCoef)) senses.enemyDistanceCoef = remote.GetFloat(k::kEnemyDistanceCoef);
  if (remote.Has(k::kEnemyDistanceEat)) senses.enemyDistanceEat = remote.GetInt(k::kEnemyDistanceEat);
  if (remote.Has(k::kEnemyDistancePursuitCoef))
    senses.enemyDistancePursuitCoef = remote.GetFloat(k::kEnemyDistancePursuitCoef);
  All_Variables::ApplyBotSenses(world(), senses);
}

void GameLogic::Start() {
  // The bots' senses are in place before the first bot of the round behind the menu.
  GetSensesFromRS();
  sensesUpdated_ = world().remote().Connect([this] { GetSensesFromRS(); });
  // The roster has already restored its selection from the record; a record that is
  // reset starts again with the first monster.
  const bool reset = prefs().GetInt(pref_keys::kFirstStart) != 1;
  if (reset) removePlayerData();
  if (reset && MonstersManager::Link) MonstersManager::Link->currentMonster = 0;
  loadPlayerData();
  if (reset && MonstersManager::Link) MonstersManager::Link->SetActiveMonster();
  // The menu applied the sound setting before the reset stored it: apply it again, or
  // a new player's first session would start muted.
  if (reset && MenuInterfaceController::Link) MenuInterfaceController::Link->updateSoundSprite();
  startNewGame();
  updateNickName();
  showInterface(INTERFACE_MAIN_MENU);
  SetActive(objRecommendGame, false);
  StartAnalytics();
}

void GameLogic::showInterface(std::int32_t id) {
  // A purchase question belongs to the screen it was asked on.
  if (shopController) shopController->CloseConfirmation();
  SetActive(objGamePlay, false);
  SetActive(objMainMenu, false);
  SetActive(objEndGameMenu, false);
  SetActive(objGameInterface, false);
  SetActive(objUIMonster, false);
  SetActive(plController->objParticleBubbles, false);

  switch (id) {
    case INTERFACE_MAIN_MENU:
      dressWithPlayerLevels(objMenuMonster);
      refreshShop();
      SetActive(objMainMenu, true);
      SetActive(objUIMonster, true);
      if (SoundManager::LinkOnObj) SoundManager::LinkOnObj->playMenuMusic();
      break;
    case INTERFACE_GAME:
      if (plController->rBody) plController->rBody->setSimulated(true);
      SetActive(objGameInterface, true);
      SetActive(objGamePlay, true);
      SetActive(plController->objParticleBubbles, true);
      if (SoundManager::LinkOnObj) SoundManager::LinkOnObj->playGameMusic();
      break;
    case INTERFACE_END_GAME:
      if (GameManager::Link) GameManager::Link->ShowAdsButton();
      if (plController->rBody) plController->rBody->setSimulated(false);
      SetActive(objGamePlay, true);
      SetActive(objGameInterface, true);
      SetActive(objEndGameMenu, true);
      break;
    default:
      break;
  }
}

void GameLogic::startNewGame() {
  // The level as last computed, before this round's recomputation.
  LogAnalyticEvent("GameStarted", {{"PlayerLevel", getPlayerLevel()}, {"PlayerExp", getPlayerExp()}});
  ++roundsStarted;
  botCount = 0;
  countedPlayerLevel();
  for (GameObject* food : objPoolEat)
    if (food) spawnEat(*food);
  MonstersBattle* battle = MonstersBattle::Link;
  if (battle) battle->enemies.clear();
  // The player is put back at its start position further down; the bots of the new
  // round keep their distance from that position, not from where the last round ended.
  for (GameObject* bot : objPoolEnemy) {
    if (bot) placeEnemy(*bot, 1, kPlayerStartPosition);
    if (bot && battle) battle->AddEnemy(*bot);
    ++botCount;
  }
  for (GameObject* food : objPoolMonsterEat) SetActive(food, false);
  // The bots chose their food when the scene started, while every food still stood at
  // its build position (most then went for the same one): they choose again from the
  // arena as it is now.
  for (GameObject* bot : objPoolEnemy) {
    auto* controller = bot ? bot->GetComponent<EnemyController>() : nullptr;
    if (!controller) continue;
    controller->clearNotChangedDir();
    controller->findNearFood();
  }

  const float maxHealth = playerMaxHealthFromLevel();
  setPlayerMaxHealth(maxHealth);
  setPlayerHealth(maxHealth);
  dressWithPlayerLevels(plController->playerTransform);

  if (plController->playerTransform) plController->playerTransform->setPosition(kPlayerStartPosition);
  plController->oldAngleRoatate = kStartHeading;
  // A new round starts without a boost: none running, none cooling down, the button ready.
  plController->ResetBoost();

  // Dead zones: a fresh count from the formula at t = 0, and a wave. Zones still on the
  // arena stay until the next wave replacement.
  if (SpawnerDeadZone* spawner = SpawnerDeadZone::Link) {
    spawner->ResetTimer();
    spawner->ReCalculateAmountOfZones();
    spawner->SpawnDeadZone();
  }
}

void GameLogic::RecoverPlayer() {
  showInterface(INTERFACE_GAME);
  gameStatus = INTERFACE_GAME;
  const float maxHealth = playerMaxHealthFromLevel();
  setPlayerMaxHealth(maxHealth);
  setPlayerHealth(maxHealth);
  // Nothing of a boost from before the death carries on.
  plController->ResetBoost();
}

float GameLogic::playerMaxHealthFromLevel() const {
  const MonsterParameters& monster = All_Variables::Monster(world());
  const float maxHealth = MaxHealthForLevel(monster, getPlayerImprove(IMPROVE_HEALTH));
  // Tuning out of range must not kill the player at the start of a round.
  if (!std::isfinite(maxHealth)) return static_cast<float>(monster.standartMaxHp);
  return std::fmax(maxHealth, kMinPlayerMaxHealth);
}

}  // namespace ma
