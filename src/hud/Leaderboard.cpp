#include "hud/Leaderboard.h"

#include <string>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hud/RoundTally.h"
#include "platform/game_object.h"
#include "platform/utf8.h"
#include "platform/widgets.h"

namespace ma {
namespace {

// Names on the board are cut to this many code points, at a character boundary, with
// an ellipsis.
constexpr std::size_t kNameLength = 12;

std::string Shortened(const std::string& name) {
  const std::string cut = CutAtGraphemeBoundary(name, kNameLength);
  return cut == name ? name : cut + "\u2026";
}

void Show(Leaderboard::Row& row, const Standing* s, std::size_t rank) {
  const bool on = s != nullptr;
  const Color color = on && s->player ? Leaderboard::kPlayerColor : Leaderboard::kRowColor;
  if (row.back) row.back->color.a = on && s->player ? 0.6f : 0.0f;
  auto set = [&](Text* t, const std::string& text) {
    if (!t) return;
    t->setText(on ? text : "");
    t->color = color;
  };
  if (!on) {
    set(row.name, "");
    set(row.level, "");
    set(row.kills, "");
    return;
  }
  set(row.name, std::to_string(rank) + ". " + Shortened(s->name));
  set(row.level, std::to_string(s->level));
  set(row.kills, std::to_string(s->kills));
}

}  // namespace

void Leaderboard::Refresh() {
  standings_.clear();
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  const RoundTally* tally = RoundTally::Link;
  if (const PlayerController* p = logic->plController) {
    Standing s;
    s.name = logic->txtPlayerNickName ? logic->txtPlayerNickName->text() : "";
    if (s.name.empty()) s.name = "You";
    s.level = p->plLevel;
    s.kills = tally ? tally->killsOf(&p->gameObject()) : 0;
    s.player = true;
    standings_.push_back(s);
  }
  for (const GameObject* o : logic->objPoolEnemy) {
    if (!o || !o->activeSelf()) continue;
    const auto* bot = o->GetComponent<EnemyController>();
    if (!bot) continue;
    Standing s;
    s.name = bot->txtBarName ? bot->txtBarName->text() : o->name();
    s.level = bot->botLevel;
    s.kills = tally ? tally->killsOf(o) : 0;
    standings_.push_back(s);
  }
  order_ = RankStandings(standings_);
  playerRank_ = PlayerRank(standings_, order_);
}

void Leaderboard::Update() {
  Refresh();
  for (std::size_t i = 0; i < rows.size(); ++i)
    Show(rows[i], i < order_.size() ? &standings_[order_[i]] : nullptr, i + 1);
  const bool outside = playerRank_ > rows.size();
  Show(playerRow, outside ? &standings_[order_[playerRank_ - 1]] : nullptr, playerRank_);
}

void Leaderboard::RemapReferences(const CloneMap& map) {
  auto remap = [&](Row& r) {
    r.back = map.Map(r.back);
    r.name = map.Map(r.name);
    r.level = map.Map(r.level);
    r.kills = map.Map(r.kills);
  };
  for (Row& r : rows) remap(r);
  remap(playerRow);
}

}  // namespace ma
