/*
 * Places objects between two logic steps. Capture stores world poses by object address,
 * SetFraction sets how far the frame lies past that capture, and Blend mixes the stored pose with
 * the present one. An object without a stored pose is drawn where it stands, so a new one does not
 * slide in from elsewhere.
 */
#include "platform/sdl/pose_history.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float Length2(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Between two axes, keeping the length in between as well (a plain blend of two
// turned axes would shrink the picture half way).
Vec3 BlendAxis(Vec3 a, Vec3 b, float t) {
  const Vec3 v = Lerp(a, b, t);
  const float len = Length2(v);
  // Opposite axes cancel out half way and leave no direction to stretch, so the end axis is taken.
  if (len <= 1e-6f) return b;
  // For (1, 0) and (0, 1) at t 0.5 the plain blend (0.5, 0.5) is 0.71 long and is stretched back
  // to 1.
  const float want = Length2(a) + (Length2(b) - Length2(a)) * t;
  return {v.x * want / len, v.y * want / len, v.z};
}

float CosBetween(Vec3 a, Vec3 b) {
  const float la = std::sqrt(a.x * a.x + a.y * a.y), lb = std::sqrt(b.x * b.x + b.y * b.y);
  // An axis shrunk to nothing has no direction; 1 reads as not turned.
  if (la <= 0.0f || lb <= 0.0f) return 1.0f;
  return (a.x * b.x + a.y * b.y) / (la * lb);
}

bool Drawn(const GameObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const SpriteRenderer*>(c.get()) || dynamic_cast<const WorldLabel*>(c.get())) return true;
  return false;
}

}  // namespace

Pose PoseOf(const GameObject& o) {
  const Vec3 origin = o.TransformPoint({0, 0, 0});
  // Taking the origin off leaves the axes with turn and scale but no position.
  return {origin, o.TransformPoint({1, 0, 0}) - origin, o.TransformPoint({0, 1, 0}) - origin};
}

void PoseHistory::Capture(const World& world, const GameObject* extra) {
  kept_.clear();
  world.ForEachObject([&](const GameObject& o) {
    if (Drawn(o) && o.activeInHierarchy()) kept_[&o] = PoseOf(o);
  });
  // Kept even when it is inactive or has nothing to draw.
  if (extra) kept_[extra] = PoseOf(*extra);
}

void PoseHistory::SetFraction(float fraction) {
  fraction_ = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;  // NaN reads as 0
}

Pose PoseHistory::Blend(const GameObject& o) const { return Blend(o, PoseOf(o)); }

Pose PoseHistory::Blend(const GameObject& o, const Pose& now) const {
  if (fraction_ >= 1.0f) return now;
  auto it = kept_.find(&o);
  if (it == kept_.end()) return now;
  const Pose& was = it->second;
  const Vec3 d = now.origin - was.origin;
  // Squares are compared to spare a root: a step of 2 units gives 4, above 2.25, and counts as a
  // jump.
  if (d.x * d.x + d.y * d.y > kJumpDistance * kJumpDistance) return now;
  if (CosBetween(was.ax, now.ax) < kJumpTurnCos) return now;
  return {Lerp(was.origin, now.origin, fraction_), BlendAxis(was.ax, now.ax, fraction_),
          BlendAxis(was.ay, now.ay, fraction_)};
}

}  // namespace ma
