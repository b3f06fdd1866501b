/*
 * Holds a round still through a paused flag and a countdown in logic steps, which HoldRound turns
 * into one wait-or-run answer for the host. Pause drops the countdown and StartCountdown refuses
 * while paused, so the two are not in force together. A countdown starts and carries on only while
 * the game status is that of a running round.
 */
#include "meta/PauseMenu.h"

#include <cmath>
#include <string>

#include "core/GameLogic.h"
#include "core/pref_keys.h"
#include "hazards/SpawnerDeadZone.h"
#include "hud/DamageTxtManager.h"
#include "meta/MenuInterfaceController.h"
#include "meta/SoundManager.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "services/FBAnalyticsManager.h"

namespace ma {

PauseMenu::~PauseMenu() {
  if (Link == this) Link = nullptr;
}

void PauseMenu::Awake() { Link = this; }

void PauseMenu::Start() {
  SetActive(objPausePanel, false);
  ShowSound();
  ShowCountdown();
}

void PauseMenu::Pause(bool click) {
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (paused_ || !logic || logic->getGameStatus() != GameLogic::INTERFACE_GAME) return;
  // Once a pause button is assigned, hiding it blocks every way into the pause, not just the
  // click.
  if (objPauseButton && !objPauseButton->activeInHierarchy()) return;
  paused_ = true;
  CancelCountdown();
  ShowSound();
  SetActive(objPausePanel, true);
  if (click && SoundManager::LinkOnObj) SoundManager::LinkOnObj->playButtonClick();
}

void PauseMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  SetActive(objPausePanel, false);
  StartCountdown();
}

void PauseMenu::StartCountdown() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (paused_ || !logic || logic->getGameStatus() != GameLogic::INTERFACE_GAME) return;
  // Rounded rather than cut, so a quotient that lands just below a whole number loses no step:
  // with a step of 0.02 s, 3 s gives 150.
  countdownFrames_ = static_cast<int>(std::lround(kCountdownSeconds / World::kFixedStep));
  ShowCountdown();
}

void PauseMenu::CancelCountdown() {
  countdownFrames_ = 0;
  ShowCountdown();
}

int PauseMenu::countdownShown() const {
  if (countdownFrames_ <= 0) return 0;
  // Rounds up, so 2.3 s left shows 3. The small subtraction keeps a product a hair above 2 from
  // showing 3 as well.
  return static_cast<int>(std::ceil(static_cast<double>(countdownFrames_) * World::kFixedStep - 1e-6));
}

bool PauseMenu::HoldRound() {
  if (paused_) return true;
  if (countdownFrames_ <= 0) return false;
  // The round may have ended meanwhile (its exit): nothing left to wait for.
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || logic->getGameStatus() != GameLogic::INTERFACE_GAME) {
    CancelCountdown();
    return false;
  }
  // The step that reaches 0 hides the number and still holds the round, so a countdown of 150
  // steps holds exactly 150 calls.
  --countdownFrames_;
  ShowCountdown();
  return true;
}

void PauseMenu::ShowCountdown() {
  const int shown = countdownShown();
  if (objCountdown && objCountdown->activeSelf() != (shown > 0)) objCountdown->SetActive(shown > 0);
  if (txtCountdown && shown > 0) {
    const std::string text = std::to_string(shown);
    if (txtCountdown->text() != text) txtCountdown->setText(text);
  }
}

void PauseMenu::LeaveRound() {
  if (!paused_) return;
  // The status is still that of a running round here, so Resume starts a countdown; the cancel has
  // to follow it.
  Resume();
  CancelCountdown();
  if (SpawnerDeadZone* spawner = SpawnerDeadZone::Link) {
    spawner->DeleteDeadZone();
    spawner->amount = 1;
    spawner->timer = 0.0f;
  }
  if (DamageTxtManager::Link) DamageTxtManager::Link->DisableAllZones();
  // The round's time ends here, as at the end-of-round exit, and is reported on the
  // next frame: the menu's time is no part of it, nor of the next round's.
  if (FBAnalyticsManager::Link) FBAnalyticsManager::Link->EndGameResetBoolean();
  if (GameLogic* logic = GameLogic::LinkOnObj) logic->setGameStatus(GameLogic::INTERFACE_END_GAME);
}

void PauseMenu::SwitchSound() {
  // The menu's own switch, so its button's picture follows too.
  if (MenuInterfaceController* menu = MenuInterfaceController::Link) menu->changeSoundSettings();
  ShowSound();
}

void PauseMenu::ShowSound() {
  if (!txtSound) return;
  const bool on = world().services().prefs && world().services().prefs->GetInt(pref_keys::kSettingsSound) == 1;
  txtSound->setText(on ? "SOUND: ON" : "SOUND: OFF");
}

}  // namespace ma
