/*
 * Refreshes the two labels at every update from the menu's nickname and the player's health,
 * skipping a label when it or its source is unset.
 */
#include "scene/player_tag.h"

#include <cmath>
#include <string>

#include "creatures/PlayerController.h"
#include "platform/saturate.h"
#include "platform/widgets.h"

namespace ma {

void PlayerTag::Update() {
  if (nickName && nickNameSource) nickName->setText(nickNameSource->text());
  if (health && player) {
    // Rounded up, so a living monster never reads 0.
    const float h = player->pHealth;
    // Health of 0.2 reads 1 and 37.5 reads 38; zero and below read 0.
    health->setText(std::to_string(h > 0.0f ? ToInt(std::ceil(h)) : 0));
  }
}

void PlayerTag::RemapReferences(const CloneMap& map) {
  player = map.Map(player);
  nickNameSource = map.Map(nickNameSource);
  nickName = map.Map(nickName);
  health = map.Map(health);
}

}  // namespace ma
