#pragma once
// A short glow at the screen's edge toward a creature that hit the player from out of
// sight (hud/danger_rules), fading over kSeconds; none while the attacker is on screen.
// The hosts tell it what the camera shows (SetView) as they draw; without a host it
// assumes the 1280 × 720 reference canvas. A look only.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/base/math.h"
#include "platform/runtime/object_handle.h"

namespace ma {

class GameObject;
class Image;

class HitDirectionMarks : public Component {
 public:
  static constexpr float kSeconds = 1.2f;

  std::vector<Image*> marks;  // widgets centred on the canvas, hidden while idle

  // An attacker hit the player (its root object).
  void Hit(GameObject& attacker);
  // What the camera shows: its centre and half extents in world units, and reference
  // pixels per world unit.
  void SetView(Vec2 centre, Vec2 half, float pixelsPerUnit);
  void Update() override;

  std::size_t shown() const;

 private:
  struct Mark {
    ObjectHandle attacker;
    float age = 0.0f;
  };
  std::vector<Mark> state_;
  Vec2 centre_{};
  Vec2 half_{10.0f, 5.625f};
  float pixelsPerUnit_ = 64.0f;
};

}  // namespace ma
