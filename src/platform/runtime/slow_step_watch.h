#pragma once
// The slow-step log, a debug aid (`--slow-step-ms`): with a watch attached to the World
// (World::SetSlowStepWatch) every frame step of a component, the physics step, the
// contact dispatch and the routine pass are timed, and one that takes longer than the
// threshold is reported, naming what ran:
//   slow frame step: frame 812: PlayerController on 'Player' took 23.40 ms (over 8 ms)
// Without a watch the World reads no clock and allocates nothing: one branch a step.

#include <cstdint>
#include <functional>
#include <string>

namespace ma {

class Component;

struct SlowStep {
  std::uint64_t frame = 0;
  std::string what;  // "PlayerController on 'Player'", or a pass: "physics step", ...
  double ms = 0.0;
};

class SlowStepWatch {
 public:
  // Milliseconds from any fixed origin.
  using Clock = std::function<double()>;
  using Sink = std::function<void(const SlowStep&)>;

  // Reads the steady clock unless given one, and reports to the log (a warning) unless
  // given a sink.
  explicit SlowStepWatch(double thresholdMs, Clock clock = {}, Sink sink = {});

  double thresholdMs() const { return thresholdMs_; }
  double Now() const;
  // A component's frame step, begun at `began` (a Now()), has just ended.
  void EndStep(std::uint64_t frame, const Component& component, double began);
  // An engine pass ("physics step", "contacts", "routines"), begun at `began`, has ended.
  void EndPass(std::uint64_t frame, const char* pass, double began);
  // Steps reported so far.
  std::uint64_t reported() const { return reported_; }

  // "PlayerController on 'Player'": the component's class, without the game's namespace.
  static std::string Describe(const Component& component);

 private:
  void Report(SlowStep step);

  double thresholdMs_;
  Clock clock_;
  Sink sink_;
  std::uint64_t reported_ = 0;
};

}  // namespace ma
