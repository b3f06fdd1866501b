// Health bookkeeping: the only way a creature's health changes, and where death is
// detected.

#include <utility>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "platform/game_object.h"

namespace ma {

void GameLogic::tellHealthChanged(const HealthChange& change) {
  for (const auto& listener : healthChanged) listener(change);
}

void GameLogic::setPlayerHealth(float health) {
  GameObject* by = std::exchange(harmedBy, nullptr);
  PlayerController& player = *plController;
  if (health > player.pHealth && player.pHealth >= player.pMaxHealth) return;
  const float before = player.pHealth;
  player.pHealth = health > player.pMaxHealth ? player.pMaxHealth : health;
  tellHealthChanged({nullptr, by, before, player.pHealth, player.pHealth <= 0.0f});
  if (player.pHealth <= 0.0f) player.OnPlayerDeath();
}

float GameLogic::getPlayerMaxHealth() const { return plController->pMaxHealth; }

void GameLogic::setPlayerMaxHealth(float maxHealth) { plController->pMaxHealth = maxHealth; }

float GameLogic::getEnemyHealth(const EnemyController& bot) const { return bot.enemyHealth; }

void GameLogic::setEnemyHealth(EnemyController& bot, float health) {
  GameObject* by = std::exchange(harmedBy, nullptr);
  if (health > bot.enemyHealth && bot.enemyHealth >= bot.enemyMaxHealth) return;
  const float before = bot.enemyHealth;
  // Not capped: one gain that starts below the maximum can lift it above.
  bot.enemyHealth = health;
  tellHealthChanged({&bot, by, before, health, health <= 0.0f});
  if (bot.enemyHealth <= 0.0f) {
    bot.onEnemyDeath(bot.gameObject());
    bot.RecalculateDamage();
  }
}

}  // namespace ma
