/*
 * Picks positions in the arena and sprites for food. RandomArenaPoint and BotPlaceFallback both
 * work from the field size times the shared arenaScale, so they stay within the same bounds.
 * FindBotPlace takes its candidates from a callback and only judges their distance.
 */
#include "core/arena_placement.h"

#include "core/All_Variables.h"
#include "platform/base/random.h"
#include "platform/base/saturate.h"

namespace ma {

namespace {
float arenaScale = 1.0f;
}  // namespace

void SetArenaScaleForBenchmarks(float scale) { arenaScale = scale > 0.0f ? scale : 1.0f; }
float ArenaScale() { return arenaScale; }

Vec3 RandomArenaPoint(Random& random, float z) {
  const auto low = static_cast<float>(-(All_Variables::widthWorldField / 2)) * arenaScale;
  const auto high = static_cast<float>(All_Variables::heightWorldField / 2) * arenaScale;
  // Two separate statements fix the order of the draws; as function arguments they could be
  // evaluated either way round.
  const float x = random.Range(low, high);
  const float y = random.Range(low, high);
  return {x, y, z};
}

// The inset is not scaled: a side of 50 gives 24 at scale 1 and 49 at scale 2.
Vec3 BotPlaceFallback() {
  // The walls stand at ±half the field: the corner just inside them.
  const float x = static_cast<float>(All_Variables::widthWorldField) / 2.0f * arenaScale - kBotPlaceFallbackInset;
  const float y = static_cast<float>(All_Variables::heightWorldField) / 2.0f * arenaScale - kBotPlaceFallbackInset;
  return {x, y, 0.0f};
}

Vec3 FindBotPlace(const std::function<Vec3()>& draw, Vec3 player) {
  const auto minimum = static_cast<float>(All_Variables::enemyDistanceSpawn);
  for (int i = 0; i < kBotPlaceDraws; ++i) {
    const Vec3 candidate = draw();
    // A candidate exactly at the minimum distance is accepted.
    if (!(Distance(candidate, player) < minimum)) return candidate;
  }
  Vec3 candidate = BotPlaceFallback();
  while (Distance(candidate, player) < minimum) candidate = draw();
  return candidate;
}

std::optional<std::size_t> DrawFoodSpriteIndex(Random& random, std::size_t count) {
  if (count == 0) return std::nullopt;
  const int i = random.Range(0, ClampToInt32(static_cast<std::int64_t>(count)) - 1);
  return static_cast<std::size_t>(i);
}

}  // namespace ma
