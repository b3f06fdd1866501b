#pragma once
// The monster of the main menu: its six part renderers, which the skin controller
// dresses, and the display object that the screens switch on and off.

#include "platform/runtime/component.h"

namespace ma {

class GameObject;
class SpriteRenderer;

class MenuMonsterController : public Component {
 public:
  SpriteRenderer* sprDamageLeft = nullptr;
  SpriteRenderer* sprDamageRight = nullptr;
  SpriteRenderer* sprBody = nullptr;
  SpriteRenderer* sprSpeedLeft = nullptr;
  SpriteRenderer* sprSpeedRight = nullptr;
  SpriteRenderer* sprTail = nullptr;
  GameObject* objUIMonster = nullptr;
};

}  // namespace ma
