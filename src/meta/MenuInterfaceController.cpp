#include "meta/MenuInterfaceController.h"

#include <spdlog/spdlog.h>

#include "core/GameLogic.h"
#include "core/pref_keys.h"
#include "meta/MarkController.h"
#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "meta/SkinController.h"
#include "meta/SoundManager.h"
#include "meta/nickname_filter.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "services/AdsManager.h"

namespace ma {
namespace {

GameObject* MenuMonsterDisplay() {
  GameLogic* logic = GameLogic::LinkOnObj;
  return logic ? logic->objUIMonster : nullptr;
}

}  // namespace

MenuInterfaceController::~MenuInterfaceController() {
  if (Link == this) Link = nullptr;
}

void MenuInterfaceController::Start() {
  updateSoundSprite();
  SetActive(subMenuAgainGame, false);
  // Every component starts in the same pass, GameLogic's start-up last, before the
  // next input can reach a button.
  if (butPlay) butPlay->interactable = true;
}

void MenuInterfaceController::updateSoundSprite() {
  // A stored value other than 1 counts as sound off, and the picture and the SoundManager are both
  // driven from this one reading.
  const bool on = world().services().prefs->GetInt(pref_keys::kSettingsSound) == 1;
  if (imgSoundSpr) imgSoundSpr->picture = on ? sprSoundOn.name : sprSoundOff.name;
  if (SoundManager* sound = SoundManager::LinkOnObj) {
    if (on) sound->onSound();
    else sound->offSound();
  }
}

void MenuInterfaceController::changeSoundSettings() {
  PreferenceStore& prefs = *world().services().prefs;
  prefs.SetInt(pref_keys::kSettingsSound, prefs.GetInt(pref_keys::kSettingsSound) == 1 ? 0 : 1);
  updateSoundSprite();
}

void MenuInterfaceController::inputChangeSymbol() {
  if (!inptInputName || filtering_) return;
  const std::string& text = inptInputName->text();
  if (text.empty()) return;
  const std::string kept = DropLastFilteredLetter(text);
  if (kept == text) return;
  filtering_ = true;
  inptInputName->setText(kept);
  filtering_ = false;
}

void MenuInterfaceController::inputSetName() {
  if (!inptInputName) return;
  // The whole text is filtered again here, because the check during typing deals with one letter
  // at a time. Storing comes before updateNickName so that the new name is already in the
  // preferences when it runs.
  world().services().prefs->SetString(pref_keys::kDataName, RemoveFilteredLetters(inptInputName->text()));
  if (GameLogic* logic = GameLogic::LinkOnObj) logic->updateNickName();
}

void MenuInterfaceController::butStartGame() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  logic->showInterface(GameLogic::INTERFACE_GAME);
  // butBackToMenu tests this status: while it is still INTERFACE_GAME, the rating check is skipped
  // and the main menu opens directly.
  logic->setGameStatus(GameLogic::INTERFACE_GAME);
  logic->startNewGame();
}

void MenuInterfaceController::butAgainGame() {
  againGame_.Open();
  SetActive(subMenuAgainGame, true);
  SetActive(MenuMonsterDisplay(), false);
}

void MenuInterfaceController::newAgainGameOk() {
  if (world().services().app.editor) {
    adsAgainGameShowed();
    return;
  }
  // A video that is not watched to the end changes nothing: the confirmation stays. One
  // watched after the player left the confirmation changes nothing either.
  if (AdsManager* ads = AdsManager::Instance)
    ads->ShowRewardedVideo([askedOn = againGame_.showing()] {
      MenuInterfaceController* menu = Link;
      if (!menu) return;
      const bool onView = menu->subMenuAgainGame && menu->subMenuAgainGame->activeInHierarchy();
      if (menu->againGame_.StillOn(askedOn, onView, "start over")) menu->adsAgainGameShowed();
    });
}

void MenuInterfaceController::adsAgainGameShowed() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (logic) {
    // The order matters: the old record is deleted before loading, and the roster index is back at
    // 0 before SetActiveMonster, which stores that index as the last monster and picks the
    // coefficient lists by it. The skin is dressed last, from the levels that were just loaded.
    logic->removePlayerData();
    // The first monster again: a monster whose unlock was just deleted stays selected
    // no longer.
    MonstersManager* roster = MonstersManager::Link;
    if (roster) roster->currentMonster = 0;
    logic->loadPlayerData();
    if (roster) roster->SetActiveMonster();
    if (logic->shopController) logic->shopController->updateInterfaceElement();
    if (SkinController::Link) SkinController::Link->ChangeSkin(0);
    if (SkinController::Link && logic->objMenuMonster)
      SkinController::Link->changeSkin(*logic->objMenuMonster, logic->getPlayerImprove(GameLogic::IMPROVE_DAMAGE),
                                       logic->getPlayerImprove(GameLogic::IMPROVE_HEALTH),
                                       logic->getPlayerImprove(GameLogic::IMPROVE_SPEED));
    // The record's name and sound setting are gone with it: show what now holds.
    logic->updateNickName();
  }
  // These two steps stand outside the GameLogic check, so the confirmation closes and the menu's
  // monster returns even when there was no record to reset.
  updateSoundSprite();
  newAgainGameCancel();
}

void MenuInterfaceController::newAgainGameCancel() {
  againGame_.Leave();
  SetActive(MenuMonsterDisplay(), true);
  SetActive(subMenuAgainGame, false);
}

void MenuInterfaceController::ClickOnSocialButton() {
  const Services& services = world().services();
  if (services.url && !services.url->Open(services.app.socialPageUrl))
    spdlog::warn("social page: the address '{}' was not opened", services.app.socialPageUrl);
}

void MenuInterfaceController::butBackToMenu() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  if (logic->getGameStatus() != GameLogic::INTERFACE_GAME) {
    PreferenceStore& prefs = *world().services().prefs;
    const std::int32_t showAt = prefs.HasKey(pref_keys::kNextShow) ? ClampToInt32(prefs.GetInt(pref_keys::kNextShow))
                                                                    : pref_keys::kNextShowWhenAbsent;
    if (showAt == ClampToInt32(prefs.GetInt(pref_keys::kDataRateShowCount)) && MarkController::Link) {
      // The prompt opens over the menu, never over the game-over panel: closing it
      // leaves the player on the menu.
      logic->showInterface(GameLogic::INTERFACE_MAIN_MENU);
      MarkController::Link->showMarkMenu();
      prefs.SetInt(pref_keys::kDataRateShowCount, 0);
      return;
    }
  }
  logic->showInterface(GameLogic::INTERFACE_MAIN_MENU);
}

void MenuInterfaceController::ShowMarkMenu() {
  if (MarkController::Link) MarkController::Link->showMarkMenu();
  // Once the player has rated, the prompt never comes back by itself: the count keeps
  // its mark, and only this control shows the prompt.
  PreferenceStore& prefs = *world().services().prefs;
  if (prefs.GetInt(pref_keys::kDataRateShowCount) != pref_keys::kRateShowCountRated)
    prefs.SetInt(pref_keys::kDataRateShowCount, 0);
}

}  // namespace ma
