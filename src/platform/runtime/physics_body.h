#pragma once
// A physics body as the game sees it: a shape, whether it is a sensor (trigger), and
// whether it is simulated. The physics backend owns the real body and keeps it in
// step with the object's transform.

#include <optional>

#include "platform/runtime/component.h"
#include "platform/base/math.h"

namespace ma {

enum class BodyType { Static, Kinematic, Dynamic };

// The farthest a body travels in one physics step, however far its move target. There
// is no continuous collision: a wall holds whatever runs into it as long as it is
// thicker than twice this (a body sunk less than half-way in is pushed back out on its
// own side).
constexpr float kMaxTravelPerStep = 2.0f;
enum class ShapeKind { Circle, Box };

class PhysicsBody : public CopyableComponent<PhysicsBody> {
 public:
  BodyType type = BodyType::Dynamic;
  ShapeKind shape = ShapeKind::Circle;
  float radius = 0.5f;              // circle
  Vec2 halfExtents{0.5f, 0.5f};     // box
  bool isTrigger = false;           // a sensor: reports trigger contacts, never pushes
  // Whether this object listens to other triggers that do not move by physics (zones
  // overlapping zones). Two static or kinematic triggers are paired only when one of
  // them listens; food does not, so food touching food is never tracked.
  bool listensToTriggers = true;

  // Not simulated: takes part in no contact and does not move.
  bool simulated() const { return simulated_; }
  void setSimulated(bool on) { simulated_ = on; }

  // Moves the body to the target during the next physics step, still colliding.
  void MovePosition(Vec2 target) { target_ = target; }
  const std::optional<Vec2>& moveTarget() const { return target_; }
  void ClearMoveTarget() { target_.reset(); }

 private:
  bool simulated_ = true;
  std::optional<Vec2> target_;
};

}  // namespace ma
