#pragma once
// Pure rules of the round's combat feedback: the damage number's text and look, and
// the right-edge offset of a health bar.

#include <cstdint>
#include <string>

namespace ma {

// "-" then the damage in decimal digits, then "hp": 15 reads "-15hp", 0 reads "-0hp".
std::string DamageText(std::int32_t damage);

// The same test that makes a bite critical: the critical look unless the chance is
// below the roll.
bool IsCriticalRoll(std::int32_t chanceCriticalDamage, std::int32_t roll);

// The health bar's right-edge offset: 100 / maximum × health − 100, in single
// precision in that order, kept within −100..0. A maximum of 0 or below (or a value
// that is not a number) gives an empty bar instead of a division by zero.
float HealthBarRightOffset(float health, float maxHealth);

}  // namespace ma
