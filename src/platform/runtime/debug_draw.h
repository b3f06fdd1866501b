#pragma once
// What the debug overlay draws: physics shapes (PhysicsSystem::DebugShapes) and
// polylines in world units (outlines, where bots aim).

#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/runtime/physics_body.h"

namespace ma {

struct DebugShape {
  Vec2 position;
  float angleDeg = 0.0f;
  ShapeKind shape = ShapeKind::Circle;
  float radius = 0.0f;  // circle
  Vec2 halfExtents;     // box
  bool sensor = false;
  BodyType type = BodyType::Dynamic;
};

struct DebugStroke {
  std::vector<Vec2> points;
  Color color;
  bool closed = false;
};

}  // namespace ma
