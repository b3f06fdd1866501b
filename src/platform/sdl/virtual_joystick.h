#pragma once
// The floating on-screen joystick: it appears where the finger lands, the knob follows
// the finger but stays inside the ring, and the axes are the knob's offset over the
// ring's radius (each in -1..1, y up).

#include "platform/base/math.h"

namespace ma {

class VirtualJoystick {
 public:
  explicit VirtualJoystick(float radius = 110.0f) : radius_(radius > 0.0f ? radius : 1.0f) {}

  void Begin(Vec2 at);
  void Move(Vec2 to);
  void End();

  bool active() const { return active_; }
  float radius() const { return radius_; }
  Vec2 center() const { return center_; }
  Vec2 knob() const { return knob_; }
  Vec2 axes() const;

 private:
  float radius_;
  bool active_ = false;
  Vec2 center_;
  Vec2 knob_;
};

}  // namespace ma
