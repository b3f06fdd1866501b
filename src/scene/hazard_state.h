#pragma once
// What the dead zones show to the automation protocol: the spawner's values, the
// length of its list against the zones still alive, and every live zone (tag,
// position, phase, its two lengths).

#include <nlohmann/json.hpp>

#include "scene/game_scene.h"

namespace ma {

nlohmann::json HazardStateJson(const GameScene& scene);

}  // namespace ma
