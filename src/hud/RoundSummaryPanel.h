#pragma once
// The round summary beside the offers of the end-of-round screen: time survived, food
// eaten, bots bitten to death, the DNA of the round, the best round so far and who
// ended the round. It fills its labels from the round tally while it shows.

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"

namespace ma {

class Text;
struct RoundEnd;

class RoundSummaryPanel : public Component {
 public:
  Text* txtTime = nullptr;
  Text* txtFood = nullptr;
  Text* txtBitten = nullptr;
  Text* txtDna = nullptr;
  Text* txtBonus = nullptr;     // the doubling video's DNA, once paid
  Text* txtBestTime = nullptr;  // the best time and the best DNA: from different rounds
  Text* txtBestDna = nullptr;
  Text* txtEndedBy = nullptr;
  Text* txtNewBest = nullptr;  // shown only when this round beat the best, naming what

  // "m:ss" for a time in whole seconds (negative reads as 0).
  static std::string Clock(std::int32_t seconds);
  // "Big Boss (level 7)" or "a dead zone"; the level never breaks from its number.
  static std::string EndedBy(const RoundEnd& end);
  // "New best time!", "New best DNA!", "New best time and DNA!" or "".
  static std::string NewBest(bool time, bool dna);

  void OnEnable() override {
    shown_ = Shown{};  // written afresh whenever it shows again
    Refresh();
  }
  void Update() override { Refresh(); }
  void Refresh();

 private:
  // What the labels show, in numbers: the labels are written again only when it
  // changes (about once a second in a round), so a usual frame builds no text.
  struct Shown {
    std::int32_t seconds = -1, food = 0, bitten = 0, dna = 0, bonus = 0, bestSeconds = 0, bestDna = 0;
    int endKind = -1;
    std::int32_t endLevel = 0;
    std::string endName;
    bool ended = false, newBestTime = false, newBestDna = false;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  Shown next_;
};

}  // namespace ma
