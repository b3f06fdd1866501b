#pragma once
// What the dead zones show to the automation protocol: the spawner's values, the
// length of its list against the zones still alive, and every live zone (tag,
// position, phase, its two lengths).

#include <nlohmann/json_fwd.hpp>

#include "scene/game_scene.h"

namespace ma {

nlohmann::json HazardStateJson(const GameScene& scene);
// The round-end manager: both offer timers, the offer state, the round's DNA tally and
// the DNA missing for the improvement last refused.
nlohmann::json RoundEndStateJson(const GameScene& scene);

}  // namespace ma
