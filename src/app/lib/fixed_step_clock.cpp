#include "app/lib/fixed_step_clock.h"

#include <algorithm>
#include <cmath>

namespace ma {

FixedStepClock::FixedStepClock(double stepSeconds, int maxCatchUp)
    : step_(stepSeconds > 0.0 ? stepSeconds : 1.0 / 60.0), maxCatchUp_(std::max(maxCatchUp, 1)) {}

void FixedStepClock::Start(double nowSeconds) {
  last_ = nowSeconds;
  accumulator_ = 0.0;
  started_ = true;
}

int FixedStepClock::Advance(double nowSeconds) {
  if (!started_) Start(nowSeconds);
  const double elapsed = nowSeconds - last_;
  last_ = nowSeconds;
  if (paused_) return 0;
  // NaN, or a clock that went back, owes nothing.
  if (elapsed > 0.0) accumulator_ += elapsed;
  // A little above the cap, so rounding never drops the last owed step.
  accumulator_ = std::min(accumulator_, step_ * (maxCatchUp_ + 0.5));
  return owed();
}

void FixedStepClock::Consume() { accumulator_ = std::max(0.0, accumulator_ - step_); }

int FixedStepClock::owed() const {
  if (paused_) return 0;
  return std::min(static_cast<int>(std::floor(accumulator_ / step_ + 1e-6)), maxCatchUp_);
}

double FixedStepClock::fraction() const {
  const double f = accumulator_ / step_;
  return std::clamp(f, 0.0, 1.0);
}

void FixedStepClock::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  accumulator_ = 0.0;
}

}  // namespace ma
