/*
 * Watches the player's input and the round's state each frame and ticks off steering, boosting and
 * biting as each is first seen. Finish stores the result once all three are ticked, or once a
 * round that was seen running reaches the end screen. The last step of Update shows just the hints
 * still open.
 */
#include "hud/FirstRoundHints.h"

#include <cmath>

#include "core/GameLogic.h"
#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {

void FirstRoundHints::Start() {
  done_ = world().services().prefs->GetInt(kDoneKey) == 1;
  // Running one step at once gives the hints their right visibility from the start, whatever state
  // the scene left them in.
  Update();
}

void FirstRoundHints::Finish() {
  done_ = true;
  world().services().prefs->SetInt(kDoneKey, 1);
}

void FirstRoundHints::Update() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  const std::int32_t status = logic ? logic->getGameStatus() : 0;
  if (!done_ && logic && logic->plController) {
    if (status == GameLogic::INTERFACE_GAME) {
      playing_ = true;
      const Input& in = world().input();
      // The two axes are added, so a diagonal push of 0.2 and 0.2 counts as steering, while 0.2 on
      // one axis alone doesn't.
      if (std::fabs(in.GetAxis("Horizontal")) + std::fabs(in.GetAxis("Vertical")) > 0.3f) steered_ = true;
      const PlayerController& p = *logic->plController;
      if (p.TempSpeedTimer > 0.0f || p.TempSpeedCoolDown > 0.0f) boosted_ = true;
      const MonstersBattle* battle = MonstersBattle::Link;
      const bool bites = battle && battle->GameMode == MonstersBattle::gameMode::AddBites;
      // Outside the AddBites mode the bite counts as done, so its hint stays hidden and can't hold
      // up Finish.
      if (!bites || battle->delayDamageButton > 0.0f) bitten_ = true;
      if (steered_ && boosted_ && bitten_) Finish();
    } else if (playing_ && status == GameLogic::INTERFACE_END_GAME) {
      Finish();  // the first round is over, hints followed or not
    }
  }
  const bool round = !done_ && status == GameLogic::INTERFACE_GAME;
  SetActive(hintSteer, round && !steered_);
  SetActive(hintBoost, round && !boosted_);
  SetActive(hintBite, round && !bitten_);
}

}  // namespace ma
