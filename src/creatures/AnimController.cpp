/*
 * Passes movement and bite cues to an optional animator and publishes the latest awakened instance
 * through a static pointer.
 */
#include "creatures/AnimController.h"

#include "platform/runtime/animator.h"

namespace ma {

AnimController::~AnimController() {
  // Another instance may have taken the pointer over since; it must keep it.
  if (LinkOnObj == this) LinkOnObj = nullptr;
}

void AnimController::Awake() { LinkOnObj = this; }

void AnimController::playerMoveAnimation(bool status) {
  if (!playerAnimator) return;
  if (status != playerAnimator->GetBool("isMoved")) playerAnimator->SetBool("isMoved", status);
}

void AnimController::PlayerBiteAnimation() {
  if (playerAnimator) playerAnimator->Play("BiteEnemy");
}

}  // namespace ma
