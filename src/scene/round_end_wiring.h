#pragma once
// The round-end manager's objects: the two reward offers on the end-of-round panel
// (one button each, with its countdown label), the no-money sub-menu of the main
// menu, the doubling icon, and the exit control's clean-up.

#include "scene/game_scene.h"

namespace ma {

class GameManager;

// Call while the world is still loading, after the screens, the HUD and the shop.
// The notice that a skipped video pays nothing, over every screen (built last).
void WireVideoSkippedNotice(World& world, GameScene& s);

void WireRoundEnd(World& world, GameScene& scene, GameManager& manager);

}  // namespace ma
