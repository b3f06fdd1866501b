#pragma once
// The hourly cap of the no-money videos, as read from the record: three videos, then
// an hour's wait. Record values a player or a clock could have bent are read within
// what the game itself ever writes.

#include <cstdint>

namespace ma::video_cap {

inline constexpr std::int32_t kVideosPerWindow = 3;
inline constexpr std::int64_t kWindowSeconds = 3600;

// The stored count ("Ads_shows") read as 0..3: an edited −100 does not buy a hundred
// more videos, a 1 000 counts as the full three.
std::int32_t ReadShows(std::int64_t stored);

// The end of a window that starts now: now + 3600, saturated at the end of the clock.
std::int64_t WindowEnd(std::int64_t now);

// The stored window end ("nowUnixTime") still holds: it is after now (or at the
// clock's last second, which a clock never gets past) and no more than an hour ahead.
// One further ahead was set by a clock that has since gone back (or was
// written by hand), and counts as passed, so a clock that ran years ahead never blocks
// the videos for years.
bool WindowHolds(std::int64_t windowEnd, std::int64_t now);

}  // namespace ma::video_cap
