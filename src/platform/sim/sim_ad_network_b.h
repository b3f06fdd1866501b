#pragma once
// Network B, simulated: the placement "rewardedVideo", ready whenever the answer is
// not "none". A shown video reports its result from B's own thread: the answer
// (finished, skipped) when it plays to the end, skipped when it is closed early;
// failed at once when the answer is failed, B is not ready or the screen is busy.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/ad_networks.h"
#include "platform/sim/report_thread.h"

namespace ma {

class VideoScreen;

class SimAdNetworkB : public AdNetworkB {
 public:
  static constexpr const char* kPlacement = "rewardedVideo";

  explicit SimAdNetworkB(VideoScreen& screen);
  ~SimAdNetworkB() override;

  void Initialize(const std::string& gameId) override;
  bool IsReady() const override;
  void Show(const std::string& placement, ResultHandler onResult) override;
  void ForgetResultHandlers() override;

  // --- The simulation's controls. None: B has no video (not ready).
  void SetAnswer(std::optional<ShowResult> answer);
  std::optional<ShowResult> answer() const;
  // Reports a result from B's thread to the handler of the last show still waiting
  // (nothing when none waits); returns once delivered.
  void InjectResult(ShowResult result);
  void PostResult(ShowResult result);
  void Drain() { thread_.Drain(); }
  std::string gameId() const;
  int shows() const;
  void Stop() { thread_.Stop(); }

 private:
  void Report(std::uint64_t show, ShowResult result);  // on B's thread

  VideoScreen& screen_;
  mutable std::mutex mutex_;
  std::optional<ShowResult> answer_ = ShowResult::Finished;
  bool initialized_ = false;
  std::string gameId_;
  int shows_ = 0;
  std::mutex handlerMutex_;
  std::uint64_t waitingShow_ = 0;  // the show whose handler waits (0: none)
  ResultHandler waiting_;
  ReportThread thread_;
};

}  // namespace ma
