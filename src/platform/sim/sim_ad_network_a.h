#pragma once
// Network A, simulated: one shared rewarded video. A load gives it a video when its
// inventory has one (the "fill", set by the simulation's answers); showing uses the
// video up. A watched video's reward event comes from A's own thread.

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/services/ad_networks.h"
#include "platform/sim/report_thread.h"

namespace ma {

class VideoScreen;

class SimAdNetworkA : public AdNetworkA {
 public:
  explicit SimAdNetworkA(VideoScreen& screen);
  ~SimAdNetworkA() override;

  void SetRewardHandler(RewardHandler handler) override;
  void SetClosedHandler(ClosedHandler handler) override;
  void LoadAd(const std::string& adUnitId) override;
  bool IsLoaded() const override;
  void Show() override;

  // --- The simulation's controls.
  // Whether the next load finds a video.
  void SetFill(bool hasVideo);
  bool fill() const;
  // A reward event from A's thread, as if a video had been watched (returns once
  // it has been delivered).
  void InjectReward();
  // A reward event posted without waiting for it (tests of concurrent reports).
  void PostReward();
  void Drain() { thread_.Drain(); }
  int loads() const;
  std::string lastAdUnit() const;
  void Stop() { thread_.Stop(); }

 private:
  void FireReward();  // on A's thread
  void FireClosed();  // on A's thread

  VideoScreen& screen_;
  mutable std::mutex mutex_;
  bool fill_ = true;
  bool loaded_ = false;
  int loads_ = 0;
  std::string unit_;
  std::mutex handlerMutex_;
  RewardHandler handler_;
  ClosedHandler closed_;
  ReportThread thread_;  // last: joined before the state above goes
};

}  // namespace ma
