#pragma once
// Keyboard and gamepad directions as joystick axes (each in -1..1, y up).

#include "platform/base/math.h"

namespace ma {

// Held direction keys; a diagonal has length 1 like a full joystick push.
Vec2 KeyboardAxes(bool left, bool right, bool up, bool down);
// A stick's raw position (-1..1 each, y up): inside the dead zone it reads 0, beyond it
// the distance is rescaled so the axes still reach 1 at the rim.
Vec2 ApplyDeadZone(Vec2 raw, float deadZone);

}  // namespace ma
