#pragma once
// What the bots need beyond their own objects: the round-end manager that counts
// kills and deaths, and the monster calls the bots growl with.

#include <memory>
#include <vector>

#include "platform/services/audio.h"
#include "scene/game_scene.h"

namespace ma {

class GameManager;

// Creates the GameManager object and hands every bot the monster calls (none yet:
// the bots stay silent until the game's sounds are in the scene). Call while the
// world is still loading.
GameManager& WireBots(World& world, GameScene& scene,
                      const std::vector<std::shared_ptr<const AudioClip>>& monsterCalls = {});

}  // namespace ma
