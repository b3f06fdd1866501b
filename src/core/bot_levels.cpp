/*
 * Picks a bot's level from its number in the pass: fixed levels up to number 4, then a weighted
 * random step up or down from the player's level.
 */
#include "core/bot_levels.h"

#include <algorithm>

#include "platform/base/random.h"
#include "platform/base/saturate.h"

namespace ma {

bool IsSlowBot(std::int32_t botCount) { return botCount == 3 || botCount == 4; }

std::int32_t LevelOffsetSize(std::int32_t r, const LevelDistribution& distribution) {
  std::int64_t sum = 0;
  for (std::size_t k = 0; k < distribution.size(); ++k) {
    sum += distribution[k];
    // With weights 22, 16, 11, 5, 4, 3, a draw of 22 stops at index 0 and 23 at index 1.
    if (sum >= r) return static_cast<std::int32_t>(k);
  }
  return static_cast<std::int32_t>(distribution.size()) - 1;
}

std::int32_t SignedLevelOffset(std::int32_t k, std::int32_t s) { return s <= 4 ? -k : k; }

std::int32_t DrawBotLevel(std::int32_t botCount, std::int32_t playerLevel,
                          const LevelDistribution& distribution, Random& random) {
  if (botCount < 2) return 1;
  if (botCount == 2) return 2;
  if (IsSlowBot(botCount)) return kTopBotLevel;
  std::int64_t total = 0;
  for (std::int32_t w : distribution) total += w;
  const std::int32_t r = random.Range(0, ClampToInt32(total));
  const std::int32_t k = LevelOffsetSize(r, distribution);
  std::int32_t offset = 0;
  if (k > 0) offset = SignedLevelOffset(k, random.Range(0, 10));
  // Player level 3 with offset -5 gives -2, which is raised to 1.
  return std::max<std::int32_t>(1, SaturatingAdd(playerLevel, offset));
}

}  // namespace ma
