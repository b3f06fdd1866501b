#include "hud/hit_direction_marks.h"

#include <cmath>
#include <optional>

#include "hud/danger_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// How far inside the edge the glow's centre sits, in world units: on the edge, so
// half of the glow shows.
constexpr float kInset = 0.0f;
// The glow's size in reference pixels: across the edge (half of it shows) and along it.
constexpr float kAcross = 170.0f;
constexpr float kAlong = 420.0f;

}  // namespace

void HitDirectionMarks::Hit(GameObject& attacker) {
  if (marks.empty()) return;
  state_.resize(marks.size());
  // The same attacker again renews its mark; else a free one, else the oldest.
  std::size_t pick = marks.size();
  for (std::size_t i = 0; i < state_.size() && pick == marks.size(); ++i)
    if (state_[i].attacker.Get() == &attacker && state_[i].age < kSeconds) pick = i;
  if (pick == marks.size()) {
    pick = 0;
    for (std::size_t i = 0; i < state_.size(); ++i) {
      if (!(state_[i].age < kSeconds) || !state_[i].attacker.alive()) {
        pick = i;
        break;
      }
      if (state_[i].age > state_[pick].age) pick = i;
    }
  }
  state_[pick] = Mark{ObjectHandle(attacker), 0.0f};
}

void HitDirectionMarks::SetView(Vec2 centre, Vec2 half, float pixelsPerUnit) {
  centre_ = centre;
  if (half.x > 0.0f && half.y > 0.0f) half_ = half;
  if (pixelsPerUnit > 0.0f) pixelsPerUnit_ = pixelsPerUnit;
}

std::size_t HitDirectionMarks::shown() const {
  std::size_t n = 0;
  for (const Image* m : marks) n += m && m->gameObject().activeSelf() ? 1 : 0;
  return n;
}

void HitDirectionMarks::Update() {
  state_.resize(marks.size());
  const float dt = world().deltaTime();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    Image* mark = marks[i];
    if (!mark) continue;
    Mark& m = state_[i];
    const GameObject* attacker = m.attacker.Get();
    std::optional<Vec2> at;
    if (attacker && m.age < kSeconds && attacker->activeInHierarchy()) {
      m.age += dt;
      at = EdgeMarkerPoint(attacker->position().xy() - centre_, half_, kInset);
    }
    const bool show = at.has_value() && m.age < kSeconds;
    if (mark->gameObject().activeSelf() != show) mark->gameObject().SetActive(show);
    if (!show) continue;
    // Long along the edge it sits on, so it reads beside the corner panels too.
    if (auto* rt = mark->gameObject().GetComponent<RectTransform>()) {
      const bool side = std::fabs(std::fabs(at->x) - (half_.x - kInset)) < 1e-3f;
      rt->SetCentered({0.5f, 0.5f}, *at * pixelsPerUnit_, side ? Vec2{kAcross, kAlong} : Vec2{kAlong, kAcross});
    }
    const float t = m.age / kSeconds;
    mark->color.a = 0.85f * (1.0f - t * t);
  }
}

}  // namespace ma
