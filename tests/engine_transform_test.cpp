/*
 * Checks how an object's placement is combined with that of its parents, in both directions, and
 * what a change of parent does to it. The chain tests share three nested objects whose turns and
 * uneven scales make a wrong order of scale, turn and offset show up as a wrong number. No world
 * here is stepped, so a read straight after a setter must already give the new placement. The last
 * test adds a component that logs its hooks, to see a move under an inactive parent switch it off.
 */
#include <gtest/gtest.h>

#include "engine_test_components.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace ma {
namespace {

// Sine and cosine in floats give no exact zero at 90°, so placements are compared within this
// margin.
constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// root (10, 5, 1), 90°, scale 2  →  arm (1, 0, 2), 30°, scale (1, 3)  →  hand (0, 1, 0)
class TransformChain : public ::testing::Test {
 protected:
  // The world comes first, as it creates the objects, then each parent before the child that takes
  // its address.
  TransformChain()
      : root(world.CreateObject("root")), arm(world.CreateObject("arm", &root)),
        hand(world.CreateObject("hand", &arm)) {
    root.setLocalPosition({10, 5, 1});
    root.setLocalRotationZ(90);
    root.setLocalScale({2, 2});
    arm.setLocalPosition({1, 0, 2});
    arm.setLocalRotationZ(30);
    arm.setLocalScale({1, 3});
    hand.setLocalPosition({0, 1, 0});
  }
  World world;
  GameObject& root;
  GameObject& arm;
  GameObject& hand;
};

TEST_F(TransformChain, WorldPositionGoesThroughScaleRotationAndOffsetOfEveryParent) {
  // arm: (1,0) scaled by 2 → (2,0), turned 90° → (0,2), plus (10,5).
  ExpectNear(arm.position(), {10, 7, 3});
  // hand: (0,1) scaled by (1,3) → (0,3), turned 30° → (-1.5, 2.598), plus arm's
  // (1, 0, 2) → (-0.5, 2.598, 2); then the root: scaled by 2 → (-1, 5.196), turned 90°
  // → (-5.196, -1), plus (10, 5, 1).
  ExpectNear(hand.position(), {10 - 5.196152f, 4, 3});
}

TEST_F(TransformChain, WorldRotationAddsUpTheChainAndWrapsIntoZeroTo360) {
  EXPECT_FLOAT_EQ(arm.rotationZ(), 120.0f);
  hand.setLocalRotationZ(250);
  EXPECT_FLOAT_EQ(hand.rotationZ(), 10.0f);  // 90 + 30 + 250 = 370
  hand.setLocalRotationZ(-150);
  EXPECT_FLOAT_EQ(hand.rotationZ(), 330.0f);  // 90 + 30 - 150 = -30
}

// Undoing divides by each scale, so the chain must not hold a zero scale.
TEST_F(TransformChain, InverseTransformPointUndoesTransformPoint) {
  const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4.5f, 0.25f, -1}, {100, -70, 0}};
  for (const GameObject* o : {&root, &arm, &hand}) {
    for (const Vec3 p : points) {
      SCOPED_TRACE(o->name());
      ExpectNear(o->InverseTransformPoint(o->TransformPoint(p)), p);
      ExpectNear(o->TransformPoint(o->InverseTransformPoint(p)), p);
    }
  }
  // An object's own world position is its local origin.
  ExpectNear(hand.InverseTransformPoint(hand.position()), {0, 0, 0});
}

TEST_F(TransformChain, SettingWorldPositionAndRotationReadsBack) {
  hand.setPosition({-3, 8, 4});
  ExpectNear(hand.position(), {-3, 8, 4});
  hand.setRotationZ(45);
  EXPECT_NEAR(hand.rotationZ(), 45.0f, kEps);
  EXPECT_NEAR(hand.localRotationZ(), 285.0f, kEps);  // 45 - 120, brought into [0, 360)
}

TEST_F(TransformChain, ReparentingKeepsTheWorldPlacementWhenAsked) {
  const Vec3 before = hand.position();
  const float turn = hand.rotationZ();
  // Without a parent, local and world placement are the same, so the local position takes over the
  // old world one.
  hand.SetParent(nullptr, true);
  EXPECT_EQ(hand.parent(), nullptr);
  ExpectNear(hand.position(), before);
  ExpectNear(hand.localPosition(), before);
  EXPECT_NEAR(hand.rotationZ(), turn, kEps);

  // Now the local position is solved from the world one, and comes out as the (0, 1, 0) it began
  // with.
  hand.SetParent(&arm, true);
  ExpectNear(hand.position(), before);
  ExpectNear(hand.localPosition(), {0, 1, 0});
  EXPECT_NEAR(hand.rotationZ(), turn, kEps);
}

TEST_F(TransformChain, ReparentingKeepsTheLocalPlacementOtherwise) {
  hand.SetParent(&root, false);
  ExpectNear(hand.localPosition(), {0, 1, 0});
  // (0,1) scaled by 2 → (0,2), turned 90° → (-2, 0), plus (10, 5).
  ExpectNear(hand.position(), {8, 5, 1});
  EXPECT_EQ(root.children().size(), 2u);
  EXPECT_TRUE(arm.children().empty());
}

// hand hangs below root through arm, so this link would close a loop and a walk up the parents
// would never end. The call leaves both links as they were.
TEST_F(TransformChain, ReparentingUnderADescendantIsRefused) {
  root.SetParent(&hand);
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(hand.parent(), &arm);
}

// hand is two levels down and switched off, and neither keeps it from being found. An unknown name
// gives null.
TEST_F(TransformChain, FindChildSearchesEveryDepth) {
  hand.SetActive(false);
  EXPECT_EQ(root.FindChild("hand"), &hand);
  EXPECT_EQ(root.FindChild("nobody"), nullptr);
}

TEST(Transform, UpFollowsTheWorldRotation) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent);
  parent.setLocalRotationZ(60);
  child.setLocalRotationZ(30);
  // 60 + 30 = 90°, which turns (0, 1) into (-1, 0).
  const Vec2 up = child.up();
  EXPECT_NEAR(up.x, -1.0f, kEps);
  EXPECT_NEAR(up.y, 0.0f, kEps);
}

// The child's local values stay the same, but its world placement moves with the parent, so its
// version has to rise too.
TEST(Transform, ChangesBumpTheVersionOfTheObjectAndItsChildren) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent);
  const auto parentBefore = parent.transformVersion();
  const auto childBefore = child.transformVersion();
  parent.setLocalPosition({1, 0, 0});
  EXPECT_GT(parent.transformVersion(), parentBefore);
  EXPECT_GT(child.transformVersion(), childBefore);
}

TEST(Transform, ReparentingUnderAnInactiveParentDisablesAndBack) {
  World world;
  test::HookLog log;
  GameObject& hidden = world.CreateObject("hidden");
  hidden.SetActive(false);
  GameObject& shown = world.CreateObject("shown");
  GameObject& mover = world.CreateObject("mover");
  mover.AddComponent<test::Probe>(&log, "m");
  world.FinishLoading();
  // Drops the hooks from loading, so that only those caused by SetParent are left.
  log.clear();

  mover.SetParent(&hidden);
  // activeSelf is the object's own switch and stays on; activeInHierarchy also takes the parents
  // into account.
  EXPECT_TRUE(mover.activeSelf());
  EXPECT_FALSE(mover.activeInHierarchy());
  mover.SetParent(&shown);
  EXPECT_TRUE(mover.activeInHierarchy());
  EXPECT_EQ(log, (test::HookLog{"m:OnDisable", "m:OnEnable"}));
}

}  // namespace
}  // namespace ma
