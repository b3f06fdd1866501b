#pragma once
// A small shake of the camera when the player is hit: each kick adds to a trauma that
// decays over game time, and the window and the page add offset() to where the camera
// looks when they draw. Its wobble comes from its own clock, never from the shared
// random generator, so a shake changes nothing in the game.

#include "platform/runtime/component.h"
#include "platform/base/math.h"

namespace ma {

class CameraShake : public Component {
 public:
  static constexpr float kDecayPerSecond = 2.2f;
  static constexpr float kMaxOffset = 0.8f;  // world units at full trauma

  // `amount` in 0..1; trauma is capped at 1.
  void Kick(float amount);
  float trauma() const { return trauma_; }
  // Where the camera is pushed now, in world units.
  Vec2 offset() const;
  void Update() override;
  void OnDisable() override { trauma_ = 0.0f; }

 private:
  float trauma_ = 0.0f;
  float clock_ = 0.0f;
};

}  // namespace ma
