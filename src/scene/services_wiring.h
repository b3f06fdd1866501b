#pragma once
// The game's service components: the reward-video service with its ad identifiers and
// the analytics of the buttons and of the round's length.

#include "scene/game_scene.h"

namespace ma {

// Call while the world is still loading.
void WireServices(World& world, GameScene& scene);
// The click events beside the play, exit-to-menu and shop buttons' own handlers (the
// try-again button sends its own). Call once the buttons exist.
void WireAnalyticsButtons(World& world, GameScene& scene);

}  // namespace ma
