#include "meta/PauseMenu.h"

#include "core/GameLogic.h"
#include "core/pref_keys.h"
#include "hazards/SpawnerDeadZone.h"
#include "hud/DamageTxtManager.h"
#include "meta/MenuInterfaceController.h"
#include "meta/SoundManager.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/services.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "services/FBAnalyticsManager.h"

namespace ma {

PauseMenu::~PauseMenu() {
  if (Link == this) Link = nullptr;
}

void PauseMenu::Awake() { Link = this; }

void PauseMenu::Start() {
  if (objPausePanel) objPausePanel->SetActive(false);
  ShowSound();
}

void PauseMenu::Pause() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (paused_ || !logic || logic->getGameStatus() != GameLogic::INTERFACE_GAME) return;
  if (objPauseButton && !objPauseButton->activeInHierarchy()) return;
  paused_ = true;
  ShowSound();
  if (objPausePanel) objPausePanel->SetActive(true);
  if (SoundManager::LinkOnObj) SoundManager::LinkOnObj->playButtonClick();
}

void PauseMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (objPausePanel) objPausePanel->SetActive(false);
}

void PauseMenu::LeaveRound() {
  if (!paused_) return;
  Resume();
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

void PauseMenu::RemapReferences(const CloneMap& map) {
  objPausePanel = map.Map(objPausePanel);
  objPauseButton = map.Map(objPauseButton);
  txtSound = map.Map(txtSound);
}

}  // namespace ma
