#pragma once
// What the bots show to the automation protocol: every bot of the pool with its name,
// level, health, improvement levels, speed factor, dare flag, place and heading, its
// rival and what it has noticed; and the kill and death counters that scale the bots'
// damage.

#include <nlohmann/json_fwd.hpp>

#include "scene/game_scene.h"

namespace ma {

// {"bots": [...], "amountKills": n, "amountDeath": n, "coeficientOfBotDamage": x}.
nlohmann::json BotsStateJson(const GameScene& scene);

}  // namespace ma
