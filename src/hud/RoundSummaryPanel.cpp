#include "hud/RoundSummaryPanel.h"

#include "hud/RoundTally.h"
#include "platform/saturate.h"
#include "platform/widgets.h"

namespace ma {

std::string RoundSummaryPanel::Clock(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int32_t s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::string RoundSummaryPanel::EndedBy(const RoundEnd& end) {
  switch (end.kind) {
    case RoundEnd::Kind::Bot:
      return (end.name.empty() ? std::string("a bot") : end.name) + " (level " + std::to_string(end.level) + ")";
    case RoundEnd::Kind::DeadZone:
      return "a dead zone";
    case RoundEnd::Kind::None:
      break;
  }
  return "";
}

void RoundSummaryPanel::Refresh() {
  const RoundTally* tally = RoundTally::Link;
  if (!tally) return;
  const RoundFigures& f = tally->figures();
  auto set = [](Text* t, const std::string& s) {
    if (t) t->setText(s);
  };
  set(txtTime, Clock(ToInt(f.secondsSurvived)));
  set(txtFood, std::to_string(f.foodEaten));
  set(txtBitten, std::to_string(f.botsBitten));
  set(txtDna, "+" + std::to_string(f.dnaGained));
  line_.clear();
  line_.append(Clock(tally->bestSeconds()));
  line_.append("  \u00b7  ");
  line_.append(std::to_string(tally->bestDna()));
  line_.append(" DNA");
  set(txtBest, line_);
  if (f.endedBy.kind == RoundEnd::Kind::Bot) {
    line_.clear();
    line_.append(f.endedBy.name.empty() ? "a bot" : f.endedBy.name);
    line_.append(" (level ");
    line_.append(std::to_string(f.endedBy.level));
    line_.append(")");
    set(txtEndedBy, line_);
  } else {
    set(txtEndedBy, EndedBy(f.endedBy));
  }
  set(txtNewBest, tally->ended() && tally->newBest() ? "New best round!" : "");
}

void RoundSummaryPanel::RemapReferences(const CloneMap& map) {
  txtTime = map.Map(txtTime);
  txtFood = map.Map(txtFood);
  txtBitten = map.Map(txtBitten);
  txtDna = map.Map(txtDna);
  txtBest = map.Map(txtBest);
  txtEndedBy = map.Map(txtEndedBy);
  txtNewBest = map.Map(txtNewBest);
}

}  // namespace ma
