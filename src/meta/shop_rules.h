#pragma once
// The shop's price rule: base × growth^level in single precision, truncated to whole
// DNA. A price that comes out at or below 0 (a zero or negative remote base or growth)
// costs 100 instead, so buying never adds DNA.

#include <cstdint>

namespace ma {

inline constexpr std::int32_t kFallbackImprovePrice = 100;
// The highest level the shop sells from: level 16 can still be raised to 17.
inline constexpr std::int32_t kHighestBuyableLevel = 16;

std::int32_t ImprovePrice(float base, float growth, std::int32_t level);

}  // namespace ma
