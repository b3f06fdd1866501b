#pragma once
// What the player's creature needs beyond its own objects: the battle component with
// the scene's battle mode, the speed-boost button, and the end-of-round screen's exit
// control that leads back to the main menu.

#include "scene/game_scene.h"

namespace ma {

class MonstersBattle;

// Creates the MonstersBattle object and the exit control, and binds the boost button.
// Call while the world is still loading.
MonstersBattle& WirePlayer(World& world, GameScene& scene, const SceneConfig& config);

// The exit control's second step, after the round-end manager's ExitToMenu: back to
// the main menu with the game status left as it is.
void butBackToMenu();

}  // namespace ma
