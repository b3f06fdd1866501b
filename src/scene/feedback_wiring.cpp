/*
 * Builds the objects behind the round's combat feedback and links them by pointer.
 * WireRoundFeedback takes the health bar, boost button and end menu from the scene, so those must
 * be built first, then creates the number pool, its manager and the one label template. It also
 * records the pool in the scene for later wiring.
 */
#include "scene/feedback_wiring.h"

#include "hud/DamageTxtManager.h"
#include "hud/GameInterfaceController.h"
#include "hud/UIDamageZoneTxtController.h"
#include "platform/runtime/animator.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "hud/damage_label_look.h"
#include "scene/hud_widgets.h"

namespace ma {
namespace {

// Where a number starts over its bot's centre, in world units: just above the name.
constexpr Vec2 kLabelOffset{0.0f, 1.35f};

// The hidden template of one damage number, under the pool object.
GameObject& BuildDamageLabel(World& world, GameObject& pool) {
  GameObject& label = world.CreateObject("DamageTxt", &pool);
  label.setTag(DamageTxtManager::kLabelTag);
  auto* anchor = label.AddComponent<WorldLabel>();
  anchor->offset = kLabelOffset;
  PlaceWidget(label, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 40.0f});
  Text& text = AddLabel(label, "", 30.0f);
  text.bold = true;
  text.setRichText(false);
  auto* anim = label.AddComponent<Animator>();
  auto* controller = label.AddComponent<UIDamageZoneTxtController>();
  controller->damageTxt = &text;
  controller->anim = anim;
  auto* look = label.AddComponent<DamageLabelLook>();
  look->animator = anim;
  look->text = &text;
  look->label = anchor;
  // The same offset as the anchor's, so the look starts from where the label is placed.
  look->baseOffset = kLabelOffset;
  // Switched off last, once the components hold their references to each other.
  label.SetActive(false);
  return label;
}

}  // namespace

RoundFeedback WireRoundFeedback(World& world, GameScene& s) {
  RoundFeedback f;
  GameObject& controllerObject = world.CreateObject("GameInterfaceController");
  f.interface = controllerObject.AddComponent<GameInterfaceController>();
  if (s.trsHPBarUnderPlayer) f.interface->trsHPBarUnderPlayer = s.trsHPBarUnderPlayer->GetComponent<RectTransform>();
  f.interface->btnTempSpeed = s.btnTempSpeed;
  // Stays null when there is no end menu.
  f.interface->objTextGameEnd = s.objEndGameMenu ? s.objEndGameMenu->FindChild("Title") : nullptr;

  // The pool hangs under the arena's root, while the manager below gets a separate object with no
  // parent.
  GameObject& pool = world.CreateObject(UIDamageZoneTxtController::kPoolName, s.objGamePlay);
  GameObject& managerObject = world.CreateObject("DamageTxtManager");
  f.damageNumbers = managerObject.AddComponent<DamageTxtManager>();
  f.damageNumbers->poolDamageZones = &pool;
  f.damageNumbers->damageZoneTemplate = &BuildDamageLabel(world, pool);
  s.poolDamageTxts = &pool;
  return f;
}

}  // namespace ma
