#pragma once
// The main menu's controllers and their screens: the sound switch, start over with its
// confirmation, the social page and rate-us buttons, the nickname field's filter, the
// play button, and the rating prompt with its stars, OK and feedback panel, drawn
// above every other screen.

#include "scene/game_scene.h"

namespace ma {

class MarkController;
class MenuInterfaceController;

struct MenuControllers {
  MenuInterfaceController* menu = nullptr;
  MarkController* mark = nullptr;
};

// Call while the world is still loading, after the other screens are built (the
// prompt is drawn over them).
MenuControllers WireMenu(World& world, GameScene& scene);

// Every button below `root` plays the click sound when pressed.
void AddClickSounds(GameObject& root);

}  // namespace ma
