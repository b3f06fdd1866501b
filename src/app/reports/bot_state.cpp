/*
 * Takes a snapshot of the bots as JSON, reading the scene and the game manager without changing
 * them. BotsStateJson walks the scene's enemies and has BotJson describe each one, then adds the
 * kill and death counts and the damage coefficient. Health, positions and other fractional values
 * pass through StateNumber on the way.
 */
#include "app/reports/bot_state.h"
#include "app/reports/state_number.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "meta/GameManager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

std::string Nickname(const EnemyController& bot) {
  return bot.txtBarName ? bot.txtBarName->text() : std::string();
}

// Position and heading are read from this object; a bot without a body object reports its own.
const GameObject& BodyOf(const EnemyController& bot) {
  return bot.bodyTransform ? *bot.bodyTransform : bot.gameObject();
}

// Index of a bot object in the pool, or -1.
long IndexOf(const GameScene& scene, const GameObject* object) {
  for (std::size_t i = 0; i < scene.bots.size(); ++i)
    if (scene.bots[i] == object) return static_cast<long>(i);
  return -1;
}

// The rival keys are present even without a rival, as null. A rival that has an enemyController
// goes by its nickname, another by its object's name, and rivalIndex is -1 when the rival is not
// in scene.bots.
nlohmann::json BotJson(const GameScene& scene, const EnemyController& bot) {
  const GameObject& body = BodyOf(bot);
  const Vec3 p = body.position();
  nlohmann::json rival = nullptr;
  nlohmann::json rivalIndex = nullptr;
  if (bot.enemyFind.enemyObj) {
    rival = bot.enemyFind.enemyController ? Nickname(*bot.enemyFind.enemyController) : bot.enemyFind.enemyObj->name();
    rivalIndex = IndexOf(scene, bot.enemyFind.enemyObj);
  }
  const PlayerController* player = scene.playerController;
  return {
      {"name", bot.gameObject().name()},
      {"active", bot.gameObject().activeInHierarchy()},
      {"nickname", Nickname(bot)},
      {"botLevel", bot.botLevel},
      {"enemyHealth", StateNumber(bot.enemyHealth)},
      {"enemyMaxHealth", StateNumber(bot.enemyMaxHealth)},
      {"enemyImprDamage", bot.enemyImprDamage},
      {"enemyImprHealth", bot.enemyImprHealth},
      {"enemyImprSpeed", bot.enemyImprSpeed},
      {"multiply", StateNumber(bot.multiply)},
      {"chanceAttack", bot.chanceAttack},
      {"position", {StateNumber(p.x), StateNumber(p.y)}},
      {"heading", StateNumber(body.rotationZ())},
      {"rival", rival},
      {"rivalIndex", rivalIndex},
      {"isPlayerInAttackZone", bot.isPlayerInAttackZone},
      {"isBotInAttackZone", bot.isBotInAttackZone},
      {"pursuesPlayer", player != nullptr && player->botThatPursuit == &bot},
  };
}

}  // namespace

// Null enemies are skipped, so a place in the resulting array can differ from the place in
// scene.enemies; rivalIndex counts in scene.bots, not in this array. Without a game manager the
// totals are 0.
nlohmann::json BotsStateJson(const GameScene& scene) {
  nlohmann::json bots = nlohmann::json::array();
  for (const EnemyController* bot : scene.enemies)
    if (bot) bots.push_back(BotJson(scene, *bot));
  const GameManager* manager = GameManager::Link;
  return {
      {"bots", bots},
      {"amountKills", manager ? manager->amountKills : 0},
      {"amountDeath", manager ? manager->amountDeath : 0},
      {"coeficientOfBotDamage", manager ? StateNumber(manager->coeficientOfBotDamage) : nlohmann::json(0.0)},
  };
}

}  // namespace ma
