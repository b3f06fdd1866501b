#pragma once
// Keeps the bots' name labels readable when bots bunch together: where two labels would
// overlap, the bot of lower level (of two equals, the later in the pool) has its name
// and badge faded and shrunk, so the stronger bot's name stays clear. The player's own
// name always wins: a bot's label that would overlap it gives way whatever its level.
// A look only.
// Cost: every pair of bots each frame, O(n²) in the bots (30 bots: 435 pairs).

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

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
  GameObject* player = nullptr;  // the player's root; its name hangs as high as a bot's

  // Whether bot i's label gives way to another one (after the last frame step).
  bool faded(std::size_t i) const { return i < faded_.size() && faded_[i]; }
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  std::vector<bool> faded_;
};

}  // namespace ma
