#pragma once
// The bots' nicknames. "KoTuk" stands in the list twice, so it is drawn twice as often.

#include <array>
#include <string_view>

namespace ma {

inline constexpr std::size_t kEnemyNameCount = 80;
extern const std::array<std::string_view, kEnemyNameCount> kEnemyNames;

}  // namespace ma
