#pragma once
// Where things are put in the arena.

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/base/math.h"

namespace ma {

class Random;

// Benchmarks only: the arena's sides times this, so a larger population keeps the
// density of the default one. The game always plays at 1; 0, below 0 or NaN give 1.
void SetArenaScaleForBenchmarks(float scale);
float ArenaScale();

// A random arena point: x, then y, each a float draw between -(widthWorldField / 2)
// and +(heightWorldField / 2), the halves by integer division (times the benchmark
// scale).
Vec3 RandomArenaPoint(Random& random, float z);

// Ten candidate draws are tried; one at least enemyDistanceSpawn (spatial distance)
// from `player` is taken.
inline constexpr int kBotPlaceDraws = 10;
// The eleventh candidate: the arena's top right corner, kBotPlaceFallbackInset inside
// the walls, (24, 24, 0) on the 50 × 50 field.
inline constexpr float kBotPlaceFallbackInset = 1.0f;
Vec3 BotPlaceFallback();

// A place for a bot away from the player. `draw` gives a candidate point. After ten
// refused draws the fallback point is tried; should it too lie closer than
// enemyDistanceSpawn, drawing goes on until a point is far enough.
Vec3 FindBotPlace(const std::function<Vec3()>& draw, Vec3 player);

// The food sprite for a food: an integer draw in [0, count - 1), so the last sprite of
// the list is never chosen and a single sprite is always used. Nothing for an empty list.
std::optional<std::size_t> DrawFoodSpriteIndex(Random& random, std::size_t count);

}  // namespace ma
