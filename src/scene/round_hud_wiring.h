#pragma once
// The round's readable extras, added to a built scene: the round tally behind the
// summary and the leaderboard, the hit flashes and the camera shake, the player's
// nickname and health number, the leaderboard, and the arena's walls with the water
// beyond them.

#include "platform/base/math.h"
#include "scene/game_scene.h"

namespace ma {

// The end-of-round panel in the middle of its screen (built with the scene), and the
// round summary beside it, as tall and on the same line.
inline constexpr Vec2 kEndGamePanelCentre{0.0f, -10.0f};
inline constexpr Vec2 kEndGamePanelSize{620.0f, 470.0f};

// The round summary's width and its gap to the end-of-round panel; the end-of-round
// screen's middle is moved right by half of both, so summary and panel stand centred.
inline constexpr float kRoundSummaryWidth = 340.0f;
inline constexpr float kRoundSummaryGap = 16.0f;
inline constexpr float kEndScreenShift = (kRoundSummaryWidth + kRoundSummaryGap) / 2.0f;

// Call after the game flow controller is in the scene (it subscribes to its health
// setters).
void WireRoundHud(World& world, GameScene& scene);

}  // namespace ma
