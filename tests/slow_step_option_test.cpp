// --slow-step-ms gives the game's World a slow-step watch with that threshold; without
// it the World has none and times nothing.

#include <gtest/gtest.h>

#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "platform/runtime/slow_step_watch.h"
#include "platform/runtime/world.h"
#include "support/game_process.h"
#include "headless_options.h"

namespace ma {
namespace {

TEST(SlowStepLog, TheCommandLineOptionGivesTheGameAWatch) {
  for (const double ms : {0.0, 8.0}) {
    SCOPED_TRACE(ms);
    test::TempDir dir;
    AppOptions o = test::HeadlessOptions(3);
    o.slowStepMs = ms;
    GameHost host(o, dir.path());
    const SlowStepWatch* watch = host.world().slowStepWatch();
    if (ms == 0.0) {
      EXPECT_EQ(watch, nullptr);
    } else {
      ASSERT_NE(watch, nullptr);
      EXPECT_EQ(watch->thresholdMs(), ms);
    }
  }
}

}  // namespace
}  // namespace ma
