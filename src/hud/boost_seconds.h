#pragma once
// The seconds left of the boost's cooldown, shown on its button while it cools down
// (rounded up, so the last second reads 1, never 0). A look only.

#include "platform/runtime/component.h"

namespace ma {

class PlayerController;
class Text;

class BoostSeconds : public Component {
 public:
  PlayerController* player = nullptr;
  Text* seconds = nullptr;  // its object is hidden while the boost is ready

  void Update() override;
};

// The whole seconds a cooldown shows: 0 (nothing shown) when idle or over.
int BoostSecondsShown(float coolDown);

}  // namespace ma
