/*
 * Runs the rewarded-video offers: recovery and DNA doubling on the end screen, and the missing DNA
 * for a purchase the player cannot afford. Each frame counts down the two end-screen offers,
 * resumes a purchase that a video has paid for, and refreshes buttons and captions. The end-screen
 * callbacks carry the showing they were asked on and pay only if it is still up; the purchase
 * callback pays and leaves a flag for the next Update. The cap on purchase videos rests on two
 * stored preferences, a count of shows and the end of a time window.
 */
#include "meta/GameManager.h"

#include <charconv>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "core/GameLogic.h"
#include "core/dna_text.h"
#include "core/pref_keys.h"
#include "core/remote_keys.h"
#include "hud/DNAProgressBarController.h"
#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "meta/SoundManager.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "services/AdsManager.h"

namespace ma {
namespace {

void SetText(Text* label, const std::string& text) {
  if (label) label->setText(text);
}

void SetTextIfChanged(Text* label, const char* text) {
  if (label && label->text() != text) label->setText(text);
}

}  // namespace

GameManager::~GameManager() {
  // Clears Link only if it still points here, so destroying an older manager does not unregister a
  // newer one.
  if (Link == this) Link = nullptr;
}

void GameManager::Awake() { Link = this; }

void GameManager::Start() {
  SetActiveAllFalse();
  if (doublingDNAIcon && !DNAIcons.empty()) doublingDNAIcon->picture = DNAIcons[0].name;
  amountKills = 0;
  amountDeath = 0;
  updated_ = world().remote().Connect([this] { GetValuesFromRs(); });
  // Read once now as well, so the coefficient does not wait for a remote update.
  GetValuesFromRs();
  showRecoverBut = false;
}

void GameManager::GetValuesFromRs() {
  coeficientOfBotDamage = world().remote().GetFloat(remote_keys::kCoeficientOfBotDamage);
}

std::string GameManager::CountdownLabel(float secondsLeft) {
  std::string label;
  CountdownLabel(secondsLeft, label);
  return label;
}

// Fills the caller's string so that its storage can be reused from frame to frame. to_chars writes
// no terminator, which is why the digits are appended up to the end pointer it returns.
void GameManager::CountdownLabel(float secondsLeft, std::string& out) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, ToInt(secondsLeft)).ptr;
  out.assign("<color=#990000><size=20> ");
  out.append(digits, end);
  out.append(" sec left</size></color>");
}

std::string GameManager::NextVideoLabel(std::int64_t secondsLeft) {
  // Rounds up to whole minutes and never goes below 1: 61 seconds give (61 + 59) / 60 = 2, while
  // 60, 0 or a time already past give 1.
  const std::int64_t minutes = secondsLeft <= 60 ? 1 : (secondsLeft + 59) / 60;
  return "Video unavailable\n(Next video in " + std::to_string(minutes) + " min)";
}

std::string GameManager::DoubleCaption(std::int32_t amount) { return "WATCH: +" + DnaText(amount) + " DNA"; }

bool GameManager::videoReady() const {
  // The editor needs no video, because the click handlers grant the reward directly there.
  if (editor()) return true;
  return AdsManager::Instance && AdsManager::Instance->isRewardedAdsLoading();
}

std::string GameManager::WatchVideoLabel(std::int32_t need) {
  return "Watch video\n<size=15>(GET <color=#009000>" + std::to_string(need) + "</color> DNA)</size>";
}

void GameManager::Update() {
  Countdown(timerToHideDoubleDNABut, txtButDoubleDNA, objDoubleDNAButton);
  Countdown(timerToHideRecoverBut, txtButRecover, objRecoverButton);
  if (resumePurchase_) ResumePurchase();
  RefreshOffers();
}

