// Health bookkeeping: the only way a creature's health changes, and where death is
// detected.

#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/GameLogic.h"
#include "core/progression_rules.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hud/GameInterfaceController.h"
#include "platform/runtime/game_object.h"

namespace ma {
namespace {

// A health that is not a finite number would never reach 0 (NaN) or would end
// everything at once (infinity): such a value changes nothing. It comes from tuning
// out of range (a tiny divisor, a huge coefficient); one log line says so.
bool RefusedAsNonFinite(float health, const char* what) {
  if (std::isfinite(health)) return false;
  static bool logged = false;
  if (!logged) {
    spdlog::warn("health: refused a non-finite {} ({}); check the tuning values", what, health);
    logged = true;
  }
  return true;
}

}  // namespace

void GameLogic::tellHealthChanged(const HealthChange& change) {
  healthChanged.Emit(change);
}

void GameLogic::setPlayerHealth(float health) {
  GameObject* by = std::exchange(harmedBy, nullptr);
  if (RefusedAsNonFinite(health, "player health")) return;
  PlayerController& player = *plController;
  if (health > player.pHealth && player.pHealth >= player.pMaxHealth) return;
  const float before = player.pHealth;
  player.pHealth = health > player.pMaxHealth ? player.pMaxHealth : health;
  if (GameInterfaceController* hud = GameInterfaceController::Link) hud->updateHealthBar();
  tellHealthChanged({nullptr, by, before, player.pHealth, player.pHealth <= 0.0f});
  if (player.pHealth <= 0.0f) player.OnPlayerDeath();
}

float GameLogic::getPlayerMaxHealth() const { return plController->pMaxHealth; }

void GameLogic::setPlayerMaxHealth(float maxHealth) {
  if (RefusedAsNonFinite(maxHealth, "player maximum health")) return;
  // Below 1 the player would be dead before the round starts.
  plController->pMaxHealth = std::fmax(maxHealth, kMinPlayerMaxHealth);
}

float GameLogic::getEnemyHealth(const EnemyController& bot) const { return bot.enemyHealth; }

void GameLogic::setEnemyHealth(EnemyController& bot, float health) {
  GameObject* by = std::exchange(harmedBy, nullptr);
  if (RefusedAsNonFinite(health, "bot health")) return;
  if (health > bot.enemyHealth && bot.enemyHealth >= bot.enemyMaxHealth) return;
  const float before = bot.enemyHealth;
  // Not capped: one gain that starts below the maximum can lift it above.
  bot.enemyHealth = health;
  if (GameInterfaceController* hud = GameInterfaceController::Link) hud->updateHealthBar(bot);
  tellHealthChanged({&bot, by, before, health, health <= 0.0f});
  if (bot.enemyHealth <= 0.0f) {
    bot.onEnemyDeath(bot.gameObject());
    bot.RecalculateDamage();
  }
}

}  // namespace ma
