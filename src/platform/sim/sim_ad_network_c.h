#pragma once
// Network C, simulated: it is initialised and preloads a rewarded interstitial, which
// it reports as loaded (ready) or failed (none); events arrive as text from C's own
// thread. The game never shows C's interstitial; tests and automation inject events.

#include <mutex>
#include <string>
#include <vector>

#include "platform/services/ad_networks.h"
#include "platform/sim/report_thread.h"

namespace ma {

class SimAdNetworkC : public AdNetworkC {
 public:
  SimAdNetworkC();
  ~SimAdNetworkC() override;

  void SetEventHandler(EventHandler handler) override;
  void Initialize() override;
  void PreloadRewardedInterstitial() override;

  // --- The simulation's controls.
  void SetReady(bool ready);
  bool ready() const;
  // An event from C's thread; returns once delivered.
  void InjectEvent(const std::string& text);
  void PostEvent(const std::string& text);
  void Drain() { thread_.Drain(); }
  // Every event delivered so far, in order.
  std::vector<std::string> events() const;
  bool initialized() const;
  void Stop() { thread_.Stop(); }

 private:
  void Deliver(const std::string& text);  // on C's thread

  mutable std::mutex mutex_;
  bool ready_ = true;
  bool initialized_ = false;
  std::vector<std::string> events_;
  std::mutex handlerMutex_;
  EventHandler handler_;
  ReportThread thread_;
};

}  // namespace ma
