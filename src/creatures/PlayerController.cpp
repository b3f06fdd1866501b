/*
 * Sets the player's health at the scene start and closes the round at the player's death. The
 * death clears the arena and the damage numbers, moves GameLogic to the end screen, resets
 * steering and cool-down, and finally updates the stored death count. Scene components are reached
 * through their links and skipped when absent, but the preference store is required.
 */
#include "creatures/PlayerController.h"

#include "core/GameLogic.h"
#include "core/pref_keys.h"
#include "creatures/AnimController.h"
#include "hazards/SpawnerDeadZone.h"
#include "hud/DamageTxtManager.h"
#include "meta/GameManager.h"
#include "services/FBAnalyticsManager.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {

void PlayerController::Start() {
  pMaxHealth = 100.0f;
  if (GameLogic::LinkOnObj) GameLogic::LinkOnObj->setPlayerHealth(100.0f);
  if (objTmpSpeedAvailable) objTmpSpeedAvailable->setFillAmount(1.0f);
}

void PlayerController::OnPlayerDeath() {
  if (GameManager::Link) GameManager::Link->RecoverGameButton();
  // Every zone goes and no new wave comes until the next round starts.
  if (SpawnerDeadZone* spawner = SpawnerDeadZone::Link) {
    spawner->DeleteDeadZone();
    spawner->amount = 1;
    spawner->timer = 0.0f;
  }
  if (FBAnalyticsManager::Link) FBAnalyticsManager::Link->EndGameResetBoolean();
  if (DamageTxtManager::Link) DamageTxtManager::Link->DisableAllZones();
  if (GameLogic* logic = GameLogic::LinkOnObj) {
    logic->showInterface(GameLogic::INTERFACE_END_GAME);
    // From here on Update, eatFood and useTempSpeed return early, since they act only under
    // INTERFACE_GAME.
    logic->setGameStatus(GameLogic::INTERFACE_END_GAME);
  }
  if (AnimController::LinkOnObj) AnimController::LinkOnObj->playerMoveAnimation(false);
  // Update subtracts 90 from this angle, so the next round starts with a body Z of 0 until the
  // stick is moved.
  oldAngleRoatate = 90.0f;
  TempSpeedCoolDown = 0.0f;
  if (GameManager::Link) GameManager::Link->SetAmountOfDeath();

  // One more death toward the rating prompt, until it reaches the showing count or the
  // player has rated.
  PreferenceStore& prefs = *world().services().prefs;
  const std::int32_t showAt = prefs.HasKey(pref_keys::kNextShow) ? ClampToInt32(prefs.GetInt(pref_keys::kNextShow))
                                                                  : pref_keys::kNextShowWhenAbsent;
  const std::int32_t count = ClampToInt32(prefs.GetInt(pref_keys::kDataRateShowCount));
  // A count already past showAt differs from it and goes on growing, which is why the addition
  // saturates.
  if (count != showAt && count != pref_keys::kRateShowCountRated)
    prefs.SetInt(pref_keys::kDataRateShowCount, SaturatingAdd(count, 1));
}

}  // namespace ma
