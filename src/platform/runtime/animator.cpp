/*
 * Play records the state, its start in world time and both counts, even on repeats.
 */
#include "platform/runtime/animator.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma {

void Animator::Play(const std::string& state) {
  state_ = state;
  stateStart_ = world().time();
  ++plays_;
  ++statePlays_[state];
}

}  // namespace ma