void GameManager::RefreshOffers() {
  const bool ready = videoReady();
  // Never a button that does nothing: without a video the offers say so and wait.
  if (butRecover) butRecover->interactable = ready;
  if (butDoubleDNA) butDoubleDNA->interactable = ready;
  // Written only when they change: a frame on the menu or in a round builds no text here.
  SetTextIfChanged(txtCaptionRecover, ready ? kRecoverCaption : kNoVideo);
  // The doubling caption is rebuilt when the round's DNA changes, and also when the label holds
  // some other text, as it does after kNoVideo was shown.
  if (!ready) {
    SetTextIfChanged(txtCaptionDoubleDNA, kNoVideo);
  } else if (txtCaptionDoubleDNA && (DNAPerRaund != doubleShownFor_ || txtCaptionDoubleDNA->text() != doubleCaption_)) {
    doubleShownFor_ = DNAPerRaund;
    doubleCaption_ = DoubleCaption(DNAPerRaund);
    txtCaptionDoubleDNA->setText(doubleCaption_);
  }
  // Refreshed while the menu is open, since the minutes left and the video's readiness change
  // under it.
  if (subMenuNoMoney && subMenuNoMoney->activeInHierarchy()) {
    SetText(moneyNeedTxt[1], NoMoneyLabel());
    if (butWatchNoMoney) butWatchNoMoney->interactable = ready && !CapInForce();
  }
}

// Needs both a window that still holds and a full count. A full count whose window is over blocks
// nothing, and ShowRewardAd then starts it again from 0.
bool GameManager::CapInForce() const {
  const PreferenceStore& prefs = *world().services().prefs;
  return video_cap::WindowHolds(prefs.GetInt(pref_keys::kNowUnixTime), NowUtc()) &&
         video_cap::ReadShows(prefs.GetInt(pref_keys::kAdsShows)) >= kVideosPerWindow;
}

std::string GameManager::NoMoneyLabel() const {
  // The cap is tested first, so the player sees the waiting time even when a video is ready.
  if (CapInForce())
    return NextVideoLabel(world().services().prefs->GetInt(pref_keys::kNowUnixTime) - NowUtc());
  if (!videoReady()) return kNoVideo;
  return WatchVideoLabel(needMoney);
}

void GameManager::ResumePurchase() {
  // Cleared before any check, so one payment leads to at most one attempt to buy.
  resumePurchase_ = false;
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || !logic->shopController || needImpro <= 0) return;
  // Only on the menu the question was asked on, for the same monster, with nothing
  // else open over it: a video that paid while the player went on to play only pays.
  const bool onMenu = logic->objMainMenu && logic->objMainMenu->activeInHierarchy();
  const MonstersManager* roster = MonstersManager::Link;
  // With no roster there is nothing to compare, and the monster counts as unchanged.
  const bool sameMonster = !roster || roster->currentMonster == needMonster_;
  const GameObject* confirm = logic->shopController->subConfirmMenuBuy;
  const bool free = !(confirm && confirm->activeInHierarchy()) && !(subMenuNoMoney && subMenuNoMoney->activeInHierarchy());
  if (onMenu && sameMonster && free) logic->shopController->buyImpro(needImpro);
  // The request is dropped whether or not the purchase was tried, so it cannot come up again once
  // the player returns to the menu.
  needImpro = 0;
}

// The timer's sign is its state: positive counts down, negative has just run out, 0 is idle. With
// 0.01 s left and a 0.016 s frame it becomes -0.006, and the next call hides the button and rests
// the timer at 0.
void GameManager::Countdown(float& timer, Text* label, GameObject* button) {
  if (timer > 0.0f) {
    timer -= world().deltaTime();
    CountdownLabel(timer, countdownText_);
    SetText(label, countdownText_);
  } else if (timer < 0.0f) {
    SetActive(button, false);
    timer = 0.0f;
  }
}

void GameManager::SetActiveAllFalse() {
  for (GameObject* o : objects) SetActive(o, false);
}

void GameManager::SetActiveAllTrue() {
  for (GameObject* o : objects) SetActive(o, true);
}

void GameManager::OpenShop() {
  SetActive(shop, true);
  SetActive(subMenuNoMoney, false);
  SetActive(monster, false);
}

void GameManager::CloseShop() {
  SetActive(shop, false);
  SetActive(subMenuNoMoney, false);
  SetActive(monster, true);
}

