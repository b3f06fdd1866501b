#pragma once
// WATCH REPLAY on the end-of-round screen, and REPLAYS in the main menu with the list
// of kept replays. The scene only places the buttons and opens and closes the list;
// the host that keeps the replays fills the list and gives the buttons their action (a
// game without one does nothing on them).

#include "scene/game_scene.h"

namespace ma {

void BuildWatchReplay(World& world, GameScene& scene);

// Rows of the kept-replays list: the newest rounds and the two best ones.
inline constexpr int kKeptReplayRows = 7;

}  // namespace ma
