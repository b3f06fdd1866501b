#pragma once
// How a damage number looks while it shows: each play of "TakeDamage" pops it in and
// lets it rise and fade in light red; "TakeCriticalDamage" pops it bigger, in gold,
// and rises higher. Numbers over one creature that show within a short time take lanes
// of their own (hud/damage_lanes), so they spread out rather than stack. A look only:
// the label's game position is never moved.

#include "platform/base/color.h"
#include "platform/runtime/component.h"
#include "platform/base/math.h"

namespace ma {

class Animator;
class Text;
class WorldLabel;

class DamageLabelLook : public CopyableComponent<DamageLabelLook> {
 public:
  static constexpr float kSeconds = 1.0f;
  static constexpr float kRise = 0.9f;          // world units over the second
  static constexpr float kCriticalRise = 1.3f;
  static constexpr float kPop = 1.5f;           // scale at the start of a plain number
  static constexpr float kCriticalPop = 2.2f;
  static constexpr Color kPlain{1.0f, 0.42f, 0.38f, 1.0f};
  static constexpr Color kCritical{1.0f, 0.84f, 0.2f, 1.0f};

  Animator* animator = nullptr;  // its plays start the look; none: Show() does
  Text* text = nullptr;
  WorldLabel* label = nullptr;
  Vec2 baseOffset{0.0f, 1.0f};  // where the number starts over its creature
  Color plain = kPlain;         // the colour of a number that is not critical

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

  // Starts the look afresh (for a number shown without an animator).
  void Show(bool critical);
  // Starts it again in the lane it holds (a number whose value grew).
  void Pop();
  bool critical() const { return critical_; }
  int lane() const { return lane_; }
  float age() const { return age_; }

 private:
  void Begin(bool critical);
  void Pose();

  float age_ = 0.0f;
  bool critical_ = false;
  int seenPlays_ = 0;
  int lane_ = 0;
};

}  // namespace ma
