/*
 * Decides a bite from plain numbers: which bot is picked, whether the bite lands, the damage range
 * and the critical multiplier. The functions keep no state, and the caller supplies the random
 * draw.
 */
#include "creatures/bite_rules.h"

#include <cmath>

namespace ma {

std::optional<std::size_t> PickBiteTarget(Vec3 player, const std::vector<Vec3>& positions) {
  if (positions.empty()) return std::nullopt;
  std::size_t best = 0;
  float dBest = Distance(player, positions[0]);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (dBest > PlanarDistance(player, positions[i])) {
      dBest = Distance(player, positions[i]);
      best = i;
    }
  }
  if (dBest < kBiteReach) return best;
  return std::nullopt;
}

bool BiteHits(float zPlayer, float zBot, float yInPlayerSpace) {
  // Headings 10 and 200 differ by 190, which is 10 off opposite, so they face; 10 and 350 are 160
  // off and do not.
  const bool facing = std::fabs(std::fabs(zPlayer - zBot) - 180.0f) <= 70.0f;
  return facing || yInPlayerSpace >= 0.0f;
}

float BiteBaseDamage(float improDamageCoef, std::int32_t damageLevel, std::int32_t standartPlayerDamage,
                     float coefToBiteDamage) {
  const float factor = improDamageCoef * static_cast<float>(damageLevel) + 1.0f;
  return factor * static_cast<float>(standartPlayerDamage) / coefToBiteDamage;
}

DamageSpread BiteDamageSpread(float base, std::int32_t percentAddDamage) {
  const float percent = static_cast<float>(percentAddDamage);
  // A base of 20 with 10 per cent gives 18 to 22.
  return {base + base * percent / -100.0f, base + base * percent / 100.0f};
}

float BiteCriticalMultiplier(std::int32_t draw, std::int32_t chanceCriticalDamage, float coefToCriticBiteDamage) {
  // A draw equal to the chance is still critical; with a chance of 0, no draw from 1 up is.
  return draw > chanceCriticalDamage ? 1.0f : coefToCriticBiteDamage;
}

}  // namespace ma
