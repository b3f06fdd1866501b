#pragma once
// What hangs over and beside the player's monster: its nickname over it, like the
// bots' names, its health as a number beside the bar under it, and the bar's colour:
// green, through amber to red when low, pulsing when very low (hud/danger_rules).
// A look only.

#include "platform/runtime/component.h"

namespace ma {

class Image;
class PlayerController;
class Text;

class PlayerTag : public Component {
 public:
  PlayerController* player = nullptr;
  Text* nickNameSource = nullptr;  // the menu's nickname label
  Text* nickName = nullptr;        // over the monster
  Text* health = nullptr;          // beside the health bar
  Image* healthBar = nullptr;      // the bar's fill under the monster

  void Update() override;

 private:
  float clock_ = 0.0f;
};

}  // namespace ma
