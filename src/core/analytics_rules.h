#pragma once
// Which round-time event a round's length goes to, by the player's level.

#include <cstdint>

namespace ma {

// "RoundTimeLvlLess10" for 9 or less, ... "RoundTimeLvlLess50" for 40 to 49,
// "RoundTimeLvlmore50" for 50 or more.
const char* RoundTimeEventForLevel(std::int32_t level);

}  // namespace ma
