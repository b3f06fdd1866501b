// Health bookkeeping: the only way a creature's health changes, and where death is
// detected.

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hud/GameInterfaceController.h"
#include "platform/game_object.h"

namespace ma {

void GameLogic::setPlayerHealth(float health) {
  PlayerController& player = *plController;
  if (health > player.pHealth && player.pHealth >= player.pMaxHealth) return;
  player.pHealth = health > player.pMaxHealth ? player.pMaxHealth : health;
  if (GameInterfaceController* hud = GameInterfaceController::Link) hud->updateHealthBar();
  if (player.pHealth <= 0.0f) player.OnPlayerDeath();
}

float GameLogic::getPlayerMaxHealth() const { return plController->pMaxHealth; }

void GameLogic::setPlayerMaxHealth(float maxHealth) { plController->pMaxHealth = maxHealth; }

float GameLogic::getEnemyHealth(const EnemyController& bot) const { return bot.enemyHealth; }

void GameLogic::setEnemyHealth(EnemyController& bot, float health) {
  if (health > bot.enemyHealth && bot.enemyHealth >= bot.enemyMaxHealth) return;
  // Not capped: one gain that starts below the maximum can lift it above.
  bot.enemyHealth = health;
  if (GameInterfaceController* hud = GameInterfaceController::Link) hud->updateHealthBar(bot);
  if (bot.enemyHealth <= 0.0f) {
    bot.onEnemyDeath(bot.gameObject());
    bot.RecalculateDamage();
  }
}

}  // namespace ma
