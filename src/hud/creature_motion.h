#pragma once
// The player's creature shows its animation component: while the flag "isMoved" is set
// the tail wags and the limbs paddle, and each play of "BiteEnemy" snaps the jaws
// forward and pulses the body for a quarter of a second. Only the drawing is posed (the
// part sprites' draw pose, and a Tween on the body object's scale); the game's
// transforms and the physics never see it.

#include "platform/runtime/component.h"

namespace ma {

class Animator;
class SpriteRenderer;
class Tween;

class CreatureMotion : public Component {
 public:
  static constexpr float kBiteSeconds = 0.25f;
  static constexpr float kWagHz = 2.5f;
  static constexpr float kTailDegrees = 16.0f;
  static constexpr float kLimbDegrees = 14.0f;
  static constexpr float kJawDegrees = 20.0f;
  static constexpr float kJawLunge = 0.12f;  // local units forward at the bite's peak

  Animator* animator = nullptr;
  SpriteRenderer* tail = nullptr;
  SpriteRenderer* limbLeft = nullptr;
  SpriteRenderer* limbRight = nullptr;
  SpriteRenderer* jawLeft = nullptr;
  SpriteRenderer* jawRight = nullptr;
  Tween* bitePulse = nullptr;  // played on each bite

  void Start() override;
  void Update() override;

  // How far the movement pose is faded in (0 still, 1 moving).
  float movement() const { return movement_; }
  // Seconds left of the current bite pose (0 when none).
  float biteLeft() const { return biteLeft_; }

 private:
  void Pose();

  float phase_ = 0.0f;  // radians of the wag
  float movement_ = 0.0f;
  float biteLeft_ = 0.0f;
  int seenPlays_ = 0;
};

}  // namespace ma
