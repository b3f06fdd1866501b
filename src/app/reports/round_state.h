#pragma once
// What the round's readable extras show to the automation protocol: the leaderboard as
// it stands (every creature ranked, the five shown and the player's rank) and the
// round summary (time survived, food, bots bitten, DNA, who ended the round, the best
// round so far), and whether the round is paused.

#include <nlohmann/json_fwd.hpp>

#include "scene/game_scene.h"

namespace ma {

// {"leaderboard": {...}, "roundSummary": {...}, "paused": bool}.
nlohmann::json RoundStateJson(const GameScene& scene);

}  // namespace ma
