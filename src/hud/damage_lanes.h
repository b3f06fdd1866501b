#pragma once
// Damage numbers over one creature never stack into a smear: a number shown while
// others over the same creature are still young (kDamageLaneWindow) takes the lowest
// lane none of them holds, and each lane starts a little higher and to one side.

#include <vector>

#include "platform/base/math.h"

namespace ma {

inline constexpr int kDamageLanes = 5;
inline constexpr float kDamageLaneWindow = 0.6f;  // seconds a number keeps its lane

// The lowest lane in 0..kDamageLanes−1 that `busy` does not hold; when every lane is
// held, the one after the highest held (round the lanes).
int PickDamageLane(const std::vector<int>& busy);

// Where a lane's number starts, relative to the first lane's, in world units: lane 0
// in the middle, then alternately right and left, each a step higher.
Vec2 DamageLaneOffset(int lane);

}  // namespace ma
