#pragma once
// The reward-video service: one long-lived component between the game and the three
// ad networks. A screen that offers something for a video hands it a callback; the
// service shows A's video when one is loaded, else B's placement, and runs the callback
// once, on the main thread, in the frame step after a network reports a watched video.
//
// Threads: the networks' report handlers run on the networks' own threads and only set
// rewardedAdsIsWatched; the frame step consumes it with one atomic exchange. The
// pending callback and every entry point stay on the main thread.

#include <atomic>
#include <functional>
#include <string>

#include "platform/services/ad_networks.h"
#include "platform/runtime/component.h"

namespace ma {

class AdsManager : public Component {
 public:
  using RewardedVideoDelegate = std::function<void()>;

  // The one instance; a second AdsManager removes itself when it is created.
  static inline AdsManager* Instance = nullptr;

  AdsManager() = default;
  AdsManager(const AdsManager& other);
  ~AdsManager() override;

  // --- Scene settings.
  std::string AdNetworkARewardedIdANDROID;
  std::string AdNetworkBIdANDROID;
  std::string AdNetworkARewardedIdIOS;  // nothing reads the iOS identifiers
  std::string AdNetworkBIdIOS;

  // --- State.
  AdNetworkA* rewardBasedVideo = nullptr;  // A's shared rewarded-video object
  std::atomic<bool> rewardedAdsIsWatched{false};
  RewardedVideoDelegate rewarededVideoComplete;

  void Awake() override;
  // Start-up: A's one load, B's and C's initialisation, in that order.
  void Start() override;
  // Pays a watched video: the pending callback runs once, then the slot is empty.
  void Update() override;
  void OnDestroy() override;
  // Gaining or losing focus sets the game-time scale back to 1.
  void OnApplicationFocus(bool focused) override;
  // After the game's frame steps: a video reported during a frame pays in that frame.
  int executionOrder() const override { return 1000; }

  void ShowRewardedVideo(RewardedVideoDelegate complete);
  // A's video is loaded, or B is ready.
  bool isRewardedAdsLoading() const;

  // --- Report handlers (any thread).
  void HandleRewardBasedVideoRewarded();
  void NetworkBRewardedComplete(AdNetworkB::ShowResult result);
  void onNetworkCEventReceived(const std::string& text);

  // --- Entry points answering messages addressed to the service by name (main thread).
  void DidComplete();
  void DidWatched();
  void DidFail(const std::string& text);
  void DidNotComplete();
  void DidFetch() {}
  void onAdStartedEvent();
  void onAdEndedEvent();
  void onAdViewedEvent(double watched, double length);
  void onCachedAdAvailableEvent();

  // --- For the state report.
  bool hasPendingCallback() const { return static_cast<bool>(rewarededVideoComplete); }
  // "A", "B" or "" (none shown yet).
  const std::string& lastNetworkShown() const { return lastShown_; }
  // Callbacks run; a completion whose screen was left runs and pays nothing itself.
  int videosPaid() const { return paid_; }
  // Videos the player closed before their end (A's closed event, B's result skipped, or
  // the entry point DidNotComplete), counted on the main thread: the screens tell the player that
  // nothing is paid.
  int videosSkipped() const { return skipped_; }

 private:
  void RequestRewardedVideo();
  void PayIfWatched();
  void Unsubscribe();

  AdNetworkB* networkB_ = nullptr;
  AdNetworkC* networkC_ = nullptr;
  std::string lastShown_;
  int paid_ = 0;
  int skipped_ = 0;
  std::atomic<bool> skippedReport_{false};  // set on A's or B's thread, counted in the frame step
  bool removed_ = false;  // a second instance, going away at once
};

}  // namespace ma
