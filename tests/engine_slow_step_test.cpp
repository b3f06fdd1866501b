// The slow-step log: with a watch, a frame step or an engine pass that takes longer than
// the threshold is reported once, naming the component (and its object) or the pass;
// without one no clock is read (the game's option: slow_step_option_test.cpp). Time here is a fake clock that the steps
// themselves advance, so nothing depends on how fast the machine is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_components.h"
#include "platform/runtime/slow_step_watch.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

using test::FakePhysics;
using test::HookLog;
using test::Probe;

struct SlowStepTime {
  double now = 0.0;
  int reads = 0;
};

// A physics step that takes the time it is given.
class SlowStepPhysics : public FakePhysics {
 public:
  explicit SlowStepPhysics(SlowStepTime& time) : time_(time) {}
  void Step(World& world, float dt) override {
    FakePhysics::Step(world, dt);
    time_.now += costMs;
  }
  double costMs = 0.0;

 private:
  SlowStepTime& time_;
};

struct SlowStepScene {
  SlowStepTime time;
  std::vector<SlowStep> reports;
  SlowStepWatch watch{10.0, [this] { return ++time.reads, time.now; },
                      [this](const SlowStep& s) { reports.push_back(s); }};
  HookLog log;
  SlowStepPhysics physics{time};
  World world;

  // A component whose frame step takes `ms` of the fake clock.
  Probe& Costing(const char* name, double ms) {
    Probe& p = *world.CreateObject(name).AddComponent<Probe>(&log, name);
    p.onUpdate = [this, ms] { time.now += ms; };
    return p;
  }
};

std::vector<std::string> SlowStepsSeen(const std::vector<SlowStep>& reports) {
  std::vector<std::string> out;
  for (const SlowStep& s : reports) out.push_back("frame " + std::to_string(s.frame) + ": " + s.what);
  return out;
}

TEST(SlowStepLog, NamesEachStepOverTheThresholdAndNoOther) {
  SlowStepScene s;
  s.Costing("quick", 3.0);
  s.Costing("justUnder", 10.0);  // not over the threshold
  s.Costing("slow", 25.0);
  s.world.SetPhysics(&s.physics);
  s.world.SetSlowStepWatch(&s.watch);
  s.world.FinishLoading();
  s.world.Step();
  s.physics.costMs = 12.0;
  s.world.StartRoutine(*s.world.FindByName("quick"), 0.0f, [&s] {
    s.time.now += 40.0;
    return -1.0f;
  });
  s.world.Step();  // the routine, started between frames, resumes in this one
  s.world.Step();
  EXPECT_EQ(SlowStepsSeen(s.reports), (std::vector<std::string>{
                                          "frame 1: test::Probe on 'slow'",
                                          "frame 2: test::Probe on 'slow'",
                                          "frame 2: physics step",
                                          "frame 2: routines",
                                          "frame 3: test::Probe on 'slow'",
                                          "frame 3: physics step",
                                      }));
  ASSERT_FALSE(s.reports.empty());
  EXPECT_EQ(s.reports.front().ms, 25.0);
  EXPECT_EQ(s.watch.reported(), s.reports.size());
}

// Off, the frame reads no clock: the watch taken away, its clock stays still.
TEST(SlowStepLog, WithoutAWatchNoClockIsRead) {
  SlowStepScene s;
  s.Costing("slow", 25.0);
  s.world.SetPhysics(&s.physics);
  s.world.FinishLoading();
  s.world.Step();
  EXPECT_EQ(s.time.reads, 0);
  s.world.SetSlowStepWatch(&s.watch);
  s.world.Step();
  EXPECT_GT(s.time.reads, 0);
  const int reads = s.time.reads;
  s.world.SetSlowStepWatch(nullptr);
  for (int i = 0; i < 5; ++i) s.world.Step();
  EXPECT_EQ(s.time.reads, reads);
  EXPECT_EQ(s.reports.size(), 1u);
}

}  // namespace
}  // namespace ma
