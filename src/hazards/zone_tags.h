#pragma once
// The tags a dead zone carries: a warning first, then deadly. The zone sets them and
// the player's trigger reads them.

namespace ma {

inline constexpr char kTagWarningZone[] = "WarningZone";
inline constexpr char kTagDeathZone[] = "DeathZone";

}  // namespace ma
