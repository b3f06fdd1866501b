#pragma once
// The dead zones' pure rules: the coefficient text, the zone count formula and the
// centre test of a zone's position.

#include <array>
#include <cstdint>
#include <string_view>

namespace ma::dead_zone_rules {

// However large the tuned limit and the formula, a wave never has more zones than
// this: two billion zones in one frame would stall the game for good.
inline constexpr std::int32_t kZoneCeiling = 300;

// Reads the comma-separated coefficients a, b, c, d in order. A piece that is not a
// whole number ("nan", "inf", "1.5x") gives 0; when the text has fewer than four
// pieces, the coefficients from the first missing one on keep their values.
void ReadCoefficients(std::string_view text, std::array<float, 4>& abcd);

// The count of the next wave at t seconds since the last reset: while `amount` is
// below `limit`, trunc(d + (a·t·cos(b·t) + c·t)) in single precision; then at least 1
// and at most `limit` (and kZoneCeiling).
std::int32_t ZoneCount(std::int32_t amount, std::int32_t limit, const std::array<float, 4>& abcd, float t);

// A zone's centre keeps off the cross-shaped band through the arena's centre:
// (x > 3 or x < -3) and (y > 4 or y < -4), strictly.
bool PassesCentreTest(float x, float y);

}  // namespace ma::dead_zone_rules
