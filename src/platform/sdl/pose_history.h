#pragma once
// Interpolated drawing between fixed logic steps: before each step the window keeps
// where every drawn object stood (its world origin and axes), and a frame drawn a
// fraction of a step later shows each object that fraction of the way from there to
// where it stands now. The picture then moves evenly on a display whose refresh does
// not match the 60 Hz step, at the price of lagging up to one step behind.
//
// A jump (a respawn, a new round, a heading snapped round by the stick) is drawn where
// it landed, not swept across the screen.

#include <unordered_map>

#include "platform/base/math.h"

namespace ma {

class GameObject;
class World;

// An object's world placement: origin and the images of its local x and y axes.
struct Pose {
  Vec3 origin;
  Vec3 ax;
  Vec3 ay;
};

Pose PoseOf(const GameObject& o);

class PoseHistory {
 public:
  // Farther than this in one step is a jump, in world units.
  static constexpr float kJumpDistance = 1.5f;
  // Axes turned more than about 60 degrees in one step are a jump too (cosine).
  static constexpr float kJumpTurnCos = 0.5f;

  // Keeps the placement of every active sprite and world label, and of `extra`.
  void Capture(const World& world, const GameObject* extra = nullptr);
  // 0: the kept placement, 1: the present one. Clamped.
  void SetFraction(float fraction);
  float fraction() const { return fraction_; }
  void Clear() { kept_.clear(); }

  // Where to draw the object now.
  Pose Blend(const GameObject& o) const;
  Pose Blend(const GameObject& o, const Pose& now) const;
  Vec3 Position(const GameObject& o) const { return Blend(o).origin; }

 private:
  // Keys are compared, never followed, and the map is refilled before every logic step,
  // so an object destroyed meanwhile (a dead zone) leaves nothing that is used.
  std::unordered_map<const GameObject*, Pose> kept_;
  float fraction_ = 1.0f;
};

}  // namespace ma
