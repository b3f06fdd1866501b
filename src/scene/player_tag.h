#pragma once
// What hangs over and beside the player's monster: its nickname over it, like the
// bots' names, and its health as a number beside the bar under it. A look only.

#include "platform/component.h"

namespace ma {

class PlayerController;
class Text;

class PlayerTag : public ComponentT<PlayerTag> {
 public:
  PlayerController* player = nullptr;
  Text* nickNameSource = nullptr;  // the menu's nickname label
  Text* nickName = nullptr;        // over the monster
  Text* health = nullptr;          // beside the health bar

  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace ma
