#pragma once
// The pause button of a round with its panel (resume, sound switch, back to the menu),
// and the keys of the menus: which buttons a released key clicks.

#include "scene/game_scene.h"

namespace ma {

void WirePause(World& world, GameScene& scene);

}  // namespace ma
