/*
 * Computes the player's step, steering angle and heal target from the arguments alone.
 */
#include "creatures/player_rules.h"

#include "platform/base/det_math.h"

#include <cmath>

namespace ma {

Vec2 PlayerStep(Vec2 stick, float standartSpeed, float improSpeedCoef, std::int32_t speedLevel,
                float multiply, float tempSpeedCoef) {
  const float speedFactor = improSpeedCoef * static_cast<float>(speedLevel) + 1.0f;
  const Vec2 scaled = stick * standartSpeed;
  // Each float product rounds, so regrouping the factors could change the last bits.
  return ((scaled * speedFactor) * multiply) * tempSpeedCoef;
}

float SteeringAngle(Vec2 stick) { return DetAtan2(stick.y, stick.x) * kRadToDeg; }

float FoodHealTarget(float health, std::int32_t percent, std::int32_t fixed) {
  // Health 50 with 10 percent and 5 fixed gives 60; no maximum is applied here.
  return health + health * static_cast<float>(percent) / 100.0f + static_cast<float>(fixed);
}

}  // namespace ma
