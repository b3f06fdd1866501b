#pragma once
// The round's combat feedback: the interface controller that redraws the health bars,
// and the pool of floating damage numbers with its template.

#include "scene/game_scene.h"

namespace ma {

class DamageTxtManager;
class GameInterfaceController;

struct RoundFeedback {
  GameInterfaceController* interface = nullptr;
  DamageTxtManager* damageNumbers = nullptr;
};

// Call while the world is still loading, after the arena and the round interface.
RoundFeedback WireRoundFeedback(World& world, GameScene& scene);

}  // namespace ma
