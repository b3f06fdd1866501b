#pragma once
// The small live leaderboard in a corner of the round's screen: the five best creatures
// of the arena by level, then kills this round, with the player's row highlighted, and
// one more row with the player's rank when it is not among them.

#include <cstddef>
#include <string>
#include <vector>

#include "hud/leaderboard_rules.h"
#include "platform/base/color.h"
#include "platform/runtime/component.h"

namespace ma {

class Image;
class Text;

class Leaderboard : public Component {
 public:
  static constexpr std::size_t kRows = 5;
  static constexpr Color kRowColor{0.92f, 0.95f, 1.0f, 1.0f};
  static constexpr Color kPlayerColor{1.0f, 0.84f, 0.3f, 1.0f};

  struct Row {
    Image* back = nullptr;  // lit behind the player's row
    Text* name = nullptr;   // rank and name
    Text* level = nullptr;
    Text* kills = nullptr;
  };
  // --- Scene settings: kRows rows, then the player's own row below a gap.
  std::vector<Row> rows;
  Row playerRow;

  void Update() override;

  // What the board shows now (read by the automation state too).
  const std::vector<Standing>& standings() const { return standings_; }
  const std::vector<std::size_t>& order() const { return order_; }
  std::size_t playerRank() const { return playerRank_; }
  // Gathers the arena's creatures and ranks them.
  void Refresh();

 private:
  std::vector<Standing> standings_;
  std::vector<std::size_t> order_;
  std::size_t playerRank_ = 0;
  std::string line_;  // a row's text as it is built
};

}  // namespace ma
