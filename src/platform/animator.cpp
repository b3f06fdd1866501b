/*
 * Records a play request; playing the current state again restarts its time and counts once more.
 */
#include "platform/animator.h"

#include "platform/game_object.h"
#include "platform/world.h"

namespace ma {

void Animator::Play(const std::string& state) {
  state_ = state;
  stateStart_ = world().time();
  ++plays_;
  ++statePlays_[state];
}

}  // namespace ma
