#pragma once
// UTC wall-clock time in whole seconds since 1970. Tests and automation set it.

#include <cstdint>
#include <optional>

namespace ma {

class Clock {
 public:
  std::int64_t NowUtc() const;
  void Set(std::int64_t utcSeconds) { fixed_ = utcSeconds; }
  void UseRealTime() { fixed_.reset(); }
  bool fixed() const { return fixed_.has_value(); }

 private:
  std::optional<std::int64_t> fixed_;
};

}  // namespace ma
