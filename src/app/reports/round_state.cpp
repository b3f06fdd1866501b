/*
 * Reports the leaderboard, the round summary and the pause state, each only when the scene has its
 * source. The leaderboard is recomputed before it is read, so asking for this report changes the
 * board even though the scene is passed as const. The summary only reads the figures the tally has
 * gathered.
 */
#include "app/reports/round_state.h"

#include <nlohmann/json.hpp>

#include "hud/Leaderboard.h"
#include "hud/RoundTally.h"
#include "meta/PauseMenu.h"
#include "app/reports/state_number.h"

namespace ma {
namespace {

const char* EndKind(RoundEnd::Kind kind) {
  // There is no default case, so a compiler that checks enum switches can point here when a kind
  // is added; until handled, it reads "none".
  switch (kind) {
    case RoundEnd::Kind::Bot:
      return "bot";
    case RoundEnd::Kind::DeadZone:
      return "deadZone";
    case RoundEnd::Kind::None:
      break;
  }
  return "none";
}

nlohmann::json LeaderboardJson(const Leaderboard& board) {
  nlohmann::json rows = nlohmann::json::array();
  const auto& standings = board.standings();
  const auto& order = board.order();
  for (std::size_t i = 0; i < order.size() && i < Leaderboard::kRows; ++i) {
    // The order list holds indices into standings, which is itself not sorted by rank: if order[0]
    // is 3, the row of rank 1 is standings[3]. The loop stops at kRows or at the end of a shorter
    // order, while "creatures" counts all the standings.
    const Standing& s = standings[order[i]];
    rows.push_back({{"rank", i + 1}, {"name", s.name}, {"level", s.level}, {"kills", s.kills}, {"player", s.player}});
  }
  return {{"rows", rows}, {"playerRank", board.playerRank()}, {"creatures", standings.size()}};
}

nlohmann::json SummaryJson(const RoundTally& tally) {
  const RoundFigures& f = tally.figures();
  nlohmann::json endedBy = {{"kind", EndKind(f.endedBy.kind)}};
  // The name and level belong to a bot only, so for a dead zone or a round with no ender those
  // keys are absent, not empty.
  if (f.endedBy.kind == RoundEnd::Kind::Bot) {
    endedBy["name"] = f.endedBy.name;
    endedBy["level"] = f.endedBy.level;
  }
  return {{"ended", tally.ended()},
          {"secondsSurvived", StateNumber(f.secondsSurvived)},
          {"foodEaten", f.foodEaten},
          {"botsBitten", f.botsBitten},
          {"dnaGained", f.dnaGained},
          {"dnaBonus", f.dnaBonus},
          {"endedBy", endedBy},
          {"bestSeconds", tally.bestSeconds()},
          {"bestDna", tally.bestDna()},
          {"newBest", tally.newBest()},
          {"newBestTime", tally.newBestTime()},
          {"newBestDna", tally.newBestDna()}};
}

}  // namespace

nlohmann::json RoundStateJson(const GameScene& s) {
  nlohmann::json state = nlohmann::json::object();
  if (s.leaderboard) {
    // The board refreshes on its frame step; read it fresh so it is current in any screen.
    s.leaderboard->Refresh();
    state["leaderboard"] = LeaderboardJson(*s.leaderboard);
  }
  if (s.roundTally) state["roundSummary"] = SummaryJson(*s.roundTally);
  if (s.pauseMenu) {
    state["paused"] = s.pauseMenu->paused();
    state["resumeCountdown"] = s.pauseMenu->countdownShown();
  }
  return state;
}

}  // namespace ma
