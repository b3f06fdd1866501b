#pragma once
// The round interface's DNA display and bite control: the bar toward the next rise of
// the per-food rate with its "+N" label, the point where floating "+N" labels appear
// with their template, and the bite button of the bite battle mode.

#include "scene/game_scene.h"

namespace ma {

class DNAProgressBarController;
class MonstersBattle;

// Builds the widgets into the game interface and the DNA counter's object. The bite
// button joins the battle component's bite-mode objects. Call while the world is
// still loading.
DNAProgressBarController& WireHud(World& world, GameScene& scene, MonstersBattle& battle);

}  // namespace ma
