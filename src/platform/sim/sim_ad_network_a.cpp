/*
 * Acts as an ad network with room for one video: a load fills the slot, a show empties it. The
 * ending is then reported by a handler called on thread_. mutex_ guards the load state and
 * handlerMutex_ the handlers, so a running handler can still ask IsLoaded().
 */
#include "platform/sim/sim_ad_network_a.h"

#include "platform/sim/video_screen.h"

namespace ma {

SimAdNetworkA::SimAdNetworkA(VideoScreen& screen) : screen_(screen) {}

SimAdNetworkA::~SimAdNetworkA() { thread_.Stop(); }

// Waits out a running handler, so the old one is not called after this returns. A handler must not
// call this itself: the mutex is not recursive.
void SimAdNetworkA::SetRewardHandler(RewardHandler handler) {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  handler_ = std::move(handler);
}

void SimAdNetworkA::SetClosedHandler(ClosedHandler handler) {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  closed_ = std::move(handler);
}

void SimAdNetworkA::LoadAd(const std::string& adUnitId) {
  thread_.Post([this, adUnitId] {
    std::lock_guard<std::mutex> lock(mutex_);
    unit_ = adUnitId;
    // A load while fill_ is false also drops a video already waiting.
    loaded_ = fill_;
    ++loads_;
  });
  thread_.Drain();
}

bool SimAdNetworkA::IsLoaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loaded_;
}

void SimAdNetworkA::Show() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loaded_) return;
    // Cleared before Begin, so an overlapping Show() returns early.
    loaded_ = false;
  }
  const bool shown = screen_.Begin("A", [this](bool watched) {
    // A watched video fires the reward handler, not the closed one.
    if (watched) {
      InjectReward();
    } else {
      thread_.Post([this] { FireClosed(); });
      thread_.Drain();
    }
  });
  if (!shown) {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = true;  // another video is on screen: this one stays loaded
  }
}

void SimAdNetworkA::SetFill(bool hasVideo) {
  std::lock_guard<std::mutex> lock(mutex_);
  fill_ = hasVideo;
}

bool SimAdNetworkA::fill() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fill_;
}

void SimAdNetworkA::InjectReward() {
  PostReward();
  thread_.Drain();
}

void SimAdNetworkA::PostReward() {
  thread_.Post([this] { FireReward(); });
}

int SimAdNetworkA::loads() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loads_;
}

std::string SimAdNetworkA::lastAdUnit() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unit_;
}

void SimAdNetworkA::FireReward() {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  if (handler_) handler_();
}

void SimAdNetworkA::FireClosed() {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  if (closed_) closed_();
}

}  // namespace ma
