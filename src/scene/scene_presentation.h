#pragma once
// How the game's state is presented, for any host: where the camera looks (and how it
// shakes), whether the floating joystick steers, where the sound's listener stands and
// what the F3 overlay shows. The presenter asks these once per display frame; the hosts never look at the
// game's objects themselves.

#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "scene/debug_overlay.h"

namespace ma {

class GameObject;
struct DebugShape;
struct GameScene;

class ScenePresentation {
 public:
  // The game is played in landscape. No text is drawn under 12 points (CSS pixels),
  // and a small screen shows a smaller reference canvas rather than shrinking the
  // interface below 0.45 of its size: the smallest window, 480 × 270, shows a
  // 1067 × 600 canvas, which every screen fits.
  static constexpr float kMinTextPoints = 12.0f;
  static constexpr float kMinCanvasScale = 0.45f;

  explicit ScenePresentation(const GameScene& scene) : scene_(scene) {}

  // Where an object is drawn this frame (between logic steps).
  using DrawnPosition = std::function<Vec3(const GameObject&)>;

  // The menu's monster while it shows, else the player's creature as drawn.
  Vec3 CameraTarget(const DrawnPosition& drawn) const;
  // The object whose poses the camera follows between steps (the player's body).
  const GameObject* CameraFollow() const;
  // The joystick steers only during a round: on menus a press on the free left half
  // neither draws the stick nor moves anything.
  bool JoystickEnabled() const;
  // The picture's push while the camera shakes (hits), in world units.
  Vec2 CameraShake() const;
  // What the camera shows this frame (its centre and half extents in world units, and
  // reference pixels per world unit), for the marks at the screen's edge.
  void SetView(Vec2 centre, Vec2 half, float pixelsPerUnit) const;
  // Spatial sounds are heard from the player's creature.
  Vec3 ListenerPosition() const;
  // A touch screen: the first round's hints speak of fingers, not keys.
  void SetTouchScreen(bool touch);
  // The overlay's lines and outlines for the running game.
  DebugView Overlay(const std::vector<DebugShape>& shapes) const;

 private:
  const GameScene& scene_;
};

}  // namespace ma
