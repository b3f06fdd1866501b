/*
 * Copies the nickname, health and bar colour to the player's widgets each frame, skipping a widget
 * or source that is not set.
 */
#include "hud/player_tag.h"

#include <cmath>
#include <string>

#include "creatures/PlayerController.h"
#include "hud/danger_rules.h"
#include "platform/base/saturate.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {

void PlayerTag::Update() {
  if (nickName && nickNameSource) nickName->setText(nickNameSource->text());
  if (health && player) {
    // Rounded up, so a living monster never reads 0.
    const float h = player->pHealth;
    // A health of 0.3 reads 1; 0 or below reads 0.
    health->setText(std::to_string(h > 0.0f ? ToInt(std::ceil(h)) : 0));
  }
  if (healthBar && player) {
    clock_ += world().deltaTime();
    // Restarting keeps the clock small enough for a float to add short frame times accurately.
    if (clock_ > 1000.0f) clock_ = 0.0f;
    healthBar->color = HealthBarColor(player->pHealth, player->pMaxHealth, clock_);
  }
}

}  // namespace ma
