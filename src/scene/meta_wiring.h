#pragma once
// The main menu's progression screens: the skins of every monster on screen, the
// roster with its arrows and lock and unlock panels, and the shop with its
// confirmation sub-menu. Call while the world is still loading, in this order (the
// roster hides the shop's buy buttons while a locked monster is shown).

#include <cstdint>
#include <string>

#include "scene/game_scene.h"

namespace ma {

// The picture sets of the three monsters and the start levels of the second and third.
void WireSkins(World& world, GameScene& scene);
void WireRoster(World& world, GameScene& scene);
void WireShop(World& world, GameScene& scene);

// The start levels (damage, health, speed) of each monster that was never played; a
// start level stays at 24 or below, so that looking at a locked monster never reaches
// an unlock threshold.
inline constexpr std::int32_t kStartImproves[3][3] = {{0, 0, 0}, {6, 6, 6}, {8, 8, 7}};

// How large the menu's monster stands: world units are scaled by this much.
inline constexpr float kMenuMonsterScale = 2.6f;

}  // namespace ma
