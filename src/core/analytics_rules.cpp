/*
 * Maps a level to its event name by ascending upper bounds, where the first match wins: 10 gives
 * "RoundTimeLvlLess20".
 */
#include "core/analytics_rules.h"

namespace ma {

const char* RoundTimeEventForLevel(std::int32_t level) {
  if (level <= 9) return "RoundTimeLvlLess10";
  if (level <= 19) return "RoundTimeLvlLess20";
  if (level <= 29) return "RoundTimeLvlLess30";
  if (level <= 39) return "RoundTimeLvlLess40";
  if (level <= 49) return "RoundTimeLvlLess50";
  return "RoundTimeLvlmore50";
}

}  // namespace ma
