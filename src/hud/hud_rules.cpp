/*
 * Formats damage numbers, tests critical rolls and turns health into a bar offset, without
 * touching any state.
 */
#include "hud/hud_rules.h"

#include <cmath>

namespace ma {

std::string DamageText(std::int32_t damage) { return "-" + std::to_string(damage) + "hp"; }

bool IsCriticalRoll(std::int32_t chanceCriticalDamage, std::int32_t roll) { return !(chanceCriticalDamage < roll); }

// 50 of 200 health gives -75, and health above the maximum stops at 0. The negated comparison also
// catches a NaN maximum.
float HealthBarRightOffset(float health, float maxHealth) {
  constexpr float kEmpty = -100.0f;
  if (!(maxHealth > 0.0f) || std::isnan(health)) return kEmpty;
  const float offset = 100.0f / maxHealth * health - 100.0f;
  if (std::isnan(offset) || offset < kEmpty) return kEmpty;
  return offset > 0.0f ? 0.0f : offset;
}

}  // namespace ma
