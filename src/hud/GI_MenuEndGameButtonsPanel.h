#pragma once
// The end-of-round button panel: its buttons appear together a short, remotely tuned
// delay after the panel is shown, and hide whenever the panel hides.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/world.h"

namespace ma {

class GameObject;

class GI_MenuEndGameButtonsPanel : public Component {
 public:
  std::vector<GameObject*> buttons;  // the panel's buttons, hidden when the scene starts
  float delay = 1.0f;                // seconds, from "delayShowEndGameButtons"

  // Each showing of the panel: the delay from the remote settings, then showChildren.
  void OnEnable() override;
  // Each hiding: every button off (a pending showing ends with the hiding).
  void OnDisable() override;
  // Waits `delay`, then every button on, in order, in one step.
  void showChildren();

 private:
  RoutineId routine_ = 0;
};

}  // namespace ma
