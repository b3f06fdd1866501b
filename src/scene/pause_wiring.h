#pragma once
// The pause button of a round with its panel (resume, sound switch, back to the menu).
// Escape and P reach it through the key table (game_bindings.h).

#include "scene/game_scene.h"

namespace ma {

void WirePause(World& world, GameScene& scene);

}  // namespace ma
