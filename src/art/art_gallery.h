#pragma once
// Scenes that show the generated art on their own: used to look at the pictures in a
// window or a screenshot, and by the renderer's tests.
//   page 0: the three monsters at every tier
//   page 1: food, hazards and the interface pieces
//   page 2: an arena with monsters, food and name labels under a round's interface

#include <string>

#include "platform/base/math.h"

namespace ma {

class GameObject;
class World;

inline constexpr int kGalleryPages = 3;

void BuildArtGallery(World& world, int page);

// A whole creature of sprite parts (body 1 × 1 at scale 1), every part at `tier`.
GameObject& BuildMonsterFigure(World& world, int monster, int tier, Vec3 position, float scale, float angle);

}  // namespace ma
