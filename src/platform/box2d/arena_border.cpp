/*
 * Surrounds a width by height area, centred on the parent's origin, with four static boxes lying
 * just outside it.
 */
#include "platform/box2d/arena_border.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"

namespace ma {

void AddArenaBorder(World& world, GameObject* parent, float width, float height, float thickness) {
  const float hw = width * 0.5f;
  const float hh = height * 0.5f;
  const float ht = thickness * 0.5f;
  struct Wall {
    const char* name;
    Vec2 centre;
    Vec2 half;
  };
  // The walls run past the corners by the thickness, so no gap is left there. For 20 by 10 and
  // thickness 2, the left wall is centred at x = -11 with half size {1, 7}: its inner face is at
  // -10.
  const Wall walls[] = {
      {"LevelBorderLeft", {-hw - ht, 0.0f}, {ht, hh + thickness}},
      {"LevelBorderRight", {hw + ht, 0.0f}, {ht, hh + thickness}},
      {"LevelBorderBottom", {0.0f, -hh - ht}, {hw + thickness, ht}},
      {"LevelBorderTop", {0.0f, hh + ht}, {hw + thickness, ht}},
  };
  for (const Wall& w : walls) {
    GameObject& o = world.CreateObject(w.name, parent);
    o.setTag("LevelBorder");
    o.setLocalPosition({w.centre.x, w.centre.y, 0.0f});
    auto* body = o.AddComponent<PhysicsBody>();
    body->type = BodyType::Static;
    body->shape = ShapeKind::Box;
    body->halfExtents = w.half;
  }
}

}  // namespace ma
