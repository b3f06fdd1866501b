#pragma once
// Keeps the bots' name labels readable when bots bunch together: where two labels would
// overlap, the bot of lower level (of two equals, the later in the pool) has its name
// and badge faded and shrunk, so the stronger bot's name stays clear. A look only.
// Which labels give way is the rule of scene/label_overlap.h, swept in O(n log n).

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "scene/label_overlap.h"

namespace ma {

class EnemyController;
class GameObject;

class NameDeclutter : public ComponentT<NameDeclutter> {
 public:
  static constexpr float kFadedAlpha = 0.3f;
  static constexpr float kFadedScale = 0.8f;
  // How close two labels may come (world units between their anchors) before one
  // gives way: about a label's width and height at the default zoom.
  Vec2 clearance{2.9f, 0.5f};

  std::vector<EnemyController*> bots;

  // Whether bot i's label gives way to another one (after the last frame step).
  bool faded(std::size_t i) const { return i < faded_.size() && faded_[i]; }
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  std::vector<bool> faded_;
  std::vector<LabelAnchor> anchors_;
  LabelOverlapSweep sweep_;
};

}  // namespace ma
