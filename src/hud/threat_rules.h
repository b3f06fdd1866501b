#pragma once
// How dangerous a bot is to the player, for the marks that tell the player at a glance
// which bots to flee: weaker, equal or stronger by level (as the level badge), and
// deadly when its contact hits would take the player's health in a few hits.

#include <cstdint>

namespace ma {

enum class Threat { Weaker, Equal, Stronger, Deadly };

// A bot this many hits or fewer from killing the player is deadly.
inline constexpr std::int32_t kDeadlyHits = 3;

// The hits of `damage` that take `health` to 0 or below: at least 1; a hit that does no
// harm (0, negative, NaN) never kills, which reads as the largest count.
std::int32_t HitsToKill(float health, float damage);

// A stronger bot that kills within kDeadlyHits is deadly; a bot of equal or lower level
// never is (it flees from the player rather than chasing it).
Threat ThreatOf(std::int32_t botLevel, std::int32_t playerLevel, float botDamage, float playerHealth);

}  // namespace ma
