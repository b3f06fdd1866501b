#pragma once
// What the game core shows to the automation protocol: the game status, which screens
// are on, the player's values, the nickname label, and every value of the remote
// settings and of the shared tuning constants, so a designer can see what a remote
// document did.

#include <nlohmann/json_fwd.hpp>

#include "scene/game_scene.h"

namespace ma {

nlohmann::json CoreStateJson(const GameScene& scene);

}  // namespace ma
