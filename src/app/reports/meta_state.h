#pragma once
// What the shop, the roster and the skins show to the automation protocol: the
// selected monster and the best level, the next price of each improvement, whether the
// confirmation is open, the lock and unlock panels, and the pictures each part of the
// player and of the menu's monster wears.

#include <nlohmann/json_fwd.hpp>

#include "scene/game_scene.h"

namespace ma {

nlohmann::json MetaStateJson(const GameScene& scene);

}  // namespace ma
