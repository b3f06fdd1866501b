#pragma once
// What the player's side of a round shows to the automation protocol: the creature's
// place, heading and speed boost, the food and monster food on the arena, the round's
// DNA count, rate and bar, and the battle mode with the bite delay.

#include <nlohmann/json_fwd.hpp>

#include "scene/game_scene.h"

namespace ma {

// {"playerCreature": {...}, "foods": [...], "monsterFoods": [...], "dnaRound": {...},
//  "battle": {...}}. Only active food and monster food are listed.
nlohmann::json PlayerStateJson(const GameScene& scene);

}  // namespace ma
