/*
 * Rates a bot by level first; damage and health matter only when the bot's level is higher.
 */
#include "hud/threat_rules.h"

#include <cmath>
#include <limits>

#include "platform/base/saturate.h"

namespace ma {

std::int32_t HitsToKill(float health, float damage) {
  // The negated test also catches NaN.
  if (!(damage > 0.0f)) return std::numeric_limits<std::int32_t>::max();
  if (!(health > 0.0f)) return 1;
  // Health 25 against damage 10 gives ceil(2.5) = 3 hits, still deadly.
  const std::int32_t hits = ToInt(std::ceil(health / damage));
  return hits < 1 ? 1 : hits;
}

Threat ThreatOf(std::int32_t botLevel, std::int32_t playerLevel, float botDamage, float playerHealth) {
  if (botLevel < playerLevel) return Threat::Weaker;
  if (botLevel == playerLevel) return Threat::Equal;
  return HitsToKill(playerHealth, botDamage) <= kDeadlyHits ? Threat::Deadly : Threat::Stronger;
}

}  // namespace ma
