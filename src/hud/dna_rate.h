#pragma once
// The arithmetic of the DNA paid per food in a round: the count of food at which the
// rate next rises, the bar's fill toward it, and the rise test.

#include <cstdint>

namespace ma {

// multiplier^n × amount in single precision, truncated toward zero (20, 40, 80, ...
// with the built-in 2 and 20).
std::int32_t DnaTarget(float multiplier, std::int32_t amount, std::int32_t n);

// (amountOfFood - lastLimit) / (target - lastLimit), both differences as floats.
// A zero denominator gives a full bar; the bar itself clamps to 0..1.
float DnaProgress(std::int32_t amountOfFood, std::int32_t lastLimit, std::int32_t target);

// Whether the food just counted raises the rate: the count is past the target and the
// rate is still at most the limit (so the rate ends at limit + 1).
bool DnaRateRises(std::int32_t amountOfFood, std::int32_t target, std::int32_t dnaPerRaund, std::int32_t limit);

}  // namespace ma
