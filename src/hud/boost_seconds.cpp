/*
 * Turns the boost's remaining cooldown into a countdown on each update, and hides the text's
 * object when nothing is left or no player is set.
 */
#include "hud/boost_seconds.h"

#include <cmath>
#include <string>

#include "creatures/PlayerController.h"
#include "platform/runtime/game_object.h"
#include "platform/base/saturate.h"
#include "platform/runtime/widgets.h"

namespace ma {

// 2.1 shows 3 and 0.4 shows 1; a NaN fails the comparison and shows 0.
int BoostSecondsShown(float coolDown) { return coolDown > 0.0f ? ToInt(std::ceil(coolDown)) : 0; }

void BoostSeconds::Update() {
  if (!seconds) return;
  const int left = player ? BoostSecondsShown(player->TempSpeedCoolDown) : 0;
  GameObject& o = seconds->gameObject();
  if (o.activeSelf() != (left > 0)) o.SetActive(left > 0);
  if (left > 0) {
    const std::string text = std::to_string(left);
    if (seconds->text() != text) seconds->setText(text);
  }
}

}  // namespace ma
