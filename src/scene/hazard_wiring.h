#pragma once
// The dead zones in the scene: the spawner and the folder of zones, both outside the
// arena object that the screens hide (they run whatever the interface state), and the
// zone template.

#include "scene/game_scene.h"

namespace ma {

// Half the side of a square zone, world units.
inline constexpr float kDeadZoneHalfSize = 2.5f;

// Call while the world is still loading, after the arena is built.
void WireHazards(World& world, GameScene& scene);

}  // namespace ma
