// Populating the arena: food, monster food, and bots with their names and levels.

#include <spdlog/spdlog.h>

#include "core/GameLogic.h"
#include "core/arena_placement.h"
#include "core/progression_rules.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "platform/runtime/game_object.h"
#include "platform/base/random.h"
#include "platform/runtime/widgets.h"

namespace ma {

// startNewGame runs this for each food in the pool. The move comes before the sprite draw, so a
// food is placed afresh even when there is no sprite to give it.
void GameLogic::spawnEat(GameObject& food) {
  const Vec3 place = RandomArenaPoint(random(), 0.1f);
  food.setLocalPosition(place);
  auto* renderer = food.GetComponent<SpriteRenderer>();
  const auto index = DrawFoodSpriteIndex(random(), sprEat.size());
  if (!index) {
    // The flag keeps this to one line in the log, as a round start would otherwise repeat it for
    // each food.
    if (!loggedNoFoodSprites_) spdlog::warn("food: the scene gave no food sprites, the food keeps its look");
    loggedNoFoodSprites_ = true;
    return;
  }
  if (renderer) renderer->sprite = sprEat[*index];
}

// The dead bot's drop is the first inactive food of the pool. When all of them are already lying
// in the arena, nothing is dropped and no new object is made.
void GameLogic::spawnMonsterEat(GameObject& deadBot) {
  for (GameObject* food : objPoolMonsterEat) {
    if (!food || food->activeSelf()) continue;
    const Vec3 at = deadBot.position();
    food->setLocalPosition({at.x, at.y, 0.0f});
    food->SetActive(true);
    return;
  }
}

// Measures from where the player is now, unlike startNewGame, which passes the start position to
// placeEnemy.
void GameLogic::spawnEnemy(GameObject& bot, std::int32_t type) {
  const Vec3 player = plController->playerTransform ? plController->playerTransform->position() : Vec3{};
  placeEnemy(bot, type, player);
}

// An inactive bot is left untouched. Only type 1 draws a new name and level; with another type the
// bot moves and keeps both.
void GameLogic::placeEnemy(GameObject& bot, std::int32_t type, Vec3 awayFrom) {
  if (!bot.activeSelf()) return;
  Random& rng = random();
  const Vec3 place = FindBotPlace([&rng] { return RandomArenaPoint(rng, 0.0f); }, awayFrom);
  bot.setLocalPosition(place);

  auto* controller = bot.GetComponent<EnemyController>();
  if (!controller) return;
  if (type == 1) {
    // The upper bound is exclusive, so each index from 0 to size - 1 can come up and two bots may
    // share a name.
    const int j = rng.Range(0, static_cast<int>(enemyNames.size()));
    if (controller->txtBarName) controller->txtBarName->setText(enemyNames[static_cast<std::size_t>(j)]);
    controller->botLevel = generLevelDistrib();
    if (IsSlowBot(botCount)) controller->multiply = kSlowBotMultiply;
  }
  // Runs last, once the place and any new name and level are set.
  controller->onEnemySpawn();
}

std::int32_t GameLogic::generLevelDistrib() {
  // botCount is the bot's position in the round while startNewGame fills the arena, which raises
  // it after each bot.
  return DrawBotLevel(botCount, plController->plLevel, lvlDistrib, random());
}

void GameLogic::setEnemyImprove(EnemyController& bot, std::int32_t imType, std::int32_t imLvl) {
  if (!IsImproveLevel(imLvl)) return;
  switch (imType) {
    case IMPROVE_DAMAGE: bot.enemyImprDamage = imLvl; break;
    case IMPROVE_HEALTH: bot.enemyImprHealth = imLvl; break;
    case IMPROVE_SPEED: bot.enemyImprSpeed = imLvl; break;
    default: break;
  }
}

// Bots have no IMPROVE_FREQUENCY level, so that kind gives -1 like an unknown one.
std::int32_t GameLogic::getEnemyImprove(const EnemyController& bot, std::int32_t imType) const {
  switch (imType) {
    case IMPROVE_DAMAGE: return bot.enemyImprDamage;
    case IMPROVE_HEALTH: return bot.enemyImprHealth;
    case IMPROVE_SPEED: return bot.enemyImprSpeed;
    default: return -1;
  }
}

}  // namespace ma
