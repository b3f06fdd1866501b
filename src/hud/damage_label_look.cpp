/*
 * Animates a damage number from its age. Begin resets the age, records whether the hit is critical
 * and picks a lane; Pose computes height, scale and colour from those three. A start comes from
 * OnEnable, from Show, or from Update when the animator's play count has changed, while Pop
 * rewinds the age and keeps the lane.
 */
#include "hud/damage_label_look.h"

#include <algorithm>
#include <vector>

#include "hud/damage_lanes.h"
#include "platform/runtime/animator.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/tween.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

constexpr float kPopSeconds = 0.18f;
constexpr float kFadeFrom = 0.55f;  // part of the second after which it fades

}  // namespace

void DamageLabelLook::OnEnable() {
  // UIDamageZoneTxtController activates the label before it sets the parent and plays the
  // animation, so this start can see the old ones; the new play count makes Update begin again
  // with the right ones.
  seenPlays_ = animator ? animator->playCount() : 0;
  Begin(animator && animator->state() == "TakeCriticalDamage");
}

void DamageLabelLook::Show(bool critical) { Begin(critical); }

void DamageLabelLook::Pop() {
  age_ = 0.0f;
  Pose();
}

void DamageLabelLook::Begin(bool critical) {
  age_ = 0.0f;
  critical_ = critical;
  // The lanes held by the young numbers over the same creature (its other children).
  std::vector<int> busy;
  if (GameObject* over = gameObject().parent())
    for (GameObject* sibling : over->children()) {
      // Its own former lane must not count as taken, nor that of a hidden number.
      if (sibling == &gameObject() || !sibling->activeSelf()) continue;
      const auto* other = sibling->GetComponent<DamageLabelLook>();
      if (other && other->age_ < kDamageLaneWindow) busy.push_back(other->lane_);
    }
  lane_ = PickDamageLane(busy);
  Pose();
}

void DamageLabelLook::Update() {
  if (animator && animator->playCount() != seenPlays_) {
    seenPlays_ = animator->playCount();
    Begin(animator->state() == "TakeCriticalDamage");
  }
  // Held at kSeconds, so t stays within 1 and a finished number remains fully faded.
  age_ = std::min(kSeconds, age_ + world().deltaTime());
  Pose();
}

void DamageLabelLook::Pose() {
  const float t = age_ / kSeconds;
  const float rise = (critical_ ? kCriticalRise : kRise) * Eased(Ease::OutCubic, t);
  const Vec2 lane = DamageLaneOffset(lane_);
  if (label) label->offset = {baseOffset.x + lane.x, baseOffset.y + lane.y + rise};
  const float pop = critical_ ? kCriticalPop : kPop;
  const float settle = critical_ ? 1.25f : 1.0f;
  const float p = std::min(1.0f, age_ / kPopSeconds);
  // Within 0.18 s a critical number shrinks from 2.2 to 1.25, a plain one from 1.5 to 1.
  const float s = pop + (settle - pop) * Eased(Ease::OutQuad, p);
  gameObject().setLocalScale({s, s});
  if (text) {
    Color c = critical_ ? kCritical : plain;
    // Opaque until t is 0.55; at 0.775 the fade is half run, and the squared ease still leaves
    // alpha at 0.75.
    c.a = t <= kFadeFrom ? 1.0f : 1.0f - Eased(Ease::InQuad, (t - kFadeFrom) / (1.0f - kFadeFrom));
    text->color = c;
  }
}

void DamageLabelLook::RemapReferences(const CloneMap& map) {
  animator = map.Map(animator);
  text = map.Map(text);
  label = map.Map(label);
}

}  // namespace ma
