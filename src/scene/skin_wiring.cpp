// The skin controller with the three monsters' picture lists (one picture per three
// levels, the right-hand parts mirror the left-hand pictures).

#include "meta/SkinController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"
#include "art/generated_art.h"
#include "scene/meta_wiring.h"

namespace ma {

void WireSkins(World& world, GameScene& s) {
  GameObject& o = world.CreateObject("SkinController");
  auto* skins = o.AddComponent<SkinController>();
  for (int m = 0; m < kArtMonsters; ++m) {
    MonsterSkin skin;
    for (int tier = 0; tier < kArtTiers; ++tier) {
      skin.sprDamage.push_back(Sprite{MonsterPictureName(m, "damageLeft", tier)});
      skin.sprBody.push_back(Sprite{MonsterPictureName(m, "body", tier)});
      skin.sprSpeed.push_back(Sprite{MonsterPictureName(m, "speedLeft", tier)});
      skin.sprTail.push_back(Sprite{MonsterPictureName(m, "tail", tier)});
    }
    skin.startImproves.assign(std::begin(kStartImproves[m]), std::end(kStartImproves[m]));
    skins->monsterSkins.push_back(std::move(skin));
  }
  s.skinController = skins;
}

}  // namespace ma
