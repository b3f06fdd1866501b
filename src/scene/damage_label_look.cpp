/*
 * Animates one damage number as a function of its age. Begin resets the age and picks the plain or
 * critical style, Update advances the age, and Pose computes offset, scale and colour from it.
 * Begin runs on enabling and again whenever the animator's play count changes.
 */
#include "scene/damage_label_look.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/widgets.h"
#include "platform/world.h"

namespace ma {
namespace {

constexpr Color kPlain{1.0f, 0.42f, 0.38f, 1.0f};
constexpr Color kCritical{1.0f, 0.84f, 0.2f, 1.0f};
constexpr float kPopSeconds = 0.18f;
constexpr float kFadeFrom = 0.55f;  // part of the second after which it fades

}  // namespace

void DamageLabelLook::OnEnable() { Begin(); }

void DamageLabelLook::Begin() {
  age_ = 0.0f;
  if (animator) {
    seenPlays_ = animator->playCount();
    critical_ = animator->state() == "TakeCriticalDamage";
  }
  Pose();
}

void DamageLabelLook::Update() {
  if (animator && animator->playCount() != seenPlays_) Begin();
  // The age stops at kSeconds, so the last pose, fully transparent, holds until the next play.
  age_ = std::min(kSeconds, age_ + world().deltaTime());
  Pose();
}

void DamageLabelLook::Pose() {
  const float t = age_ / kSeconds;
  const float rise = (critical_ ? kCriticalRise : kRise) * Eased(Ease::OutCubic, t);
  // Set from baseOffset each time, not added to the current offset, so replays do not drift
  // upwards.
  if (label) label->offset = {baseOffset.x, baseOffset.y + rise};
  const float pop = critical_ ? kCriticalPop : kPop;
  const float settle = critical_ ? 1.25f : 1.0f;
  const float p = std::min(1.0f, age_ / kPopSeconds);
  // Shrinks from 1.5 to 1.0, or from 2.2 to 1.25 when critical, and then stays there.
  const float s = pop + (settle - pop) * Eased(Ease::OutQuad, p);
  gameObject().setLocalScale({s, s});
  if (text) {
    Color c = critical_ ? kCritical : kPlain;
    // Opaque up to 0.55, then squared easing: at t = 0.775 the fade is half through and alpha is
    // 0.75.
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
