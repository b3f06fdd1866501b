/*
 * Delivers text events to a handler on a worker thread and keeps a log of them. Preloading,
 * injected events and posted events share one path through PostEvent to Deliver; the first two
 * also wait for delivery.
 */
#include "platform/sim/sim_ad_network_c.h"

namespace ma {

SimAdNetworkC::SimAdNetworkC() = default;

SimAdNetworkC::~SimAdNetworkC() { thread_.Stop(); }

void SimAdNetworkC::SetEventHandler(EventHandler handler) {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  handler_ = std::move(handler);
}

void SimAdNetworkC::Initialize() {
  std::lock_guard<std::mutex> lock(mutex_);
  initialized_ = true;
}

void SimAdNetworkC::PreloadRewardedInterstitial() {
  // ready() has released mutex_ by the time the event is posted, which matters because Deliver
  // locks it while this call waits.
  InjectEvent(ready() ? "LOADEDREWARDED" : "LOADREWARDEDFAILED");
}

void SimAdNetworkC::SetReady(bool ready) {
  std::lock_guard<std::mutex> lock(mutex_);
  ready_ = ready;
}

bool SimAdNetworkC::ready() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_;
}

void SimAdNetworkC::InjectEvent(const std::string& text) {
  PostEvent(text);
  thread_.Drain();
}

void SimAdNetworkC::PostEvent(const std::string& text) {
  thread_.Post([this, text] { Deliver(text); });
}

std::vector<std::string> SimAdNetworkC::events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

bool SimAdNetworkC::initialized() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return initialized_;
}

void SimAdNetworkC::Deliver(const std::string& text) {
  {
    // The event is logged even without a handler, and before the call, so a handler that reads
    // events() finds its own event there.
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(text);
  }
  std::lock_guard<std::mutex> lock(handlerMutex_);
  if (handler_) handler_(text);
}

}  // namespace ma
