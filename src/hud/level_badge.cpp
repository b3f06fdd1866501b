/*
 * Rewrites the badge's colour and level number every frame from the current levels; with no player
 * set, the bot is compared with level 0.
 */
#include "hud/level_badge.h"

#include <string>

#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "platform/runtime/widgets.h"

namespace ma {

Color LevelBadge::ColorFor(std::int32_t botLevel, std::int32_t playerLevel) {
  if (botLevel > playerLevel) return kStronger;
  if (botLevel < playerLevel) return kWeaker;
  return kEqual;
}

void LevelBadge::Update() {
  if (!bot) return;
  const std::int32_t playerLevel = player ? player->plLevel : 0;
  if (badge) {
    // NameDeclutter dims the badge through this same alpha, so it must survive the colour change.
    const float alpha = badge->color.a;
    badge->color = ColorFor(bot->botLevel, playerLevel);
    badge->color.a = alpha;
  }
  if (level) level->setText(std::to_string(bot->botLevel));
}

}  // namespace ma
