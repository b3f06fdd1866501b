#pragma once
// How a fresh bot's level is drawn around the player's level.

#include <array>
#include <cstdint>

namespace ma {

class Random;

// Weights of the level offsets 0 to 5.
using LevelDistribution = std::array<std::int32_t, 6>;
inline constexpr LevelDistribution kLevelDistribution = {22, 16, 11, 5, 4, 3};

// The first bots of a population pass: two of level 1, one of level 2, then two of the
// top level that move slowly.
inline constexpr std::int32_t kTopBotLevel = 52;
inline constexpr float kSlowBotMultiply = 0.004f;
bool IsSlowBot(std::int32_t botCount);

// The offset size for a draw r: the index of the first weight at which the running sum
// reaches r or more (the last index when none does).
std::int32_t LevelOffsetSize(std::int32_t r, const LevelDistribution& distribution);

// The offset for a size k and a sign draw s (0 to 9): s <= 4 gives -k, otherwise +k.
std::int32_t SignedLevelOffset(std::int32_t k, std::int32_t s);

// The level of the bot placed as number `botCount` of a pass, for a player of
// `playerLevel`. Draws from `random` only for bots from the sixth onward: r in [0, sum
// of the weights), then, for a non-zero offset, the sign in [0, 10). At least 1; no
// upper bound beyond the 32-bit range.
std::int32_t DrawBotLevel(std::int32_t botCount, std::int32_t playerLevel,
                          const LevelDistribution& distribution, Random& random);

}  // namespace ma
