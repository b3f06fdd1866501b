#pragma once
// The player creature's two animation cues: the movement flag and the bite clip.

#include "platform/runtime/component.h"

namespace ma {

class Animator;

class AnimController : public Component {
 public:
  static inline AnimController* LinkOnObj = nullptr;

  AnimController() = default;
  AnimController(const AnimController&) = default;
  ~AnimController() override;

  // Needs a flag "isMoved" and a state "BiteEnemy".
  Animator* playerAnimator = nullptr;

  void Awake() override;
  // Sets "isMoved" only when it changes.
  void playerMoveAnimation(bool status);
  // Plays "BiteEnemy" from its start.
  void PlayerBiteAnimation();
};

}  // namespace ma
