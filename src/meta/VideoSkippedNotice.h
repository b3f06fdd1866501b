#pragma once
// A short notice over every screen when the player closes a reward video before its
// end: "Video skipped: no reward", for a moment, so a skip never looks like a reward
// that went missing.

#include "platform/runtime/component.h"

namespace ma {

class GameObject;
class Text;

class VideoSkippedNotice : public Component {
 public:
  static constexpr float kSeconds = 2.5f;
  static constexpr const char* kText = "Video skipped: no reward";

  GameObject* panel = nullptr;  // shown while the notice is up
  Text* label = nullptr;

  void Start() override;
  // Counts the reward-video service's skips; a new one shows the notice again.
  void Update() override;
  float secondsLeft() const { return left_; }

 private:
  int seen_ = 0;
  float left_ = 0.0f;
};

}  // namespace ma
