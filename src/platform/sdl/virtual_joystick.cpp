/*
 * Tracks one drag as a centre and a knob; Move has no effect before Begin, and the axes read zero
 * after End.
 */
#include "platform/sdl/virtual_joystick.h"

#include <algorithm>

namespace ma {

void VirtualJoystick::Begin(Vec2 at) {
  active_ = true;
  center_ = at;
  knob_ = at;
}

void VirtualJoystick::Move(Vec2 to) {
  if (!active_) return;
  const Vec2 d = to - center_;
  const float len = Length(d);
  // With radius 110, a drag of 220 keeps its direction but stops at 110.
  knob_ = len > radius_ ? center_ + d * (radius_ / len) : to;
}

void VirtualJoystick::End() {
  active_ = false;
  knob_ = center_;
}

Vec2 VirtualJoystick::axes() const {
  if (!active_) return {};
  const Vec2 d = (knob_ - center_) * (1.0f / radius_);
  return {std::clamp(d.x, -1.0f, 1.0f), std::clamp(d.y, -1.0f, 1.0f)};
}

}  // namespace ma
