#pragma once
// Keeps the bots' name labels readable when bots bunch together: where two labels would
// overlap, the bot of lower level (of two equals, the later in the pool) has its name
// and badge faded and shrunk, so the stronger bot's name stays clear. The player's own
// name always wins: a bot's label that would overlap it gives way whatever its level.
// A look only. Which bot labels give way is the rule of hud/label_overlap.h, swept in
// O(n log n); the player's pass is one more walk over the bots.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/base/math.h"
#include "hud/label_overlap.h"

namespace ma {

class EnemyController;
class GameObject;
class Text;
struct Color;

class NameDeclutter : public Component {
 public:
  static constexpr float kFadedAlpha = 0.3f;
  static constexpr float kFadedScale = 0.8f;
  // How close two labels may come (world units between their anchors) before one
  // gives way: about a label's width and height at the default zoom.
  Vec2 clearance{2.9f, 0.5f};

  std::vector<EnemyController*> bots;  // the bot pool's, never destroyed: the pointers hold
  GameObject* player = nullptr;  // the player's root; its name hangs as high as a bot's

  // Whether bot i's label gives way to another one (after the last frame step).
  bool faded(std::size_t i) const { return i < faded_.size() && faded_[i]; }
  void Update() override;

 private:
  // Each bot's name and the badge colours under it, found once (a search of the
  // label's children with a dynamic_cast for each was most of a frame's casts).
  struct Look {
    Text* name = nullptr;
    std::size_t children = 0;  // the label's children when found: another count looks again
    std::size_t from = 0;      // its colours in badgeColours_
    std::size_t to = 0;
  };
  bool LooksCurrent() const;
  void FindLooks();

  std::vector<bool> faded_;
  std::vector<LabelAnchor> anchors_;
  LabelOverlapSweep sweep_;
  std::vector<Look> looks_;
  std::vector<Color*> badgeColours_;
};

}  // namespace ma
