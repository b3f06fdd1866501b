// The game's pause as the host keeps it: the window's focus and the tab's visibility are
// reasons to pause and also the focus notification, whose rule (the reward-video
// service sets the game's time scale to 1) must not end a pause that still has a reason.

#include <gtest/gtest.h>

#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "support/game_process.h"
#include "headless_options.h"

namespace ma::test {
namespace {

AppOptions Headless() { return HeadlessOptions(5); }

TEST(HostPause, FocusChangesRunTheTimeScaleRuleButTheGameWaitsForTheLastReason) {
  TempDir dir;
  GameHost host(Headless(), dir.path());
  for (int i = 0; i < 3; ++i) host.RunFrame();
  World& world = host.world();

  world.setTimeScale(0.5f);
  EXPECT_TRUE(host.SetPaused(PauseReason::TabHidden, true));
  EXPECT_EQ(world.timeScale(), 1.0f) << "losing focus sets the scale to 1";
  EXPECT_FALSE(host.SetPaused(PauseReason::WindowUnfocused, true));

  // The window comes back while the tab is still hidden: the notification runs the
  // rule, and the game stays paused.
  world.setTimeScale(0.5f);
  EXPECT_FALSE(host.SetPaused(PauseReason::WindowUnfocused, false));
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_TRUE(host.paused());
  const double time = world.time();
  const std::uint64_t worldFrames = world.frameCount();
  for (int i = 0; i < 30; ++i) host.RunFrame();
  EXPECT_EQ(world.time(), time) << "no game frame while paused";
  EXPECT_EQ(world.frameCount(), worldFrames);
  EXPECT_EQ(world.deltaTime(), 0.0f);

  // A reason that is already over changes nothing, and no second notification comes.
  world.setTimeScale(0.5f);
  EXPECT_FALSE(host.SetPaused(PauseReason::WindowUnfocused, false));
  EXPECT_EQ(world.timeScale(), 0.5f);

  // The minimised window is a pause without a focus change.
  EXPECT_FALSE(host.SetPaused(PauseReason::WindowMinimised, true));
  EXPECT_EQ(world.timeScale(), 0.5f);
  EXPECT_FALSE(host.SetPaused(PauseReason::TabHidden, false));
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_TRUE(host.paused()) << "still minimised";
  EXPECT_TRUE(host.SetPaused(PauseReason::WindowMinimised, false));
  EXPECT_FALSE(host.paused());
  host.RunFrame();
  EXPECT_GT(world.time(), time);
  EXPECT_EQ(world.frameCount(), worldFrames + 1);
}

}  // namespace
}  // namespace ma::test
