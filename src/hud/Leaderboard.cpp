#include "hud/Leaderboard.h"

#include <charconv>
#include <string>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hud/RoundTally.h"
#include "platform/runtime/game_object.h"
#include "platform/base/utf8.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

// Names on the board are cut to this many code points, at a character boundary, with
// an ellipsis.
constexpr std::size_t kNameLength = 12;

// Appends the name, cut to kNameLength code points at a character boundary with an
// ellipsis. A name that fits is appended as it is; a long one (a nickname, mostly) is
// cut once and remembered, so a steady frame allocates nothing for it.
void AppendBoardName(std::string& out, const std::string& name) {
  std::size_t points = 0;
  for (const char c : name)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++points;
  if (points <= kNameLength) {
    out.append(name);
    return;
  }
  thread_local std::string lastName, lastCut;
  if (name != lastName) {
    lastName = name;
    lastCut = CutAtGraphemeBoundary(name, kNameLength);
    lastCut.append("\u2026");
  }
  out.append(lastCut);
}

void AppendBoardNumber(std::string& out, long long n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// `line` is the board's scratch text, reused from row to row and frame to frame.
void Show(Leaderboard::Row& row, const Standing* s, std::size_t rank, std::string& line) {
  const bool on = s != nullptr;
  const Color color = on && s->player ? Leaderboard::kPlayerColor : Leaderboard::kRowColor;
  if (row.back) row.back->color.a = on && s->player ? 0.6f : 0.0f;
  auto set = [&](Text* t, const std::string& text) {
    if (!t) return;
    t->setText(text);
    t->color = color;
  };
  line.clear();
  if (!on) {
    set(row.name, line);
    set(row.level, line);
    set(row.kills, line);
    return;
  }
  AppendBoardNumber(line, static_cast<long long>(rank));
  line.append(". ");
  AppendBoardName(line, s->name);
  set(row.name, line);
  line.clear();
  AppendBoardNumber(line, s->level);
  set(row.level, line);
  line.clear();
  AppendBoardNumber(line, s->kills);
  set(row.kills, line);
}

}  // namespace

void Leaderboard::Refresh() {
  // The standings are written over in place, so their names keep their storage.
  std::size_t count = 0;
  auto next = [&]() -> Standing& {
    if (count == standings_.size()) standings_.emplace_back();
    return standings_[count++];
  };
  const GameLogic* logic = GameLogic::LinkOnObj;
  const RoundTally* tally = RoundTally::Link;
  if (logic) {
    if (const PlayerController* p = logic->plController) {
      Standing& s = next();
      s.name.clear();
      if (logic->txtPlayerNickName) s.name.append(logic->txtPlayerNickName->text());
      if (s.name.empty()) s.name.append("You");
      s.level = p->plLevel;
      s.kills = tally ? tally->killsOf(&p->gameObject()) : 0;
      s.player = true;
    }
    for (const GameObject* o : logic->objPoolEnemy) {
      if (!o || !o->activeSelf()) continue;
      const auto* bot = o->GetComponent<EnemyController>();
      if (!bot) continue;
      Standing& s = next();
      s.name.clear();
      s.name.append(bot->txtBarName ? bot->txtBarName->text() : o->name());
      s.level = bot->botLevel;
      s.kills = tally ? tally->killsOf(o) : 0;
      s.player = false;
    }
  }
  standings_.resize(count);
  RankStandings(standings_, order_);
  playerRank_ = PlayerRank(standings_, order_);
}

void Leaderboard::Update() {
  Refresh();
  for (std::size_t i = 0; i < rows.size(); ++i)
    Show(rows[i], i < order_.size() ? &standings_[order_[i]] : nullptr, i + 1, line_);
  const bool outside = playerRank_ > rows.size();
  Show(playerRow, outside ? &standings_[order_[playerRank_ - 1]] : nullptr, playerRank_, line_);
}

}  // namespace ma
