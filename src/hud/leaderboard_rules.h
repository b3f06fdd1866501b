#pragma once
// The order of the round's leaderboard: the creatures of the arena by level, then by
// kills this round; ties keep the order they came in (the player first, then the bots
// in pool order), so the board does not flicker between equals.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ma {

struct Standing {
  std::string name;
  std::int32_t level = 0;
  std::int32_t kills = 0;
  bool player = false;
};

// Indices into `standings`, best first.
std::vector<std::size_t> RankStandings(const std::vector<Standing>& standings);
// The same into `order`, whose storage is kept (a frame's board allocates nothing).
void RankStandings(const std::vector<Standing>& standings, std::vector<std::size_t>& order);

// The 1-based rank of the player's standing in `order`, 0 when there is none.
std::size_t PlayerRank(const std::vector<Standing>& standings, const std::vector<std::size_t>& order);

}  // namespace ma
