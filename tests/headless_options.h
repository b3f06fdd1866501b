#pragma once
// The options of a quiet headless game on a given seed, for tests that build a GameHost;
// a test sets what else it needs (bots, food, autopilot, ...) on the copy it gets.

#include <cstdint>

#include "app/lib/options.h"

namespace ma::test {

inline AppOptions HeadlessOptions(std::uint64_t seed) {
  AppOptions o;
  o.headless = true;
  o.seed = seed;
  o.seedGiven = true;
  o.logLevel = "off";
  return o;
}

}  // namespace ma::test
