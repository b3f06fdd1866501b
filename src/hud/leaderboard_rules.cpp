#include "hud/leaderboard_rules.h"

#include <algorithm>
#include <numeric>

namespace ma {

std::vector<std::size_t> RankStandings(const std::vector<Standing>& standings) {
  std::vector<std::size_t> order;
  RankStandings(standings, order);
  return order;
}

void RankStandings(const std::vector<Standing>& standings, std::vector<std::size_t>& order) {
  order.resize(standings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Ties by the order they came in, as a stable sort would keep them, without the
  // buffer a stable sort takes.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Standing& x = standings[a];
    const Standing& y = standings[b];
    if (x.level != y.level) return x.level > y.level;
    if (x.kills != y.kills) return x.kills > y.kills;
    return a < b;
  });
}

std::size_t PlayerRank(const std::vector<Standing>& standings, const std::vector<std::size_t>& order) {
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] < standings.size() && standings[order[i]].player) return i + 1;
  return 0;
}

}  // namespace ma
