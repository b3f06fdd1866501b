#include "meta/video_cap_rules.h"

#include <algorithm>
#include <limits>

namespace ma::video_cap {
namespace {
constexpr std::int64_t kLastSecond = std::numeric_limits<std::int64_t>::max();
}

std::int32_t ReadShows(std::int64_t stored) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, kVideosPerWindow));
}

std::int64_t WindowEnd(std::int64_t now) {
  return now > kLastSecond - kWindowSeconds ? kLastSecond : now + kWindowSeconds;
}

bool WindowHolds(std::int64_t windowEnd, std::int64_t now) {
  if (windowEnd > WindowEnd(now)) return false;
  // A window saturated at the clock's last second holds there: that clock never
  // reaches the hour's end.
  return windowEnd > now || windowEnd == kLastSecond;
}

}  // namespace ma::video_cap
