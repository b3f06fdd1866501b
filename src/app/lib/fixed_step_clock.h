#pragma once
// The display frame's logic clock: the time a frame reports is turned into whole
// fixed logic steps, the rest carried to the next frame. After a stall at most
// `maxCatchUp` steps are owed, so the game never races to make up a long freeze; while
// paused no time is owed at all, and the pause ends without a burst of steps.
//
//   FixedStepClock clock;
//   clock.Start(now);
//   for (int i = clock.Advance(now); i > 0; --i) { RunStep(); clock.Consume(); }
//   Draw(clock.fraction());

namespace ma {

class FixedStepClock {
 public:
  explicit FixedStepClock(double stepSeconds = 1.0 / 60.0, int maxCatchUp = 5);

  // The time origin (seconds on any steady clock, the same one Advance is given).
  void Start(double nowSeconds);
  // Adds the time since the last call and returns how many steps are owed now (0 while
  // paused, at most maxCatchUp). A clock that runs backwards owes nothing.
  int Advance(double nowSeconds);
  // One owed step was run. A caller may stop early (a step limit); the rest stays owed.
  void Consume();
  // How far the clock is past the last step, 0..1 of a step (the drawing's blend).
  double fraction() const;
  int owed() const;

  // Paused: time passes without being owed; resuming starts counting from the next
  // Advance and drops what was owed when the pause began.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  double step() const { return step_; }
  int maxCatchUp() const { return maxCatchUp_; }

 private:
  double step_;
  int maxCatchUp_;
  double last_ = 0.0;
  double accumulator_ = 0.0;
  bool started_ = false;
  bool paused_ = false;
};

}  // namespace ma
