#include "hud/hit_flash.h"

#include <algorithm>

#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/world.h"

namespace ma {

void HitFlash::Light(float amount) {
  for (SpriteRenderer* part : parts)
    if (part) part->flash = amount;
}

void HitFlash::Update() {
  if (remaining_ <= 0.0f) return;
  remaining_ = std::max(0.0f, remaining_ - world().deltaTime());
  // Strong at once, then fading: the hit reads even in a single drawn frame.
  const float t = remaining_ / kSeconds;
  Light(0.85f * t);
}

void HitFlash::OnDisable() {
  remaining_ = 0.0f;
  Light(0.0f);
}

}  // namespace ma
