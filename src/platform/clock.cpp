/*
 * Answers with the pinned time when one is set, otherwise the system clock's.
 */
#include "platform/clock.h"

#include <chrono>

namespace ma {

std::int64_t Clock::NowUtc() const {
  if (fixed_) return *fixed_;
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace ma
