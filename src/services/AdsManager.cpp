/*
 * Carries a reward from the network that showed a video to the callback a screen handed over.
 * Reports only raise atomic flags; Update lowers them on the main thread, counts skips and runs
 * the pending callback. There is one callback slot, not tied to a network, so any network's report
 * pays whatever is pending. Start subscribes to the networks, and Unsubscribe must run before the
 * object goes, because the handlers capture this.
 */
#include "services/AdsManager.h"

#include <spdlog/spdlog.h>

#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {

namespace {
constexpr const char* kPlacementRewardedVideo = "rewardedVideo";
}

// The atomics rule out a default copy. Only the identifiers are carried over; the copy starts with
// no networks, no pending callback and zero counts.
AdsManager::AdsManager(const AdsManager& other)
    : Component(other),
      AdNetworkARewardedIdANDROID(other.AdNetworkARewardedIdANDROID),
      AdNetworkBIdANDROID(other.AdNetworkBIdANDROID),
      AdNetworkARewardedIdIOS(other.AdNetworkARewardedIdIOS),
      AdNetworkBIdIOS(other.AdNetworkBIdIOS) {}

AdsManager::~AdsManager() {
  Unsubscribe();
  if (Instance == this) Instance = nullptr;
}

// Destroying the object does not stop this instance from reaching Start, so removed_ makes Start
// return before it could replace the first instance's handlers.
void AdsManager::Awake() {
  if (Instance && Instance != this) {
    removed_ = true;
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
}

void AdsManager::Start() {
  if (removed_) return;
  Services& services = world().services();
  rewardBasedVideo = services.adNetworkA;
  networkB_ = services.adNetworkB;
  networkC_ = services.adNetworkC;
  RequestRewardedVideo();
  if (networkB_) networkB_->Initialize(AdNetworkBIdANDROID);
  if (networkC_) {
    networkC_->SetEventHandler([this](const std::string& text) { onNetworkCEventReceived(text); });
    networkC_->Initialize();
    networkC_->PreloadRewardedInterstitial();
  }
}

void AdsManager::RequestRewardedVideo() {
  if (!rewardBasedVideo) return;
  // Both handlers are in place before the load begins, so no report can come ahead of them.
  rewardBasedVideo->SetRewardHandler([this] { HandleRewardBasedVideoRewarded(); });
  rewardBasedVideo->SetClosedHandler([this] { skippedReport_.store(true); });
  rewardBasedVideo->LoadAd(AdNetworkARewardedIdANDROID);
}

void AdsManager::OnDestroy() { Unsubscribe(); }

// Runs from OnDestroy and again from the destructor; the cleared pointers make the second call do
// nothing.
void AdsManager::Unsubscribe() {
  // Each call returns only once no report of that network is running into this object.
  if (rewardBasedVideo) rewardBasedVideo->SetRewardHandler(nullptr);
  if (rewardBasedVideo) rewardBasedVideo->SetClosedHandler(nullptr);
  if (networkB_) networkB_->ForgetResultHandlers();
  if (networkC_) networkC_->SetEventHandler(nullptr);
  rewardBasedVideo = nullptr;
  networkB_ = nullptr;
  networkC_ = nullptr;
}

void AdsManager::ShowRewardedVideo(RewardedVideoDelegate complete) {
  if (world().services().app.editor) return;  // the callers pay the reward themselves
  // The callback is stored even when no network is ready, replacing any earlier one, and waits for
  // a later report.
  rewarededVideoComplete = std::move(complete);
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    lastShown_ = "A";
    rewardBasedVideo->Show();
  } else if (networkB_ && networkB_->IsReady()) {
    lastShown_ = "B";
    networkB_->Show(kPlacementRewardedVideo,
                    [this](AdNetworkB::ShowResult result) { NetworkBRewardedComplete(result); });
  }
}

bool AdsManager::isRewardedAdsLoading() const {
  return (rewardBasedVideo && rewardBasedVideo->IsLoaded()) || (networkB_ && networkB_->IsReady());
}

void AdsManager::HandleRewardBasedVideoRewarded() { rewardedAdsIsWatched.store(true); }

void AdsManager::NetworkBRewardedComplete(AdNetworkB::ShowResult result) {
  // Skipped and failed pay nothing; the callback stays pending.
  if (result == AdNetworkB::ShowResult::Finished) rewardedAdsIsWatched.store(true);
  if (result == AdNetworkB::ShowResult::Skipped) skippedReport_.store(true);
}

void AdsManager::onNetworkCEventReceived(const std::string& text) {
  auto has = [&text](const char* word) { return text.find(word) != std::string::npos; };
  // Interstitial words are tested first, so "DISPLAYEDINTER REWARDAPPROVEDINFO" pays nothing. The
  // failure text must match exactly; with anything appended it goes on to the reward test.
  if (has("DISPLAYEDINTER") || has("HIDDENINTER") || has("LOADEDINTER") || text == "LOADINTERFAILED") return;
  if (has("REWARDAPPROVEDINFO")) rewardedAdsIsWatched.store(true);
  // "LOADEDREWARDED", "LOADREWARDEDFAILED", "HIDDENREWARDED" and anything else: nothing.
}

void AdsManager::Update() {
  // The exchange folds several reports into one: two closed reports between updates add 1.
  if (skippedReport_.exchange(false)) ++skipped_;
  PayIfWatched();
}

void AdsManager::PayIfWatched() {
  // Several reports before this step pay once; a report that arrives while the
  // callback runs stays for the next step.
  if (!rewardedAdsIsWatched.exchange(false)) return;
  // The flag is already lowered here, so a report with nothing pending is dropped and cannot pay a
  // later request.
  if (!rewarededVideoComplete) return;
  // The slot is emptied before the call, so a callback may request another video without its new
  // callback being wiped.
  RewardedVideoDelegate complete = std::move(rewarededVideoComplete);
  rewarededVideoComplete = nullptr;
  ++paid_;
  complete();
}

void AdsManager::OnApplicationFocus(bool) { world().setTimeScale(1.0f); }

void AdsManager::DidComplete() { rewardedAdsIsWatched.store(true); }

void AdsManager::DidWatched() { PayIfWatched(); }

void AdsManager::DidFail(const std::string&) { rewarededVideoComplete = nullptr; }

// Unlike a skipped result from B, this drops the pending callback.
void AdsManager::DidNotComplete() {
  rewarededVideoComplete = nullptr;
  ++skipped_;
}

void AdsManager::onAdStartedEvent() { spdlog::debug("onAdStartedEvent"); }

void AdsManager::onAdEndedEvent() { spdlog::debug("onAdEndedEvent"); }

void AdsManager::onAdViewedEvent(double watched, double length) {
  spdlog::debug("onAdViewedEvent. watched: {}, length: {}", watched, length);
}

void AdsManager::onCachedAdAvailableEvent() { spdlog::debug("onCachedAdAvailableEvent"); }

}  // namespace ma
