/*
 * Copies the tally's figures into next_ and compares them with shown_, the figures behind the
 * current labels; text is built only when they differ. Any new label therefore needs its source
 * value in Shown as well, or it will go stale. Clock, EndedBy and NewBest are plain formatting
 * helpers that keep no state.
 */
#include "hud/RoundSummaryPanel.h"

#include "core/dna_text.h"
#include "hud/RoundTally.h"
#include "platform/base/saturate.h"
#include "platform/runtime/widgets.h"

namespace ma {

std::string RoundSummaryPanel::Clock(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int32_t s = seconds % 60;
  // Seconds are padded by hand: 125 gives 2 and 5, joined as "2:05".
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::string RoundSummaryPanel::EndedBy(const RoundEnd& end) {
  switch (end.kind) {
    case RoundEnd::Kind::Bot:
      // A bot with an empty name still gets a readable line, such as "a bot (level 3)".
      return (end.name.empty() ? std::string("a bot") : end.name) + " (level\u00a0" + std::to_string(end.level) + ")";
    case RoundEnd::Kind::DeadZone:
      return "a dead zone";
    case RoundEnd::Kind::None:
      break;
  }
  return "";
}

std::string RoundSummaryPanel::NewBest(bool time, bool dna) {
  if (time && dna) return "New best time and DNA!";
  if (time) return "New best time!";
  if (dna) return "New best DNA!";
  return "";
}

void RoundSummaryPanel::Refresh() {
  const RoundTally* tally = RoundTally::Link;
  // Without a tally the labels keep their last text.
  if (!tally) return;
  const RoundFigures& f = tally->figures();
  // Whole seconds are what gets compared; the raw time would differ every frame and defeat the
  // check below.
  next_.seconds = ToInt(f.secondsSurvived);
  next_.food = f.foodEaten;
  next_.bitten = f.botsBitten;
  next_.dna = f.dnaGained;
  next_.bonus = f.dnaBonus;
  next_.bestSeconds = tally->bestSeconds();
  next_.bestDna = tally->bestDna();
  next_.endKind = static_cast<int>(f.endedBy.kind);
  next_.endLevel = f.endedBy.level;
  // Assigning into the existing string lets next_ reuse its storage from frame to frame.
  next_.endName.assign(f.endedBy.name);
  next_.ended = tally->ended();
  next_.newBestTime = tally->newBestTime();
  next_.newBestDna = tally->newBestDna();
  if (next_ == shown_) return;
  shown_ = next_;
  auto set = [](Text* t, const std::string& s) {
    if (t) t->setText(s);
  };
  set(txtTime, Clock(next_.seconds));
  set(txtFood, std::to_string(f.foodEaten));
  set(txtBitten, std::to_string(f.botsBitten));
  set(txtDna, "+" + DnaText(f.dnaGained));
  set(txtBonus, f.dnaBonus > 0 ? "+" + DnaText(f.dnaBonus) : "\u2014");
  set(txtBestTime, Clock(tally->bestSeconds()));
  set(txtBestDna, DnaText(tally->bestDna()));
  set(txtEndedBy, EndedBy(f.endedBy));
  set(txtNewBest, tally->ended() ? NewBest(tally->newBestTime(), tally->newBestDna()) : "");
}

}  // namespace ma
