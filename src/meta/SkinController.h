#pragma once
// Dresses the monsters on screen: the player's creature, every bot and the menu's
// monster. Each wears six part pictures chosen by its damage, health and speed levels
// from the picture sets of one of the three monsters; the player and the menu monster
// wear the monster selected last, each bot a monster drawn at random when it is
// dressed.

#include <cstdint>
#include <vector>

#include "meta/MonsterSkin.h"
#include "platform/runtime/component.h"
#include "platform/runtime/sprite_renderer.h"

namespace ma {

class GameObject;

class SkinController : public Component {
 public:
  static inline SkinController* Link = nullptr;

  SkinController() = default;
  SkinController(const SkinController&) = default;
  ~SkinController() override;

  // The current picture sets (those of one monster).
  std::vector<Sprite> sprDamage;
  std::vector<Sprite> sprBody;
  std::vector<Sprite> sprSpeed;
  std::vector<Sprite> sprTail;
  // The part renderers of the creature dressed last.
  SpriteRenderer* objSprDamageLeft = nullptr;
  SpriteRenderer* objSprDamageRight = nullptr;
  SpriteRenderer* objSprSpeedLeft = nullptr;
  SpriteRenderer* objSprSpeedRight = nullptr;
  SpriteRenderer* objSprTail = nullptr;
  SpriteRenderer* objSprBody = nullptr;
  // The three monsters' sets, filled by the scene.
  std::vector<MonsterSkin> monsterSkins;
  // The picture indices of the last dressing.
  std::int32_t elem_dmg_index = 0;
  std::int32_t elem_body_index = 0;
  std::int32_t elem_speed_index = 0;

  void Awake() override;
  // The sets of the monster selected last.
  void Start() override;

  // Dresses a creature by its tag ("Player", "Enemy", "MenuMonster"); any other tag
  // only updates the three indices.
  void changeSkin(GameObject& objMonster, std::int32_t impro_damage, std::int32_t impro_body,
                  std::int32_t impro_speed);
  // Switches to another monster's sets and re-pictures the creature dressed last.
  void ChangeSkin(std::int32_t lastSkin);

 private:
  // The current sets become those of monster m (the first monster for an index
  // outside the list).
  void UseSetsOf(std::int32_t monster);
  void ApplyPictures();
  void Picture(SpriteRenderer* renderer, const std::vector<Sprite>& list, std::int32_t index);
  std::int32_t lastMonster();

  bool loggedIndex_ = false;
  bool loggedMonster_ = false;
  bool loggedStored_ = false;
};

}  // namespace ma
