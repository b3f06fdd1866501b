/*
 * Turns held keys and raw stick positions into steering vectors of length 1 at most.
 */
#include "platform/sdl/input_mapping.h"

#include <algorithm>

namespace ma {

Vec2 KeyboardAxes(bool left, bool right, bool up, bool down) {
  const Vec2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
  return Normalized(v);
}

Vec2 ApplyDeadZone(Vec2 raw, float deadZone) {
  // The cap at 0.95 keeps the divisor below above zero.
  deadZone = std::clamp(deadZone, 0.0f, 0.95f);
  const Vec2 v{std::clamp(raw.x, -1.0f, 1.0f), std::clamp(raw.y, -1.0f, 1.0f)};
  const float len = Length(v);
  if (len <= deadZone || len <= 1e-6f) return {};
  // With a zone of 0.25, a push of 0.625 reads 0.375 / 0.75 = 0.5.
  const float scaled = std::min(1.0f, (len - deadZone) / (1.0f - deadZone));
  const Vec2 out = v * (scaled / len);
  return {std::clamp(out.x, -1.0f, 1.0f), std::clamp(out.y, -1.0f, 1.0f)};
}

}  // namespace ma
