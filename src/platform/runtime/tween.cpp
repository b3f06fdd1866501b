/*
 * Animates an object by writing base values combined with eased tracks. Play captures the bases
 * and shows phase 0, Update advances the clock and applies the new phase, and Stop restores the
 * bases. captured_ outlives playing_: a finished Once run still holds its bases, so that a later
 * Stop can put them back.
 */
#include "platform/runtime/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/base/math.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Collects depth first, recording each part's present alpha as its base; inactive children are
// taken too.
template <typename C, typename F>
void ForEachBelow(GameObject& o, bool children, std::vector<F>& out) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<C*>(c.get())) out.push_back({t, ObjectHandle(o), t->color.a});
  if (!children) return;
  for (GameObject* child : o.children()) ForEachBelow<C>(*child, true, out);
}

}  // namespace

float Eased(Ease ease, float t) {
  // The negated test also catches NaN.
  if (!(t > 0.0f)) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::OutBack: {
      // Overshoots by about a tenth before it settles.
      constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
      // With u from -1 to 0 the curve starts at 1 - c3 + c1 = 0 and ends at exactly 1.
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    // The end is given as a plain 0 because the sine of a rounded pi is not quite 0.
    case Ease::Pulse: return t >= 1.0f ? 0.0f : std::sin(kPi * t);
  }
  return t;
}

Tween& Tween::Move(Vec2 from, Vec2 to, Ease ease) {
  offset = {true, from, to, ease};
  return *this;
}

Tween& Tween::Scale(Vec2 from, Vec2 to, Ease ease) {
  scale = {true, from, to, ease};
  return *this;
}

Tween& Tween::Fade(float from, float to, Ease ease) {
  alpha = {true, from, to, ease};
  return *this;
}

void Tween::Play() {
  // Bases already held are kept, since the object now shows animated values. A Fade added after
  // the capture therefore has no parts to work on until a Stop and a new Play.
  if (!captured_) Capture();
  playing_ = true;
  elapsed_ = 0.0f;
  Apply(0.0f);
}

void Tween::Stop() {
  playing_ = false;
  Restore();
}

void Tween::OnEnable() {
  if (playOnEnable) Play();
}

void Tween::OnDisable() { Stop(); }

void Tween::Update() {
  if (!playing_) return;
  elapsed_ += world().deltaTime();
  // Applied before the end test, so the last frame of a Once run lands on the end values.
  Apply(Phase());
  if (loop == TweenLoop::Once && elapsed_ >= delay + duration) {
    // The end values stay; only a Stop puts the start back.
    playing_ = false;
  }
}

float Tween::Phase() const {
  const float t = elapsed_ - delay;
  if (t <= 0.0f) return 0.0f;
  // A zero, negative or NaN duration goes straight to the end and is never divided by.
  if (!(duration > 0.0f)) return 1.0f;
  const float runs = t / duration;
  switch (loop) {
    case TweenLoop::Once: return std::min(runs, 1.0f);
    // Phase 1 is not reached here: a whole number of runs gives 0.
    case TweenLoop::Repeat: return runs - std::floor(runs);
    case TweenLoop::PingPong: {
      // With duration 2 and no delay, 3 seconds is 1.5 runs, which folds back to phase 0.5.
      const float m = std::fmod(runs, 2.0f);
      return m <= 1.0f ? m : 2.0f - m;
    }
  }
  return 0.0f;
}

void Tween::Capture() {
  GameObject& o = gameObject();
  // Decides for the whole run whether Apply and Restore move edge offsets or the local position.
  rect_ = o.GetComponent<RectTransform>();
  if (rect_) {
    baseOffsetMin_ = rect_->offsetMin;
    baseOffsetMax_ = rect_->offsetMax;
  }
  basePosition_ = o.localPosition();
  baseScale_ = o.localScale();
  texts_.clear();
  images_.clear();
  sprites_.clear();
  if (alpha.on) {
    ForEachBelow<Text>(o, includeChildren, texts_);
    ForEachBelow<Image>(o, includeChildren, images_);
    ForEachBelow<SpriteRenderer>(o, includeChildren, sprites_);
  }
  captured_ = true;
}

void Tween::Apply(float phase) {
  // Each track eases the run's phase its own way.
  if (!captured_) return;
  GameObject& o = gameObject();
  if (offset.on) {
    const Vec2 d = offset.At(phase);
    if (rect_) {
      rect_->offsetMin = baseOffsetMin_ + d;
      rect_->offsetMax = baseOffsetMax_ + d;
    } else {
      // x and y are rewritten from the base on each call, while z is read live, so a depth changed
      // during the run survives.
      o.setLocalPosition({basePosition_.x + d.x, basePosition_.y + d.y, o.localPosition().z});
    }
  }
  if (scale.on) {
    const Vec2 s = scale.At(phase);
    o.setLocalScale({baseScale_.x * s.x, baseScale_.y * s.y});
  }
  if (alpha.on) {
    // OutBack passes its target, so the factor is held to 0..1. A part with base alpha 0.5 at
    // factor 0.4 shows 0.2.
    const float a = std::clamp(alpha.At(phase), 0.0f, 1.0f);
    for (auto& f : texts_)
      if (Text* t = f.live()) t->color.a = f.baseAlpha * a;
    for (auto& f : images_)
      if (Image* i = f.live()) i->color.a = f.baseAlpha * a;
    for (auto& f : sprites_)
      if (SpriteRenderer* s = f.live()) s->color.a = f.baseAlpha * a;
  }
}

void Tween::Restore() {
  if (!captured_) return;
  GameObject& o = gameObject();
  // The flags are read as they stand now, so a track must stay on until Restore to have its values
  // put back.
  if (offset.on) {
    if (rect_) {
      rect_->offsetMin = baseOffsetMin_;
      rect_->offsetMax = baseOffsetMax_;
    } else {
      o.setLocalPosition({basePosition_.x, basePosition_.y, o.localPosition().z});
    }
  }
  if (scale.on) o.setLocalScale(baseScale_);
  for (auto& f : texts_)
    if (Text* t = f.live()) t->color.a = f.baseAlpha;
  for (auto& f : images_)
    if (Image* i = f.live()) i->color.a = f.baseAlpha;
  for (auto& f : sprites_)
    if (SpriteRenderer* s = f.live()) s->color.a = f.baseAlpha;
  // Makes a second Restore do nothing and the next Play capture afresh.
  captured_ = false;
}

void Tween::RemapReferences(const CloneMap& /*map*/) {
  // A copy starts fresh: it captures its own object's values when it plays.
  playing_ = false;
  // World::Instantiate calls this before the copy's OnEnable, whose Play must find no capture, or
  // it would skip taking its own.
  captured_ = false;
  elapsed_ = 0.0f;
  rect_ = nullptr;
  texts_.clear();
  images_.clear();
  sprites_.clear();
}

}  // namespace ma