// The monster is hidden behind this menu as it is behind the shop; CloseShop closes both and
// brings it back.
void GameManager::ShowNoMoneyMenu(std::int32_t improID) {
  SetActive(subMenuNoMoney, true);
  SetActive(monster, false);
  SetNewTextInMenuNoEnough(improID);
}

std::int64_t GameManager::NowUtc() const {
  const Clock* clock = world().services().clock;
  return clock ? clock->NowUtc() : 0;
}

bool GameManager::editor() const { return world().services().app.editor; }

void GameManager::SetNewTextInMenuNoEnough(std::int32_t improID) {
  needImpro = improID;
  // Remembered so that ResumePurchase can refuse to buy for a different monster after the video.
  needMonster_ = MonstersManager::Link ? MonstersManager::Link->currentMonster : 0;
  const GameLogic* logic = GameLogic::LinkOnObj;
  const ShopController* shopController = logic ? logic->shopController : nullptr;
  const std::int64_t dna = logic ? logic->getPlayerExp() : 0;
  const std::int64_t price = shopController ? shopController->getCostImpro(improID) : 0;
  // In 64 bits: the difference of two int32 values can pass the int32 range.
  needMoney = ClampToInt32(std::llabs(dna - price));
  // The shortfall is both the number shown and the amount a video pays: 40 DNA against a price of
  // 100 gives 60.
  SetText(moneyNeedTxt[0], std::to_string(needMoney));
  SetText(moneyNeedTxt[1], WatchVideoLabel(needMoney));

  const PreferenceStore& prefs = *world().services().prefs;
  const std::int64_t now = NowUtc();
  const std::int64_t windowEnd = prefs.GetInt(pref_keys::kNowUnixTime);
  const std::int64_t shows = prefs.GetInt(pref_keys::kAdsShows);
  spdlog::info("ActualTime: {} _ availableTime: {} _ ShowCnt: {}", now, windowEnd, shows);
  if (CapInForce()) spdlog::info("{}\n{}\n{}", now, windowEnd, shows);
  // The offer, the cap's end or no video; the frame step keeps it up to date.
  SetText(moneyNeedTxt[1], NoMoneyLabel());
  if (butWatchNoMoney) butWatchNoMoney->interactable = videoReady() && !CapInForce();
}

void GameManager::ShowRewardAd() {
  PreferenceStore& prefs = *world().services().prefs;
  const std::int64_t now = NowUtc();
  std::int32_t shows = video_cap::ReadShows(prefs.GetInt(pref_keys::kAdsShows));
  // The window has passed (or lies further ahead than an hour): the count starts over.
  // A count below three is never reset.
  if (!video_cap::WindowHolds(prefs.GetInt(pref_keys::kNowUnixTime), now) && shows >= kVideosPerWindow) {
    shows = 0;
    prefs.SetInt(pref_keys::kAdsShows, shows);
  }
  // With a full count and a running window no video starts, but the click still sounds and the
  // menus still close.
  if (shows < kVideosPerWindow) {
    if (editor()) AddMoneyForReward();
    else if (AdsManager::Instance) AdsManager::Instance->ShowRewardedVideo([this] { AddMoneyForReward(); });
    // Counts the request, not the payment. The request that fills the count also stores the end of
    // the window, which is what starts the cap.
    ++shows;
    prefs.SetInt(pref_keys::kAdsShows, shows);
    spdlog::info("Ads");
    // Whole seconds in 64 bits, saturated: the end of the window never wraps.
    if (shows == kVideosPerWindow) prefs.SetInt(pref_keys::kNowUnixTime, video_cap::WindowEnd(now));
  }
  if (SoundManager::LinkOnObj) SoundManager::LinkOnObj->playButtonClick();
  CloseShop();
}

void GameManager::AddMoneyForReward() {
  if (GameLogic::LinkOnObj) GameLogic::LinkOnObj->addPlayerExp(needMoney, GameLogic::typeofReceivedExp::purchase);
  // Only a flag, because in the editor this runs inside ShowRewardAd before the menus are closed,
  // and ResumePurchase does not buy while the no-money menu is open.
  resumePurchase_ = true;
}

