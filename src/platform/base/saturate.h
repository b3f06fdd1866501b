#pragma once
// Conversions that never reach undefined behaviour: NaN gives 0, values outside the
// target range give the nearest bound.

#include <cmath>
#include <cstdint>
#include <limits>

namespace ma {

template <typename Int>
constexpr Int SaturatingCast(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (v >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(v);
}

// Float to int32, truncating toward zero.
inline std::int32_t ToInt(float v) { return SaturatingCast<std::int32_t>(static_cast<double>(v)); }

inline std::int32_t ClampToInt32(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  return ClampToInt32(static_cast<std::int64_t>(a) + b);
}
inline std::int32_t SaturatingMul(std::int32_t a, std::int32_t b) {
  return ClampToInt32(static_cast<std::int64_t>(a) * b);
}

}  // namespace ma
