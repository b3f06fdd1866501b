#pragma once
// What the player's creature needs beyond its own objects: the battle component with
// the scene's battle mode, the speed-boost button, and the end-of-round screen's
// buttons, which appear a moment after the screen: the exit control back to the main
// menu and "no thanks", which leaves the same way.

#include "scene/game_scene.h"

namespace ma {

class GI_MenuEndGameButtonsPanel;
class MonstersBattle;

// Creates the MonstersBattle object and the end-of-round buttons, and binds the boost
// button. Call while the world is still loading.
MonstersBattle& WirePlayer(World& world, GameScene& scene, const SceneConfig& config);

// The way back from a round to the main menu, as the round's exit goes (and "no thanks",
// and the pause menu's own exit): the round let go, the menu shown, and the selected
// monster on it with its lock state and the remote values that came in meanwhile.
void BackToMenu();

// One more button of the end-of-round screen that shows after the screen's delay.
void AddEndGameButton(GI_MenuEndGameButtonsPanel& panel, GameObject& button);

}  // namespace ma
