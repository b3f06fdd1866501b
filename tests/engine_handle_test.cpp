// Checked handles: a reference kept across frames reads as gone once its object is
// destroyed, and never reaches an object that was later built where it lived.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/runtime/object_handle.h"
#include "platform/runtime/world.h"
#include "support/live_objects.h"

namespace ma {
namespace {

TEST(ObjectHandles, ReadAsGoneFromTheDestroyRequestOn) {
  World world;
  GameObject& button = world.CreateObject("button");
  const ObjectHandle handle(button);
  EXPECT_EQ(handle.Get(), &button);
  world.Destroy(button);
  EXPECT_FALSE(handle.alive());  // before the sweep
  world.Step();
  EXPECT_EQ(handle.Get(), nullptr);  // and after it
}

TEST(ObjectHandles, AreNotFooledByANewObjectAtTheSameAddress) {
  World world;
  GameObject* old = &world.CreateObject("button");
  const ObjectHandle handle(*old);
  world.Destroy(*old);
  world.Step();
  // New objects until one lands where the old one was (the allocator usually gives
  // the same block back at once; a sanitizer's quarantine may not).
  bool reused = false;
  for (int i = 0; i < 64 && !reused; ++i) reused = &world.CreateObject("button") == old;
  if (reused) {
    const std::vector<GameObject*> live = test::LiveObjects(world);
    ASSERT_NE(std::find(live.begin(), live.end(), old), live.end());  // a pointer check would pass
  }
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_FALSE(handle.alive());
}

TEST(ObjectHandles, AnEmptyHandleIsGone) {
  const ObjectHandle none;
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_FALSE(none.alive());
}

}  // namespace
}  // namespace ma
