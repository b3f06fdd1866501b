// The display frame's logic clock: steps owed per frame for steady, late, very late,
// backwards and paused time, without a window.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/lib/fixed_step_clock.h"
#include "app/lib/game_pause.h"

namespace ma {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Runs every owed step of each frame and returns how many each frame ran.
std::vector<int> StepsPerFrame(FixedStepClock& clock, const std::vector<double>& frameTimes) {
  std::vector<int> steps;
  for (double t : frameTimes) {
    const int owed = clock.Advance(t);
    for (int i = 0; i < owed; ++i) clock.Consume();
    steps.push_back(owed);
  }
  return steps;
}

struct ClockCase {
  const char* name;
  double frameSeconds;  // time between display frames
  int frames;
  std::vector<int> expected;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class FixedStepClockCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FixedStepClockCases, OwesWholeStepsAndCarriesTheRest) {
  const ClockCase& c = GetParam();
  FixedStepClock clock(kStep, 5);
  clock.Start(100.0);
  std::vector<double> times;
  for (int i = 1; i <= c.frames; ++i) times.push_back(100.0 + c.frameSeconds * i);
  EXPECT_EQ(StepsPerFrame(clock, times), c.expected);
  EXPECT_GE(clock.fraction(), 0.0);
  EXPECT_LT(clock.fraction(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepClockCases,
    ::testing::Values(ClockCase{"steady60Hz", kStep, 4, {1, 1, 1, 1}},
                      ClockCase{"screen120Hz", kStep / 2, 6, {0, 1, 0, 1, 0, 1}},
                      ClockCase{"screen144HzNeverTwoStepsInAFrame", 1.0 / 144.0, 12, {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1}},
                      ClockCase{"late2point5Steps", kStep * 2.5, 4, {2, 3, 2, 3}},
                      ClockCase{"veryLateCapsAtFive", 3.0, 3, {5, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedStepClock, TheFractionBlendsBetweenSteps) {
  FixedStepClock clock(kStep, 5);
  clock.Start(0.0);
  EXPECT_EQ(clock.Advance(kStep * 0.25), 0);
  EXPECT_NEAR(clock.fraction(), 0.25, 1e-9);
  EXPECT_EQ(clock.Advance(kStep * 1.75), 1);
  clock.Consume();
  EXPECT_NEAR(clock.fraction(), 0.75, 1e-9);
}

TEST(FixedStepClock, AStepLimitLeavesTheRestOwed) {
  FixedStepClock clock(kStep, 5);
  clock.Start(0.0);
  ASSERT_EQ(clock.Advance(kStep * 3.2), 3);
  clock.Consume();  // the caller stops after one step
  EXPECT_EQ(clock.owed(), 2);
  EXPECT_EQ(clock.fraction(), 1.0);  // drawn at the newest pose, never past it
  EXPECT_EQ(clock.Advance(kStep * 3.2), 2);
}

TEST(FixedStepClock, TimeGoingBackOrNotANumberOwesNothing) {
  FixedStepClock clock(kStep, 5);
  clock.Start(10.0);
  EXPECT_EQ(clock.Advance(9.0), 0);
  EXPECT_EQ(clock.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(clock.Advance(9.0 + kStep * 1.5), 0);  // NaN is no time origin either
  EXPECT_EQ(clock.Advance(9.0 + kStep * 2.5), 1);
}

TEST(FixedStepClock, APauseOwesNothingAndEndsWithoutABurst) {
  FixedStepClock clock(kStep, 5);
  clock.Start(0.0);
  EXPECT_EQ(clock.Advance(kStep * 0.9), 0);
  clock.SetPaused(true);
  EXPECT_EQ(clock.Advance(kStep * 2.0), 0);
  EXPECT_EQ(clock.Advance(30.0), 0);  // half a minute behind the rotate prompt
  EXPECT_EQ(clock.owed(), 0);
  clock.SetPaused(false);
  EXPECT_EQ(clock.Advance(30.0 + kStep * 0.5), 0);  // counting resumes from the pause's end
  EXPECT_EQ(clock.Advance(30.0 + kStep * 1.0), 1);
}

TEST(GamePause, PausedWhileAnyReasonHolds) {
  GamePause pause;
  EXPECT_FALSE(pause.paused());
  EXPECT_TRUE(pause.Set(PauseReason::TabHidden, true));
  EXPECT_FALSE(pause.Set(PauseReason::RotatePrompt, true));  // already paused
  EXPECT_FALSE(pause.Set(PauseReason::TabHidden, false));    // the prompt still shows
  EXPECT_TRUE(pause.paused());
  EXPECT_EQ(pause.ReasonNames(), std::vector<std::string>{"rotate-prompt"});
  EXPECT_TRUE(pause.Set(PauseReason::RotatePrompt, false));
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(pause.Set(PauseReason::RotatePrompt, false));
}

TEST(GamePause, ReasonNamesReadBack) {
  for (PauseReason r : {PauseReason::TabHidden, PauseReason::RotatePrompt, PauseReason::WindowMinimised,
                        PauseReason::WindowUnfocused}) {
    PauseReason back{};
    ASSERT_TRUE(ParsePauseReason(PauseReasonName(r), back)) << PauseReasonName(r);
    EXPECT_EQ(back, r);
  }
  PauseReason out = PauseReason::TabHidden;
  EXPECT_FALSE(ParsePauseReason("Tab-Hidden", out));
  EXPECT_FALSE(ParsePauseReason("", out));
}

}  // namespace
}  // namespace ma
