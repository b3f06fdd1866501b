/*
 * Derives the creature's draw pose from its animator on each update. Update eases a movement
 * weight toward the moving flag, advances the wag's phase and watches the play count for new
 * bites; Pose then turns weight, phase and remaining bite time into rotations, pivots and offsets
 * for whichever sprites are set.
 */
#include "hud/creature_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/animator.h"
#include "platform/base/math.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/tween.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// How quickly the movement pose fades in and out, per second.
constexpr float kMovementRate = 8.0f;

}  // namespace

void CreatureMotion::Start() {
  // Bites played before the creature was shown are not replayed.
  if (animator) seenPlays_ = animator->playCount();
}

void CreatureMotion::Update() {
  const float dt = world().deltaTime();
  const bool moving = animator && animator->GetBool("isMoved");
  // Closes a share of the gap that is left: at dt 0.05 the share is 0.4, so the weight goes 0,
  // 0.4, 0.64. The cap at 1 keeps a long frame from overshooting.
  movement_ += ((moving ? 1.0f : 0.0f) - movement_) * std::min(1.0f, dt * kMovementRate);
  // Easing alone only approaches 0; the cut lets the phase stop advancing.
  if (movement_ < 1e-3f) movement_ = 0.0f;
  if (movement_ > 0.0f) phase_ = std::fmod(phase_ + dt * 2.0f * kPi * kWagHz, 2.0f * kPi);

  // Comparing counts rather than state names lets a second bite in a row restart the pose.
  if (animator && animator->playCount() != seenPlays_) {
    seenPlays_ = animator->playCount();
    if (animator->state() == "BiteEnemy") {
      biteLeft_ = kBiteSeconds;
      if (bitePulse) bitePulse->Play();
    }
  } else if (biteLeft_ > 0.0f) {
    biteLeft_ = std::max(0.0f, biteLeft_ - dt);
  }
  Pose();
}

void CreatureMotion::Pose() {
  const float wag = std::sin(phase_) * movement_;
  const float paddle = std::sin(phase_ + kPi * 0.5f) * movement_;
  if (tail) {
    tail->drawPivot = {0.0f, tail->size.y * 0.45f};  // where the tail meets the body
    tail->drawRotation = wag * kTailDegrees;
  }
  if (limbLeft) {
    limbLeft->drawPivot = {limbLeft->size.x * 0.45f, 0.0f};
    limbLeft->drawRotation = paddle * kLimbDegrees;
  }
  if (limbRight) {
    limbRight->drawPivot = {-limbRight->size.x * 0.45f, 0.0f};
    limbRight->drawRotation = -paddle * kLimbDegrees;
  }
  // Half a sine wave: 0 as the bite starts, 1 with 0.125 s left, 0 again at the end.
  const float bite = biteLeft_ > 0.0f ? std::sin(kPi * (1.0f - biteLeft_ / kBiteSeconds)) : 0.0f;
  for (SpriteRenderer* jaw : {jawLeft, jawRight}) {
    if (!jaw) continue;
    const float inward = jaw == jawLeft ? -1.0f : 1.0f;
    jaw->drawPivot = {0.0f, -jaw->size.y * 0.4f};
    jaw->drawRotation = inward * bite * kJawDegrees;
    jaw->drawOffset = {0.0f, bite * kJawLunge};
  }
}

}  // namespace ma
