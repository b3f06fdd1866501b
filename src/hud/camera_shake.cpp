#include "hud/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/world.h"

namespace ma {

void CameraShake::Kick(float amount) {
  if (!(amount > 0.0f)) return;
  trauma_ = std::min(1.0f, trauma_ + amount);
}

Vec2 CameraShake::offset() const {
  if (trauma_ <= 0.0f) return {};
  // Squared trauma: small hits nudge, big ones shake. Two unrelated frequencies per
  // axis make the path look random.
  const float k = trauma_ * trauma_ * kMaxOffset;
  const float t = clock_;
  return {k * (0.6f * std::sin(t * 47.0f) + 0.4f * std::sin(t * 83.0f + 1.3f)),
          k * (0.6f * std::sin(t * 53.0f + 0.7f) + 0.4f * std::sin(t * 71.0f + 2.1f))};
}

void CameraShake::Update() {
  const float dt = world().deltaTime();
  clock_ += dt;
  if (clock_ > 1000.0f) clock_ = 0.0f;
  trauma_ = std::max(0.0f, trauma_ - kDecayPerSecond * dt);
}

}  // namespace ma
