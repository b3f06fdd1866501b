#pragma once
// The arithmetic of a bite: who is in reach, whether the bite lands, and how hard.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/math.h"

namespace ma {

// A bot is in reach when strictly closer than this.
inline constexpr float kBiteReach = 1.5f;

// The bot to bite among `positions` (in list order), or nothing. The first is the
// starting pick; a later one replaces the pick when the pick's distance is strictly
// greater than the later one's planar distance, and the pick's distance then becomes
// the spatial one. The pick counts when its distance is under kBiteReach; ties keep
// the earlier one.
std::optional<std::size_t> PickBiteTarget(Vec3 player, const std::vector<Vec3>& positions);

// A bite lands when the two face each other within 70 degrees
// (| |zPlayer - zBot| - 180 | <= 70) or the bot is in front of the player (its y in
// the player body's local coordinates is at least 0). Angles are in 0..360.
bool BiteHits(float zPlayer, float zBot, float yInPlayerSpace);

// (improDamageCoef × damageLevel + 1) × standartPlayerDamage ÷ coefToBiteDamage.
float BiteBaseDamage(float improDamageCoef, std::int32_t damageLevel, std::int32_t standartPlayerDamage,
                     float coefToBiteDamage);

struct DamageSpread {
  float low = 0.0f;
  float high = 0.0f;
};
// base ± base × percentAddDamage ÷ 100.
DamageSpread BiteDamageSpread(float base, std::int32_t percentAddDamage);

// The multiplier for a draw of 1..99: 1 above chanceCriticalDamage, otherwise the
// critical coefficient.
float BiteCriticalMultiplier(std::int32_t draw, std::int32_t chanceCriticalDamage, float coefToCriticBiteDamage);

}  // namespace ma
