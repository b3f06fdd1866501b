/*
 * Shows the ring only while ThreatOf rates the bot deadly, and pulses its size and alpha
 * meanwhile.
 */
#include "hud/threat_mark.h"

#include <cmath>

#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hud/threat_rules.h"
#include "platform/runtime/world.h"

namespace ma {

void ThreatMark::Update() {
  if (!ring) return;
  const bool deadly = bot && player &&
                      ThreatOf(bot->botLevel, player->plLevel, bot->contactDamage(), player->pHealth) == Threat::Deadly;
  if (ring->enabled() != deadly) ring->SetEnabled(deadly);
  if (!deadly) return;
  clock_ += world().deltaTime();
  if (clock_ > 1000.0f) clock_ = 0.0f;
  // Maps the sine to 0..1, so the scale runs from 1 to 1.12 and alpha from 0.7 to 1, about 0.9 s a
  // pulse.
  const float pulse = 0.5f + 0.5f * std::sin(clock_ * 7.0f);
  ring->drawScale = {1.0f + 0.12f * pulse, 1.0f + 0.12f * pulse};
  ring->color.a = 0.7f + 0.3f * pulse;
}

}  // namespace ma
