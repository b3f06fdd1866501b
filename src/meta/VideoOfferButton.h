#pragma once
// A button that asks for a reward video (unlocking a monster, starting over): while no
// network has a video to show it says so and cannot be pressed, so it never does
// nothing. Inside the editor the rewards need no video: the button always works.

#include <string>

#include "platform/runtime/component.h"

namespace ma {

class Button;
class Text;

class VideoOfferButton : public Component {
 public:
  static constexpr const char* kNoVideo = "No video right now";

  Button* button = nullptr;
  Text* caption = nullptr;
  std::string readyText;  // what the caption says while a video is to be had

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();
};

}  // namespace ma
