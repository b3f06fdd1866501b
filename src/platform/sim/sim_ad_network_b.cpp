/*
 * Gives each show a number and delivers at most one result to its handler, on the worker thread.
 * Show registers the handler first, then either starts the video or posts a failure; both ways end
 * in Report, which checks the number. The answer and counters have one mutex, the waiting handler
 * another.
 */
#include "platform/sim/sim_ad_network_b.h"

#include "platform/sim/video_screen.h"

namespace ma {

SimAdNetworkB::SimAdNetworkB(VideoScreen& screen) : screen_(screen) {}

SimAdNetworkB::~SimAdNetworkB() { thread_.Stop(); }

void SimAdNetworkB::Initialize(const std::string& gameId) {
  std::lock_guard<std::mutex> lock(mutex_);
  initialized_ = true;
  gameId_ = gameId;
}

bool SimAdNetworkB::IsReady() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return initialized_ && answer_.has_value();
}

void SimAdNetworkB::Show(const std::string& placement, ResultHandler onResult) {
  std::uint64_t show = 0;
  std::optional<ShowResult> answer;
  bool ready = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counting starts at 1, which leaves 0 free to mean that no show waits.
    show = static_cast<std::uint64_t>(++shows_);
    answer = answer_;
    ready = initialized_ && answer_.has_value() && placement == kPlacement;
  }
  {
    std::lock_guard<std::mutex> lock(handlerMutex_);
    // This replaces a handler still waiting from an earlier show; that handler then gets no
    // result.
    waitingShow_ = show;
    waiting_ = std::move(onResult);
  }
  // The order of the conditions matters: the answer is dereferenced only when ready proves that it
  // has a value. The callback keeps its own copy, so a later SetAnswer does not change a video
  // already playing.
  const bool plays = ready && *answer != ShowResult::Failed &&
                     screen_.Begin("B", [this, show, result = *answer](bool watched) {
                       thread_.Post([this, show, result, watched] {
                         Report(show, watched ? result : ShowResult::Skipped);
                       });
                       thread_.Drain();
                     });
  if (!plays) {
    thread_.Post([this, show] { Report(show, ShowResult::Failed); });
    thread_.Drain();
  }
}

void SimAdNetworkB::ForgetResultHandlers() {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  waitingShow_ = 0;
  waiting_ = nullptr;
}

void SimAdNetworkB::SetAnswer(std::optional<ShowResult> answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answer_ = answer;
}

std::optional<AdNetworkB::ShowResult> SimAdNetworkB::answer() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answer_;
}

void SimAdNetworkB::InjectResult(ShowResult result) {
  PostResult(result);
  thread_.Drain();
}

void SimAdNetworkB::PostResult(ShowResult result) {
  thread_.Post([this, result] {
    std::uint64_t show = 0;
    {
      std::lock_guard<std::mutex> lock(handlerMutex_);
      // Read when the task runs, not when it is posted, so a result queued behind another one
      // finds 0 once the first has been delivered.
      show = waitingShow_;
    }
    if (show != 0) Report(show, result);
  });
}

std::string SimAdNetworkB::gameId() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return gameId_;
}

int SimAdNetworkB::shows() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shows_;
}

void SimAdNetworkB::Report(std::uint64_t show, ShowResult result) {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  if (show != waitingShow_ || !waiting_) return;  // a later show replaced it, or it was dropped
  // Clearing the slot before the call makes a second report for this show do nothing. The mutex is
  // still held during the call, so the handler must not call Show or ForgetResultHandlers.
  ResultHandler handler = std::move(waiting_);
  waiting_ = nullptr;
  waitingShow_ = 0;
  handler(result);
}

}  // namespace ma
