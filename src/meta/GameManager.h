#pragma once
// The round-end manager: the two reward offers of the end-of-round screen (recover by
// video, or double the round's DNA by video), each with a nine-second countdown on its
// button; the shop panel's switches; the sub-menu shown when the player cannot afford
// an improvement, whose reward video pays exactly the missing DNA, three videos an hour
// at most; the clean-up when the player leaves a finished round; and the counters of
// kills and deaths that, with a remote base, scale the bots' damage.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/remote_config.h"  // Connection
#include "meta/VideoOfferButton.h"
#include "meta/offer_screen.h"
#include "meta/video_cap_rules.h"
#include "platform/runtime/component.h"
#include "platform/runtime/sprite_renderer.h"

namespace ma {

class Button;
class GameObject;
class Image;
class Text;

class GameManager : public Component {
 public:
  static constexpr float kOfferSeconds = 9.0f;
  static constexpr std::int32_t kVideosPerWindow = video_cap::kVideosPerWindow;
  static constexpr std::int64_t kWindowSeconds = video_cap::kWindowSeconds;

  // The one instance, set when the component is created.
  static inline GameManager* Link = nullptr;

  GameManager() = default;
  GameManager(const GameManager&) = default;
  ~GameManager() override;

  // --- Filled in by the scene.
  std::vector<GameObject*> objects;  // switched off and on together
  GameObject* monster = nullptr;     // the menu's monster display
  GameObject* shop = nullptr;        // the shop panel
  Image* doublingDNAIcon = nullptr;
  GameObject* subMenuNoMoney = nullptr;
  std::array<Text*, 2> moneyNeedTxt{};  // the DNA missing; the watch-video button's label
  Text* txtButDoubleDNA = nullptr;
  Text* txtButRecover = nullptr;
  GameObject* objDoubleDNAButton = nullptr;
  GameObject* objRecoverButton = nullptr;
  std::vector<GameObject*> monsters;  // hidden together by HideMonster
  std::vector<Sprite> DNAIcons;       // element 0 is shown on doublingDNAIcon
  // What each offer says it gives (or that no video is to be had), and the buttons that
  // cannot be pressed while no video is to be had.
  Text* txtCaptionDoubleDNA = nullptr;
  Text* txtCaptionRecover = nullptr;
  Button* butDoubleDNA = nullptr;
  Button* butRecover = nullptr;
  Button* butWatchNoMoney = nullptr;  // the no-money sub-menu's watch-video button

  // --- State.
  float timerToHideDoubleDNABut = 0.0f;  // 0: idle
  float timerToHideRecoverBut = 0.0f;
  std::int32_t DNAPerRaund = 0;  // DNA gained since the last doubling
  bool showRecoverBut = false;   // the next end-of-round screen offers the doubling
  std::int32_t amountKills = 0;  // bots killed by anyone (every bot death counts)
  std::int32_t amountDeath = 0;  // deaths of the player
  float coeficientOfBotDamage = 0.0f;
  std::int32_t needMoney = 0;  // DNA missing for the improvement last refused
  std::int32_t needImpro = 0;  // the improvement last refused, asked again once the video pays

  void Awake() override;
  void Start() override;
  // The two countdowns, double-DNA first.
  void Update() override;

  // coeficientOfBotDamage = the remote float (0 when the service holds none).
  void GetValuesFromRs();
  void SetActiveAllFalse();
  void SetActiveAllTrue();
  void OpenShop();
  void CloseShop();
  void ShowNoMoneyMenu(std::int32_t improID);
  void SetNewTextInMenuNoEnough(std::int32_t improID);
  // The no-money reward video, three an hour at most.
  void ShowRewardAd();
  void AddMoneyForReward();
  // At every death: both countdowns start at 9 s.
  void RecoverGameButton();
  // The end-of-round screen shows one offer: recovery, or the doubling after a recovery.
  void ShowAdsButton();
  void RecoveryClickAds();
  void RestartGame();
  void DoubleDnaClickAds();
  void DoubleDNAperRaund();
  void SetAmountOfKills();
  void SetAmountOfDeath();
  // Leaving a finished round: the round's DNA rate starts over and the next round's
  // first death offers recovery.
  void ExitToMenu();
  void HideMonster();
  void ShowMonster();

  // Every gain of DNA, whatever its kind, counts toward the doubling.
  void AddRoundDNA(std::int32_t amount);

  // The texts of the countdown label and of the sub-menu.
  static std::string CountdownLabel(float secondsLeft);
  // The same into `out`, whose storage is kept (the countdown runs every frame).
  static void CountdownLabel(float secondsLeft, std::string& out);
  static std::string WatchVideoLabel(std::int32_t needMoney);
  static constexpr const char* kNoVideo = VideoOfferButton::kNoVideo;
  // While the hourly cap holds: when its window ends, in whole minutes rounded up.
  static std::string NextVideoLabel(std::int64_t secondsLeft);
  static std::string DoubleCaption(std::int32_t amount);
  static constexpr const char* kRecoverCaption = "WATCH: PLAY ON";
  // A network has a video to show (always, inside the editor).
  bool videoReady() const;

 private:
  void Countdown(float& timer, Text* label, GameObject* button);
  // What the offers say and whether they can be pressed, every frame: a network's
  // video comes and goes, and the hourly cap ends while the sub-menu is open.
  void RefreshOffers();
  // The no-money button's label: the cap's end, no video, or the offer.
  std::string NoMoneyLabel() const;
  bool CapInForce() const;
  // Once the no-money video has paid: the purchase the player asked for is asked again.
  void ResumePurchase();
  // Whole seconds since 1970 on the UTC clock.
  std::int64_t NowUtc() const;
  bool editor() const;
  // A recovery or doubling completion pays only on the end-of-round screen it was
  // offered on; leaving that screen (menu, play again) drops it.
  bool StillOnEndScreen(OfferScreen::Showing askedOn, const char* reward);

  Connection updated_;
  OfferScreen endScreen_;  // opened by ShowAdsButton, left by ExitToMenu
  bool resumePurchase_ = false;  // set by AddMoneyForReward, done in the next frame step
  std::int32_t needMonster_ = 0;  // the monster selected when the improvement was refused
  std::string countdownText_;  // the running offer's label, built in place each frame
  std::string doubleCaption_;        // the doubling button's caption as last written
  std::int32_t doubleShownFor_ = -1;  // the round's DNA that caption names
};

}  // namespace ma
