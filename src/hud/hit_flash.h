#pragma once
// Lights a creature's body parts up for a moment when it is hit, fading out over
// kSeconds of game time. A look only.

#include <vector>

#include "platform/runtime/component.h"

namespace ma {

class SpriteRenderer;

class HitFlash : public Component {
 public:
  static constexpr float kSeconds = 0.18f;

  std::vector<SpriteRenderer*> parts;

  void Flash() { remaining_ = kSeconds; }
  float remaining() const { return remaining_; }
  void Update() override;
  void OnDisable() override;

 private:
  void Light(float amount);
  float remaining_ = 0.0f;
};

}  // namespace ma
