#pragma once
// The player creature's arithmetic, in single precision: the per-frame step from the
// stick, the steering angle and the food heal.

#include <cstdint>

#include "platform/base/math.h"

namespace ma {

// The step of one frame: stick × standartSpeed × (improSpeedCoef × speedLevel + 1) ×
// multiply × boost, multiplied in this order. The stick is used as it comes (not
// normalised), and the step is per frame, not per second.
Vec2 PlayerStep(Vec2 stick, float standartSpeed, float improSpeedCoef, std::int32_t speedLevel,
                float multiply, float tempSpeedCoef);

// The stick's direction in degrees, -180..180 (atan2(v, h) × 57.29578).
float SteeringAngle(Vec2 stick);

// The health asked for after eating: health + health × percent ÷ 100 + fixed.
float FoodHealTarget(float health, std::int32_t percent, std::int32_t fixed);

}  // namespace ma
