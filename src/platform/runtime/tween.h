#pragma once
// Procedural animation: a Tween moves, scales and fades its object over game time with
// easing (a floating "+N", a damage number, a warning pulse, a quick squash).
//
// While it plays, a tween owns what it animates: the offset is added to the position
// the object had when the tween started (a widget's edge offsets, or the local position
// of a world object), the scale multiplies the scale it had then, and the alpha
// multiplies the colour alpha its texts, images and sprites had then. Stopping, or the
// object leaving the active hierarchy, puts those values back.

#include <vector>

#include "platform/base/math.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object_handle.h"

namespace ma {

class Image;
class RectTransform;
class SpriteRenderer;
class Text;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, Pulse };

// Eased progress for t in 0..1 (clamped; NaN reads as 0). Every ease runs from 0 to 1
// except Pulse, which rises to 1 at the half and falls back to 0: sin(pi t).
float Eased(Ease ease, float t);

enum class TweenLoop {
  Once,      // plays one run and stops at its end
  Repeat,    // starts over at each end
  PingPong,  // runs forth, then back
};

// One animated value: from `from` to `to` along its ease.
template <typename T>
struct TweenTrack {
  bool on = false;
  T from{};
  T to{};
  Ease ease = Ease::Linear;
  T At(float phase) const { return from + (to - from) * Eased(ease, phase); }
};

class Tween : public CopyableComponent<Tween> {
 public:
  float duration = 1.0f;  // seconds of game time for one run
  float delay = 0.0f;     // seconds before the first run; the `from` values hold meanwhile
  TweenLoop loop = TweenLoop::Once;
  bool playOnEnable = true;
  bool includeChildren = false;  // fade the texts, images and sprites below the object too

  // World units for a world object, reference pixels for a widget.
  TweenTrack<Vec2> offset;
  TweenTrack<Vec2> scale{false, {1.0f, 1.0f}, {1.0f, 1.0f}, Ease::Linear};
  TweenTrack<float> alpha{false, 1.0f, 1.0f, Ease::Linear};

  // Convenience setters; each turns its track on.
  Tween& Move(Vec2 from, Vec2 to, Ease ease = Ease::OutQuad);
  Tween& Scale(Vec2 from, Vec2 to, Ease ease = Ease::OutQuad);
  Tween& Fade(float from, float to, Ease ease = Ease::Linear);

  // Starts from the beginning. Restarting a tween that plays keeps the values it
  // started from, so quick restarts do not drift.
  void Play();
  // Ends the tween and puts the animated values back as they were before it.
  void Stop();
  bool playing() const { return playing_; }
  // Seconds since Play, delay included.
  float elapsed() const { return elapsed_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // Where the run is, 0..1, before easing.
  float Phase() const;
  void Capture();
  void Apply(float phase);
  void Restore();

  // A faded part. With includeChildren it may sit on a child that is destroyed while
  // the tween plays: it is touched only while its object's handle still reads it (a
  // component lives as long as its object).
  template <typename C>
  struct Faded {
    C* target;
    ObjectHandle holder;
    float baseAlpha;
    C* live() const { return holder.alive() ? target : nullptr; }
  };

  bool playing_ = false;
  bool captured_ = false;
  float elapsed_ = 0.0f;
  Vec3 basePosition_{};
  Vec2 baseOffsetMin_{}, baseOffsetMax_{};
  Vec2 baseScale_{1.0f, 1.0f};
  RectTransform* rect_ = nullptr;
  std::vector<Faded<Text>> texts_;
  std::vector<Faded<Image>> images_;
  std::vector<Faded<SpriteRenderer>> sprites_;
};

}  // namespace ma
