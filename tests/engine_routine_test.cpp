/*
 * Steps a World frame by frame and checks on which frame, and after which hooks, its routines
 * resume, and what ends them. A routine is started on an object with a first wait in seconds of
 * game time; its callback returns the next wait, or a negative value to end. Expected frames rest
 * on one step being 1/60 s times the time scale. Callbacks record the frame count or bump a
 * counter, which the test compares after stepping. Tests that sweep several cases build a fresh
 * World for each, so that frame counts start over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_test_components.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

using test::HookLog;
using test::Probe;

class Routines : public ::testing::Test {
 protected:
  // The owner is made from world, so world has to stay declared before it. No step has been taken
  // when a test body starts, so the first Step is frame 1.
  Routines() : owner(world.CreateObject("owner")) {
    probe = owner.AddComponent<Probe>(&log, "p");
    world.FinishLoading();
  }
  // Steps until the routine has run once (or the cap); returns the frame it ran in.
  static std::uint64_t RunUntil(World& w, const std::vector<std::uint64_t>& ranAt, int cap) {
    for (int i = 0; i < cap && ranAt.empty(); ++i) w.Step();
    // Frames count from 1, so 0 can only mean that the routine never ran within the cap.
    return ranAt.empty() ? 0 : ranAt.front();
  }
  World world;
  HookLog log;
  GameObject& owner;
  Probe* probe = nullptr;
};

TEST_F(Routines, AWaitOfGameTimeLastsItsWholeNumberOfFrames) {
  struct Case {
    float wait;
    float scale;
    std::uint64_t frame;  // wait × 60 / scale
  };
  // For example 0.5 s at scale 2 gives 0.5 × 60 / 2 = 15, and 1 s at scale 1.5 gives 40. A float
  // cannot hold 1/60 exactly, so the long waits would show a sum of steps that drifts over a frame
  // boundary.
  const Case cases[] = {{1.0f, 1.0f, 60},  {1.0f, 0.5f, 120}, {2.0f, 1.0f, 120}, {3.0f, 1.0f, 180},
                        {0.5f, 2.0f, 15},  {3.0f, 2.0f, 90},  {1.0f, 1.5f, 40},  {2.0f, 1.5f, 80},
                        {10.0f, 1.0f, 600}, {10.0f, 0.5f, 1200}, {30.0f, 1.0f, 1800}, {3.0f, 0.25f, 720}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "wait " << k.wait << " at scale " << k.scale);
    World w;
    GameObject& o = w.CreateObject("o");
    w.setTimeScale(k.scale);
    w.FinishLoading();
    std::vector<std::uint64_t> ranAt;
    w.StartRoutine(o, k.wait, [&] {
      ranAt.push_back(w.frameCount());
      return -1.0f;
    });
    // The longest case takes 1200 frames, so the cap is reached only when the routine never
    // resumes.
    EXPECT_EQ(RunUntil(w, ranAt, 10000), k.frame);
  }
}

TEST_F(Routines, ResumesAfterTheUpdatesOfItsFrame) {
  world.StartRoutine(owner, 0.0f, [&] {
    log.push_back("routine");
    return -1.0f;
  });
  world.Step();
  // A zero wait started between frames resumes in the very next step, but only once that step's
  // Update hooks are done.
  EXPECT_EQ(log, (HookLog{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "routine"}));
}

TEST_F(Routines, ARepeatingRoutineWaitsWhatEachStepReturns) {
  std::vector<std::uint64_t> ranAt;
  world.StartRoutine(owner, 0.5f, [&] {
    ranAt.push_back(world.frameCount());
    // The size is read after the push, so runs 1 and 2 ask for another 0.25 s (15 frames) and run
    // 3 ends it: 30, 45, 60.
    return ranAt.size() < 3 ? 0.25f : -1.0f;
  });
  for (int i = 0; i < 200; ++i) world.Step();
  EXPECT_EQ(ranAt, (std::vector<std::uint64_t>{30, 45, 60}));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, ChangingTheTimeScaleMidWaitStretchesTheRest) {
  std::vector<std::uint64_t> ranAt;
  world.StartRoutine(owner, 1.0f, [&] {
    ranAt.push_back(world.frameCount());
    return -1.0f;
  });
  for (int i = 0; i < 30; ++i) world.Step();  // half a second gone
  world.setTimeScale(0.5f);
  // Half a second is left, and at half speed each frame gives 1/120 s of it, so 60 more frames
  // lead to 90.
  EXPECT_EQ(RunUntil(world, ranAt, 1000), 90u);  // the other half takes 60 frames
}

TEST_F(Routines, APausedGameHoldsEveryWait) {
  std::vector<std::uint64_t> ranAt;
  world.StartRoutine(owner, 0.1f, [&] {
    ranAt.push_back(world.frameCount());
    return -1.0f;
  });
  world.setTimeScale(0.0f);
  for (int i = 0; i < 100; ++i) world.Step();
  EXPECT_TRUE(ranAt.empty());
  world.setTimeScale(1.0f);
  // The 100 paused frames add no game time, so the full 0.1 s, 6 frames, still lies ahead: 100 + 6
  // = 106.
  EXPECT_EQ(RunUntil(world, ranAt, 100), 106u);
}

TEST_F(Routines, EndWhenTheirObjectIsHiddenEvenThroughAParent) {
  GameObject& kid = world.CreateObject("kid", &owner);
  int runs = 0;
  world.StartRoutine(kid, 0.1f, [&] {
    ++runs;
    return 0.1f;
  });
  // One frame of the six has passed, so the routine is still waiting when its parent is hidden.
  world.Step();
  owner.SetActive(false);
  owner.SetActive(true);  // shown again: the routine does not come back
  for (int i = 0; i < 60; ++i) world.Step();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, EndWhenTheirObjectIsDestroyed) {
  int runs = 0;
  world.StartRoutine(owner, 0.0f, [&] {
    ++runs;
    return 0.0f;
  });
  world.Step();
  world.Destroy(owner);
  // A zero wait would run again in each of these steps if the routine outlived its object, making
  // runs 3.
  world.Step();
  world.Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, AHiddenObjectStartsNone) {
  owner.SetActive(false);
  int runs = 0;
  world.StartRoutine(owner, 0.0f, [&] {
    ++runs;
    return -1.0f;
  });
  // Shown again before any step: a start refused while hidden is dropped, not kept for later.
  owner.SetActive(true);
  world.Step();
  EXPECT_EQ(runs, 0);
}

TEST_F(Routines, StopRoutineEndsOnlyThatOne) {
  int a = 0;
  int b = 0;
  const RoutineId first = world.StartRoutine(owner, 0.0f, [&] {
    ++a;
    return 0.0f;
  });
  const RoutineId second = world.StartRoutine(owner, 0.0f, [&] {
    ++b;
    return 0.0f;
  });
  EXPECT_NE(first, second);
  world.Step();
  world.StopRoutine(first);
  world.Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST_F(Routines, ARoutineMayStopItselfOrDestroyItsObject) {
  RoutineId self = 0;
  int runs = 0;
  // The callback reads self by reference during Step, after this assignment has stored the id. It
  // returns 0 to ask for another run, yet the stop made inside it wins.
  self = world.StartRoutine(owner, 0.0f, [&] {
    ++runs;
    world.StopRoutine(self);
    return 0.0f;
  });
  GameObject& bomb = world.CreateObject("bomb");
  world.StartRoutine(bomb, 0.0f, [&] {
    world.Destroy(bomb);
    return 0.0f;
  });
  world.Step();
  world.Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(world.FindByName("bomb", true), nullptr);
  EXPECT_EQ(world.routineCount(), 0u);
}

// A wait of N seconds resumes at the first routine pass at which N seconds of game time
// have passed since the start, whether a frame step or another routine started it.
TEST_F(Routines, AWaitStartedFromAFrameStepLastsItsWholeCount) {
  const float waits[] = {1.0f, 0.5f, 2.0f};
  for (const float wait : waits) {
    SCOPED_TRACE(wait);
    World w;
    HookLog hooks;
    GameObject& o = w.CreateObject("o");
    Probe* p = o.AddComponent<Probe>(&hooks, "p");
    w.FinishLoading();
    std::uint64_t startedIn = 0;
    std::vector<std::uint64_t> ranAt;
    p->onUpdate = [&] {
      // Starts the routine once, from the Update of frame 5, which comes before that same frame's
      // routine pass.
      if (w.frameCount() != 5 || startedIn != 0) return;
      startedIn = w.frameCount();
      w.StartRoutine(o, wait, [&] {
        ranAt.push_back(w.frameCount());
        return -1.0f;
      });
    };
    for (int i = 0; i < 200; ++i) w.Step();
    ASSERT_EQ(startedIn, 5u);
    // Frame 5's own pass must not count towards the wait: 1 s gives 65, 0.5 s gives 35 and 2 s
    // gives 125.
    EXPECT_EQ(ranAt, (std::vector<std::uint64_t>{startedIn + static_cast<std::uint64_t>(wait * 60.0f)}));
  }
}

TEST_F(Routines, ARoutineStartedByARoutineWaitsFromTheNextFrame) {
  std::vector<std::uint64_t> outer;
  std::vector<std::uint64_t> inner;
  world.StartRoutine(owner, 1.0f, [&] {
    outer.push_back(world.frameCount());
    world.StartRoutine(owner, 0.5f, [&] {
      inner.push_back(world.frameCount());
      return -1.0f;
    });
    return -1.0f;
  });
  for (int i = 0; i < 200; ++i) world.Step();
  EXPECT_EQ(outer, (std::vector<std::uint64_t>{60}));
  // The inner wait begins in frame 60's routine pass and takes nothing from that frame, so its 30
  // frames end at 90.
  EXPECT_EQ(inner, (std::vector<std::uint64_t>{90}));
}

}  // namespace
}  // namespace ma
