#pragma once
// The roster's rules as plain functions: cycling through the three monsters, the
// levels at which the second and third can be unlocked, and reading a monster's
// values from its remote comma lists.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ma {

inline constexpr std::int32_t kMonsterCount = 3;
// The best level from which the second and the third monster can be unlocked.
inline constexpr std::int32_t kSecondMonsterLevel = 25;
inline constexpr std::int32_t kThirdMonsterLevel = 51;

// 0 → 1 → 2 → 0 and back.
std::int32_t NextMonster(std::int32_t monster);
std::int32_t PreviousMonster(std::int32_t monster);
inline constexpr bool IsMonster(std::int32_t monster) { return monster >= 0 && monster < kMonsterCount; }

// A list of three numbers for damage, health and speed. A list with fewer than three
// pieces gives nothing: the caller keeps the values it had. Pieces after the third are
// ignored. A piece that is not a number reads as 0.
std::optional<std::array<float, 3>> ReadThreeFloats(std::string_view list);

// A monster's start parameters: damage and maximum health as whole numbers (a piece
// with a fraction, such as "8.5", reads as 0), speed as a float.
struct StartParameters {
  std::int32_t damage = 0;
  std::int32_t maxHealth = 0;
  float speed = 0.0f;
};
std::optional<StartParameters> ReadStartParameters(std::string_view list);

// A whole decimal number (blanks around it allowed) within the 32-bit range; anything
// else reads as 0.
std::int32_t ReadListInt(std::string_view piece);

}  // namespace ma
