/*
 * Answers from a replay feed, else a fixed value, else the system clock. Reads are counted before
 * that choice, because the feed is keyed by read number.
 */
#include "platform/services/clock.h"

#include <chrono>

namespace ma {

std::int64_t Clock::NowUtc() const {
  ++reads_;
  // With initial 40 and the feed (3, 50), reads 1 and 2 give 40, later ones 50.
  if (replaying_) {
    while (fed_ < feed_.size() && feed_[fed_].first <= reads_) replayValue_ = feed_[fed_++].second;
    return replayValue_;
  }
  std::int64_t now = 0;
  if (fixed_) {
    now = *fixed_;
  } else {
    using namespace std::chrono;
    now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  }
  if (observer_) observer_(reads_, now);
  return now;
}

void Clock::SetReplayFeed(std::int64_t initial, std::vector<std::pair<std::uint64_t, std::int64_t>> feed) {
  replaying_ = true;
  replayValue_ = initial;
  feed_ = std::move(feed);
  fed_ = 0;
  reads_ = 0;
}

}  // namespace ma
