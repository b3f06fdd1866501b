#pragma once
// Short hints on the player's very first round: how to steer, boost and bite, each gone
// once the player has done it. A flag in the preference store remembers that the first
// round has been played (or every hint followed), so they never come back.

#include "platform/runtime/component.h"

namespace ma {

class GameObject;

class FirstRoundHints : public Component {
 public:
  static constexpr char kDoneKey[] = "Hints_FirstRoundDone";

  // --- Scene settings: each hint's object (a label with its arrow).
  GameObject* hintSteer = nullptr;
  GameObject* hintBoost = nullptr;
  GameObject* hintBite = nullptr;

  void Start() override;
  void Update() override;

  bool done() const { return done_; }

 private:
  void Finish();
  bool done_ = false;
  bool steered_ = false;
  bool boosted_ = false;
  bool bitten_ = false;
  bool playing_ = false;  // the first round has begun
};

}  // namespace ma
