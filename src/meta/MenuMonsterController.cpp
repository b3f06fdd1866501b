#include "meta/MenuMonsterController.h"

#include "platform/runtime/sprite_renderer.h"

namespace ma {

void MenuMonsterController::RemapReferences(const CloneMap& map) {
  sprDamageLeft = map.Map(sprDamageLeft);
  sprDamageRight = map.Map(sprDamageRight);
  sprBody = map.Map(sprBody);
  sprSpeedLeft = map.Map(sprSpeedLeft);
  sprSpeedRight = map.Map(sprSpeedRight);
  sprTail = map.Map(sprTail);
  objUIMonster = map.Map(objUIMonster);
}

}  // namespace ma
