/*
 * Keeps the player's levels and DNA within bounds by widening, clamping or saturating.
 */
#include "core/progression_rules.h"

#include "platform/base/saturate.h"

namespace ma {

std::int32_t PlayerLevelFrom(std::int32_t damage, std::int32_t health, std::int32_t speed) {
  // The first cast makes the whole sum 64-bit, so three large 32-bit values cannot overflow before
  // the clamp.
  return ClampToInt32(static_cast<std::int64_t>(damage) + health + speed + 1);
}

std::int32_t StoredImproveLevel(std::int64_t stored) {
  if (stored < kMinImproveLevel) return kMinImproveLevel;
  if (stored > kMaxImproveLevel) return kMaxImproveLevel;
  return static_cast<std::int32_t>(stored);
}

std::int32_t StoredExp(std::int64_t stored) { return ClampToInt32(stored < 0 ? 0 : stored); }

std::int32_t ExpAfterGain(std::int32_t exp, std::int32_t gain) {
  const std::int32_t sum = SaturatingAdd(exp, gain);
  // A balance of 50 with a gain of -80 ends at 0.
  return sum < 0 ? 0 : sum;
}

std::int32_t ExpGainAmount(std::int32_t amount, bool doubled) {
  return doubled ? SaturatingMul(amount, 2) : amount;
}

}  // namespace ma
