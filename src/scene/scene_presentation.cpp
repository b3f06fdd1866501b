/*
 * Answers the host's questions about the picture by reading the scene's objects at the moment of
 * the call, and hands the view's bounds and the touch setting on to the widgets that use them. The
 * camera, joystick and listener answers fall back to zero, null or false when their object is
 * absent.
 */
#include "scene/scene_presentation.h"

#include "core/GameLogic.h"
#include "platform/runtime/debug_draw.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "hud/camera_shake.h"
#include "scene/game_scene.h"
#include "hud/hit_direction_marks.h"

namespace ma {

Vec3 ScenePresentation::CameraTarget(const DrawnPosition& drawn) const {
  if (scene_.objUIMonster && scene_.objUIMonster->activeInHierarchy()) return scene_.objUIMonster->position();
  // The shop's question and the no-money offer hide the menu's monster for a moment;
  // the camera stays on its place, so it does not glide in again when they close.
  if (scene_.objUIMonster && scene_.objMainMenu && scene_.objMainMenu->activeInHierarchy())
    return scene_.objUIMonster->position();
  // An empty `drawn` is allowed: the body's own position then stands in for the one between steps.
  if (scene_.playerBody) return drawn ? drawn(*scene_.playerBody) : scene_.playerBody->position();
  return {};
}

// Stays the player's body even while CameraTarget looks at the menu's monster.
const GameObject* ScenePresentation::CameraFollow() const { return scene_.playerBody; }

bool ScenePresentation::JoystickEnabled() const {
  return scene_.gameLogic && scene_.gameLogic->getGameStatus() == GameLogic::INTERFACE_GAME;
}

Vec2 ScenePresentation::CameraShake() const {
  return scene_.cameraShake ? scene_.cameraShake->offset() : Vec2{};
}

void ScenePresentation::SetView(Vec2 centre, Vec2 half, float pixelsPerUnit) const {
  if (scene_.hitMarks) scene_.hitMarks->SetView(centre, half, pixelsPerUnit);
}

Vec3 ScenePresentation::ListenerPosition() const {
  return scene_.playerBody ? scene_.playerBody->position() : Vec3{};
}

void ScenePresentation::SetTouchScreen(bool touch) {
  // Both wordings stay in the list, so this can be switched either way; call it after the hints
  // are built, or they keep the keys' text.
  for (const GameScene::HintWording& w : scene_.hintWordings)
    if (w.text) w.text->setText(touch ? w.touch : w.keys);
}

DebugView ScenePresentation::Overlay(const std::vector<DebugShape>& shapes) const {
  return BuildDebugView(shapes, scene_.enemies, scene_.player);
}

}  // namespace ma
