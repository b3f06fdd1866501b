#pragma once
// The arithmetic of the player's progression, kept within the 32-bit range: stored
// values are never validated on load, so sums and doublings saturate instead of
// overflowing.

#include <cstdint>

namespace ma {

// Improvement levels run from 0 to 17 per kind.
inline constexpr std::int32_t kMinImproveLevel = 0;
inline constexpr std::int32_t kMaxImproveLevel = 17;
inline constexpr bool IsImproveLevel(std::int32_t level) {
  return level >= kMinImproveLevel && level <= kMaxImproveLevel;
}

// The player's maximum health never goes below this.
inline constexpr float kMinPlayerMaxHealth = 1.0f;

// A stored improvement level as the game uses it: 0..17 (a damaged or hand-edited
// record can hold anything).
std::int32_t StoredImproveLevel(std::int64_t stored);

// DNA never goes below 0: a stored balance, and the balance after any gain or payment.
std::int32_t StoredExp(std::int64_t stored);
std::int32_t ExpAfterGain(std::int32_t exp, std::int32_t gain);

// damage + health + speed + 1 (frequency does not count).
std::int32_t PlayerLevelFrom(std::int32_t damage, std::int32_t health, std::int32_t speed);

// A DNA gain as it is added: food gains count twice.
std::int32_t ExpGainAmount(std::int32_t amount, bool doubled);

}  // namespace ma
