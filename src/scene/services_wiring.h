#pragma once
// The game's service components: the reward-video service with its ad identifiers.

#include "scene/game_scene.h"

namespace ma {

// Call while the world is still loading.
void WireServices(World& world, GameScene& scene);

}  // namespace ma