void GameManager::RecoverGameButton() {
  // Starts both countdowns, so it does not matter which of the two buttons ShowAdsButton puts up.
  timerToHideDoubleDNABut = kOfferSeconds;
  timerToHideRecoverBut = kOfferSeconds;
}

// showRecoverBut is true once the player has recovered. The first death therefore offers recovery,
// RestartGame sets the flag, and the next death offers doubling and clears it again.
void GameManager::ShowAdsButton() {
  endScreen_.Open();
  // One offer at a time: a doubling offer still counting down from a round the player
  // left early goes when the next round's first death offers recovery.
  if (!showRecoverBut) {
    SetActive(objDoubleDNAButton, false);
    SetActive(objRecoverButton, true);
  } else {
    SetActive(objRecoverButton, false);
    SetActive(objDoubleDNAButton, true);
    showRecoverBut = false;
  }
}

bool GameManager::StillOnEndScreen(OfferScreen::Showing askedOn, const char* reward) {
  const GameLogic* logic = GameLogic::LinkOnObj;
  // An open end screen is not proof enough, since it may belong to a later death; askedOn says
  // which showing the video was started from.
  const bool onView = logic && logic->objEndGameMenu && logic->objEndGameMenu->activeInHierarchy();
  return endScreen_.StillOn(askedOn, onView, reward);
}

void GameManager::RecoveryClickAds() {
  // The callback goes through Link rather than this, because the manager may be gone when the
  // video ends, and its destructor clears Link. The showing is captured at the click, not when the
  // reward arrives.
  if (editor()) RestartGame();
  else if (AdsManager::Instance)
    AdsManager::Instance->ShowRewardedVideo([askedOn = endScreen_.showing()] {
      if (GameManager* m = Link; m && m->StillOnEndScreen(askedOn, "recovery")) m->RestartGame();
    });
  // Hidden at once, so the same offer cannot be clicked again while its video runs.
  SetActive(objRecoverButton, false);
}

void GameManager::RestartGame() {
  if (GameLogic::LinkOnObj) GameLogic::LinkOnObj->RecoverPlayer();
  showRecoverBut = true;
}

void GameManager::DoubleDnaClickAds() {
  if (editor()) DoubleDNAperRaund();
  else if (AdsManager::Instance)
    AdsManager::Instance->ShowRewardedVideo([askedOn = endScreen_.showing()] {
      if (GameManager* m = Link; m && m->StillOnEndScreen(askedOn, "doubling")) m->DoubleDNAperRaund();
    });
  SetActive(objDoubleDNAButton, false);
}

void GameManager::DoubleDNAperRaund() {
  if (GameLogic::LinkOnObj) GameLogic::LinkOnObj->addPlayerExp(DNAPerRaund, GameLogic::typeofReceivedExp::bonus);
  showRecoverBut = false;
  // Zeroed only after the payment has used it; a repeated grant then adds 0 until AddRoundDNA
  // counts again.
  DNAPerRaund = 0;
}

// The round's totals stop at the int32 limit instead of wrapping round to negative.
void GameManager::AddRoundDNA(std::int32_t amount) { DNAPerRaund = SaturatingAdd(DNAPerRaund, amount); }

void GameManager::SetAmountOfKills() { amountKills = SaturatingAdd(amountKills, 1); }

void GameManager::SetAmountOfDeath() { amountDeath = SaturatingAdd(amountDeath, 1); }

void GameManager::ExitToMenu() {
  if (DNAProgressBarController::Link) DNAProgressBarController::Link->ResetReceivedDNA();
  // Cleared on leaving, so the first death of the next round offers recovery even if this round's
  // recovery was used.
  showRecoverBut = false;
  endScreen_.Leave();
}

// Switches off the whole list; ShowMonster does not undo this itself but leaves the choice to
// MonstersManager, which holds the current monster.
void GameManager::HideMonster() {
  for (GameObject* o : monsters) SetActive(o, false);
}

void GameManager::ShowMonster() {
  if (MonstersManager::Link) MonstersManager::Link->SetActiveMonster();
}

}  // namespace ma
