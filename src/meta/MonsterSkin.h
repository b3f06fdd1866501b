#pragma once
// One monster's pictures, part by part, and the levels it starts with. The picture
// lists grow with the level: one picture per three levels (indices 0 to 5).

#include <cstdint>
#include <vector>

#include "platform/runtime/sprite_renderer.h"

namespace ma {

struct MonsterSkin {
  std::vector<Sprite> sprDamage;  // both damage parts, by damage level / 3
  std::vector<Sprite> sprBody;    // by health level / 3
  std::vector<Sprite> sprSpeed;   // both speed parts, by speed level / 3
  std::vector<Sprite> sprTail;    // by speed level / 3
  // Damage, health and speed levels of a monster that was never played (the roster
  // uses them for the second and third monster).
  std::vector<std::int32_t> startImproves;
};

}  // namespace ma
