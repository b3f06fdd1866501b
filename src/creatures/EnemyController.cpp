#include "creatures/EnemyController.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "creatures/bot_rules.h"
#include "meta/GameManager.h"
#include "meta/SkinController.h"
#include "platform/runtime/game_object.h"
#include "platform/base/random.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// A bot spends its level - 1 points with at most this many draws.
constexpr std::int32_t kLastSpawnDraw = 51;

}  // namespace

bool EnemyController::isNotChangeDirection() const {
  return notChangedDir.x != kNoDirection && notChangedDir.y != kNoDirection && notChangedDir.z != kNoDirection;
}

void EnemyController::clearNotChangedDir() { notChangedDir = {kNoDirection, kNoDirection, kNoDirection}; }

void EnemyController::onEnemyDeath(GameObject& gObject) {
  // A bot that cannot get any health (a maximum of 0 or below) would die again inside
  // its own respawn; that death is not run twice.
  if (dying_) return;
  dying_ = true;
  GameLogic* logic = GameLogic::LinkOnObj;

  if (enemyFind.enemyObj && enemyFind.enemyController && enemyFind.enemyController->enemyFind.enemyObj)
    enemyFind.enemyController->enemyFind.enemyObj = nullptr;
  foodFind.obj = nullptr;
  enemyFind.enemyObj = nullptr;

  // This bot's damage numbers stay where it died instead of following it to its new
  // place; the numbers on other bots stay with them.
  const Vec3 deathPosition = gObject.position();
  for (GameObject* label : gObject.world().FindAllWithTag("UIDamageZone")) {
    if (!label->IsChildOf(gObject)) continue;
    label->SetParent(nullptr, true);
    label->setPosition(deathPosition);
  }

  if (logic) {
    logic->spawnMonsterEat(gObject);
    logic->spawnEnemy(gObject, 0);
  }
  clearNotChangedDir();
  // Every bot death counts, whatever caused it.
  if (GameManager* manager = GameManager::Link) manager->SetAmountOfKills();
  dying_ = false;
}

void EnemyController::onEnemySpawn() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  chanceAttack = false;
  logic->setEnemyImprove(*this, GameLogic::IMPROVE_DAMAGE, 0);
  logic->setEnemyImprove(*this, GameLogic::IMPROVE_HEALTH, 0);
  logic->setEnemyImprove(*this, GameLogic::IMPROVE_SPEED, 0);

  Random& random = *world().services().random;
  std::int32_t points = SaturatingAdd(botLevel, -1);
  for (std::int32_t i = 0; points > 0; ++i) {
    if (i >= kLastSpawnDraw) points = 0;
    const std::int32_t kind = GameLogic::IMPROVE_DAMAGE + random.Range(0, 3);
    const std::int32_t level = logic->getEnemyImprove(*this, kind);
    if (level <= 16) {
      logic->setEnemyImprove(*this, kind, level + 1);
      --points;
    }
  }

  // Tuning out of range (a health coefficient near the float limit times the level, then
  // a start health of 0) can make the maximum NaN or infinite: the bot keeps the one it
  // had, and one log line says so.
  const float maxHealth = MaxHealthForLevel(All_Variables::Monster(world()), enemyImprHealth);
  if (std::isfinite(maxHealth)) {
    enemyMaxHealth = maxHealth;
  } else {
    static bool logged = false;
    if (!logged) spdlog::warn("bots: refused a non-finite maximum health ({}); check the tuning values", maxHealth);
    logged = true;
  }
  const std::int32_t whole = ToInt(enemyMaxHealth);
  const std::int32_t r = random.Range(0, whole / 2);
  // A maximum of 0 or below (a start parameter that did not parse) would give a bot
  // that is dead on arrival; it comes back with 1 health instead.
  const float health = enemyMaxHealth * 0.5f + static_cast<float>(r);
  logic->setEnemyHealth(*this, health > 0.0f ? health : 1.0f);
  if (logic->SkinController)
    logic->SkinController->changeSkin(gameObject(), enemyImprDamage, enemyImprHealth, enemyImprSpeed);
}

// The damage level times coeficientOfBotDamage^(kills - 2 × deaths), kept within the
// improvement levels (a coefficient of 0 can make the factor infinite).
void EnemyController::RecalculateDamage() {
  const GameManager* manager = GameManager::Link;
  if (!manager) return;
  enemyImprDamage = bot_rules::ScaledDamageLevel(manager->coeficientOfBotDamage, manager->amountKills,
                                                 manager->amountDeath, enemyImprDamage);
}

}  // namespace ma
