#pragma once
// The four walls around the playing field.

#include "platform/runtime/world.h"

namespace ma {

// Four static box bodies tagged "LevelBorder", lying just outside the field
// [-width/2, width/2] × [-height/2, height/2] of the parent's space (the world's when
// parent is null), each `thickness` thick; the long walls overlap at the corners so
// there is no gap. A creature can reach every point of the field up to its own radius.
void AddArenaBorder(World& world, GameObject* parent, float width, float height, float thickness);

}  // namespace ma
