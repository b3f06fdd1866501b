#pragma once
// How a damage number looks while it shows: each play of "TakeDamage" pops it in and
// lets it rise and fade in light red; "TakeCriticalDamage" pops it bigger, in gold,
// and rises higher. A look only: the label's game position is never moved.

#include "platform/component.h"
#include "platform/math.h"

namespace ma {

class Animator;
class Text;
class WorldLabel;

class DamageLabelLook : public ComponentT<DamageLabelLook> {
 public:
  static constexpr float kSeconds = 1.0f;
  static constexpr float kRise = 0.9f;          // world units over the second
  static constexpr float kCriticalRise = 1.3f;
  static constexpr float kPop = 1.5f;           // scale at the start of a plain number
  static constexpr float kCriticalPop = 2.2f;

  Animator* animator = nullptr;
  Text* text = nullptr;
  WorldLabel* label = nullptr;
  Vec2 baseOffset{0.0f, 1.0f};  // where the number starts over its bot

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

  bool critical() const { return critical_; }

 private:
  void Begin();
  void Pose();

  float age_ = 0.0f;
  bool critical_ = false;
  int seenPlays_ = 0;
};

}  // namespace ma
