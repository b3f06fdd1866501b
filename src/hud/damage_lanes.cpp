/*
 * Keeps damage numbers apart by choosing a lane for each and turning it into a starting offset.
 */
#include "hud/damage_lanes.h"

#include <algorithm>

namespace ma {

int PickDamageLane(const std::vector<int>& busy) {
  for (int lane = 0; lane < kDamageLanes; ++lane)
    if (std::find(busy.begin(), busy.end(), lane) == busy.end()) return lane;
  // With lanes 0 to 4 all held, (4 + 1) % 5 gives lane 0, which is then shared.
  int highest = 0;
  for (int lane : busy) highest = std::max(highest, lane);
  return (highest + 1) % kDamageLanes;
}

Vec2 DamageLaneOffset(int lane) {
  constexpr float kSide = 1.9f;  // a number's width, popped
  constexpr float kStep = 0.5f;  // about a number's height
  // Adding kDamageLanes wraps negative lanes too: -1 becomes 4.
  const int k = ((lane % kDamageLanes) + kDamageLanes) % kDamageLanes;
  if (k == 0) return {};
  const float side = (k % 2 == 1) ? kSide : -kSide;
  return {side, kStep * static_cast<float>(k)};
}

}  // namespace ma
