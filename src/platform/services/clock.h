#pragma once
// UTC wall-clock time in whole seconds since 1970. Tests and automation set it; a
// replay feeds it the values its recording read, read by read.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ma {

class Clock {
 public:
  std::int64_t NowUtc() const;
  void Set(std::int64_t utcSeconds) { fixed_ = utcSeconds; }
  void UseRealTime() { fixed_.reset(); }
  bool fixed() const { return fixed_.has_value(); }

  // Hears every read: its number (from 1) and the value it gave (the replay recorder).
  using ReadObserver = std::function<void(std::uint64_t read, std::int64_t value)>;
  void SetReadObserver(ReadObserver observer) { observer_ = std::move(observer); }
  // A replay's reads: from the read numbered `first` of each pair on, the clock reads
  // its value (until the next pair); before the first pair it reads `initial`.
  void SetReplayFeed(std::int64_t initial, std::vector<std::pair<std::uint64_t, std::int64_t>> feed);
  std::uint64_t reads() const { return reads_; }

 private:
  std::optional<std::int64_t> fixed_;
  ReadObserver observer_;
  bool replaying_ = false;
  std::vector<std::pair<std::uint64_t, std::int64_t>> feed_;
  mutable std::size_t fed_ = 0;
  mutable std::int64_t replayValue_ = 0;
  mutable std::uint64_t reads_ = 0;
};

}  // namespace ma
