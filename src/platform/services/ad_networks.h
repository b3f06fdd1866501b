#pragma once
// The three ad network SDKs the reward-video service speaks to, as the game sees them.
// A real SDK reports on threads of its own: every report handler below may be called
// from any thread, so a receiver only hands the report over (an atomic flag) and acts
// on it in its next frame step. Everything else is called on the main thread.

#include <functional>
#include <string>

namespace ma {

// Network A: one shared rewarded-video object.
class AdNetworkA {
 public:
  using RewardHandler = std::function<void()>;
  virtual ~AdNetworkA() = default;
  // The reward event ("watched to the end"). An empty handler unsubscribes; once this
  // returns, the earlier handler is not running and will not be called again.
  virtual void SetRewardHandler(RewardHandler handler) = 0;
  // Loads a video for an ad unit, with an empty request (no targeting, no test devices).
  virtual void LoadAd(const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; does nothing when none is loaded.
  virtual void Show() = 0;
  // The video was closed before its end (nothing is paid). As SetRewardHandler; an SDK
  // without this event never calls it.
  using ClosedHandler = std::function<void()>;
  virtual void SetClosedHandler(ClosedHandler) {}
};

// Network B: placements, each shown with a result callback.
class AdNetworkB {
 public:
  enum class ShowResult { Finished, Skipped, Failed };
  using ResultHandler = std::function<void(ShowResult)>;
  virtual ~AdNetworkB() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  // Whether the default placement has a video.
  virtual bool IsReady() const = 0;
  virtual void Show(const std::string& placement, ResultHandler onResult) = 0;
  // Drops result callbacks not yet called (their receiver is going); once this
  // returns, none of them is running.
  virtual void ForgetResultHandlers() = 0;
};

// Network C: events as text.
class AdNetworkC {
 public:
  using EventHandler = std::function<void(const std::string& event)>;
  virtual ~AdNetworkC() = default;
  // Where events go; an empty handler unsubscribes (as for A).
  virtual void SetEventHandler(EventHandler handler) = 0;
  virtual void Initialize() = 0;
  // Preloads the rewarded interstitial of the default zone.
  virtual void PreloadRewardedInterstitial() = 0;
};

const char* ShowResultName(AdNetworkB::ShowResult result);

}  // namespace ma
