/*
 * Works out the food count at which the DNA rate rises, the progress toward it, and whether a rise
 * is due.
 */
#include "hud/dna_rate.h"

#include "platform/base/det_math.h"

#include <cmath>

#include "platform/base/saturate.h"

namespace ma {

std::int32_t DnaTarget(float multiplier, std::int32_t amount, std::int32_t n) {
  const float power = DetPowInt(multiplier, n);
  return ToInt(power * static_cast<float>(amount));
}

float DnaProgress(std::int32_t amountOfFood, std::int32_t lastLimit, std::int32_t target) {
  // Widened to 64 bits first, so the subtraction cannot overflow.
  const auto done = static_cast<float>(static_cast<std::int64_t>(amountOfFood) - lastLimit);
  const auto span = static_cast<float>(static_cast<std::int64_t>(target) - lastLimit);
  if (span == 0.0f) return 1.0f;
  return done / span;
}

bool DnaRateRises(std::int32_t amountOfFood, std::int32_t target, std::int32_t dnaPerRaund, std::int32_t limit) {
  // The target itself is not enough: with a target of 20, the rise comes at 21.
  return amountOfFood > target && dnaPerRaund <= limit;
}

}  // namespace ma
