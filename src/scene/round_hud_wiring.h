#pragma once
// The round's readable extras, added to a built scene: the round tally behind the
// summary and the leaderboard, the hit flashes and the camera shake, the player's
// nickname and health number, the leaderboard, and the arena's walls with the water
// beyond them.

#include "scene/game_scene.h"

namespace ma {

// Call after the game flow controller is in the scene (it subscribes to its health
// setters).
void WireRoundHud(World& world, GameScene& scene);

}  // namespace ma
