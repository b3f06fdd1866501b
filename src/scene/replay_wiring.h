#pragma once
// WATCH REPLAY on the end-of-round screen. The scene only places the button; the host
// that keeps the replays gives it its action (a game without one does nothing on it).

#include "scene/game_scene.h"

namespace ma {

void BuildWatchReplay(World& world, GameScene& scene);

}  // namespace ma
