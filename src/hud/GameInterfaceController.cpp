/*
 * Turns health figures into bar geometry: both updateHealthBar overloads pick a bar and its
 * numbers, then share SetHealthBar, so the player's and the bots' bars follow the same rule. The
 * store link is separate and goes through the platform's URL service.
 */
#include "hud/GameInterfaceController.h"

#include <spdlog/spdlog.h>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hud/hud_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {

GameInterfaceController::~GameInterfaceController() {
  if (Link == this) Link = nullptr;
}

void SetHealthBar(RectTransform& bar, float health, float maxHealth) {
  // Just the right edge moves with health; pinning the left edge at 0 makes the bar shrink toward
  // the left.
  bar.offsetMax.x = HealthBarRightOffset(health, maxHealth);
  bar.offsetMin.x = 0.0f;
}

void GameInterfaceController::updateHealthBar() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  // Health may change before the scene's bar or the player is there; the call then leaves the bar
  // as it is.
  if (!trsHPBarUnderPlayer || !logic || !logic->plController) return;
  const PlayerController& p = *logic->plController;
  SetHealthBar(*trsHPBarUnderPlayer, p.pHealth, p.pMaxHealth);
}

void GameInterfaceController::updateHealthBar(EnemyController& enController) {
  if (!enController.trsHealthBar) return;
  // trsHealthBar is looked up for its RectTransform on every call, and a bot without one is
  // skipped.
  auto* bar = enController.trsHealthBar->GetComponent<RectTransform>();
  if (bar) SetHealthBar(*bar, enController.enemyHealth, enController.enemyMaxHealth);
}

void GameInterfaceController::showRecommendGame() {
  const Services& services = world().services();
  if (!services.url) return;
  if (!services.url->Open(services.app.recommendGameUrl))
    spdlog::warn("recommend game: the address '{}' was not opened", services.app.recommendGameUrl);
}

}  // namespace ma
