// The player creature's frame step: movement from the stick, steering, and the two
// clocks of the speed boost; and the boost itself.

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "creatures/AnimController.h"
#include "creatures/PlayerController.h"
#include "creatures/player_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {

// Moves and turns the creature only in a running round; the boost clocks are below the same checks
// and so stand still outside it.
void PlayerController::Update() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || logic->getGameStatus() != GameLogic::INTERFACE_GAME) return;
  if (!bodyTransform) return;

  const Input& input = world().input();
  const Vec2 p = bodyTransform->position().xy();
  const Vec2 stick{input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
  const MonsterParameters& monster = All_Variables::Monster(world());
  const Vec2 target =
      p + PlayerStep(stick, monster.standartSpeed, monster.improSpeedCoef, pImprSpeed, multiply, TempSpeedCoef);

  float angle = oldAngleRoatate;
  bool moving = false;
  const Vec2 again{input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
  // With the stick at rest the last angle is kept, so the creature goes on facing the way it last
  // swam.
  if (again.x != 0.0f || again.y != 0.0f) {
    angle = SteeringAngle(again);
    oldAngleRoatate = angle;
    moving = true;
  }
  if (AnimController::LinkOnObj) AnimController::LinkOnObj->playerMoveAnimation(moving);

  if (rBody) rBody->MovePosition(target);
  bodyTransform->setRotationZ(angle - 90.0f);

  const float dt = world().deltaTime();
  // The timer is tested before it is reduced, so the speed returns to normal one frame after the
  // time has run out.
  if (TempSpeedCoef > 1.0f) {
    if (TempSpeedTimer > 0.0f) TempSpeedTimer -= dt;
    else TempSpeedCoef = 1.0f;
  }

  if (TempSpeedCoolDown > 0.0f) {
    TempSpeedCoolDown -= dt;
    // The fill grows as the cool-down shrinks: with 4 of 10 left it is 1 - 0.4 = 0.6.
    SetBoostFill(1.0f - TempSpeedCoolDown / static_cast<float>(All_Variables::temporalSpeedCoolDown));
  } else if (TempSpeedCoolDown < 0.0f) {
    SetBoostFill(1.0f);
    TempSpeedCoolDown = 0.0f;
    SetBoostInteractable(true);
  }
}

// Boost and cool-down start together, so the cool-down includes the boost itself. With times of 5
// and 20 the button is back 15 after the boost ends. A press during the cool-down changes nothing.
void PlayerController::useTempSpeed() {
  // Only during a running round: a press on the end-of-round screen would carry a boost
  // and its cool-down into the next round.
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || logic->getGameStatus() != GameLogic::INTERFACE_GAME) return;
  if (TempSpeedCoolDown > 0.0f) return;
  TempSpeedTimer = static_cast<float>(All_Variables::temporalSpeedTime);
  TempSpeedCoef = 1.5f;
  TempSpeedCoolDown = static_cast<float>(All_Variables::temporalSpeedCoolDown);
  SetBoostInteractable(false);
  SetBoostFill(0.0f);
}

// OnPlayerDeath clears only the cool-down; the speed, the timer and the button are restored here.
void PlayerController::ResetBoost() {
  TempSpeedCoef = 1.0f;
  TempSpeedTimer = 0.0f;
  TempSpeedCoolDown = 0.0f;
  SetBoostFill(1.0f);
  SetBoostInteractable(true);
}

void PlayerController::SetBoostFill(float fill) {
  if (objTmpSpeedAvailable) objTmpSpeedAvailable->setFillAmount(fill);
}

void PlayerController::SetBoostInteractable(bool on) {
  if (btnTempSpeed) btnTempSpeed->interactable = on;
}

}  // namespace ma
