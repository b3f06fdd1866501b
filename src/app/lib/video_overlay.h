#pragma once
// The simulated networks' video on screen: a full-screen panel over everything, with
// the network's name, the seconds left and a progress bar, and a close control
// ("VideoClose") that ends the video as not watched. The panel is scene objects under
// the game's canvas, so the window draws it and its full-screen picture takes every
// press while it shows; automation can find and click it too.

#include "platform/runtime/component.h"

namespace ma {

class GameObject;
class ProgressBar;
class Text;
class VideoScreen;
class World;

class VideoOverlay : public Component {
 public:
  VideoScreen* screen = nullptr;
  GameObject* panel = nullptr;
  Text* title = nullptr;
  Text* countdown = nullptr;
  ProgressBar* progress = nullptr;

  // After every other frame step: the panel follows the screen.
  int executionOrder() const override { return 2000; }
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();
};

// Builds the panel as the last child of `canvas` (drawn over the rest) and its
// controller; call while the world is still loading.
VideoOverlay& BuildVideoOverlay(World& world, GameObject& canvas, VideoScreen& screen);

}  // namespace ma
