/*
 * Checks how position, rotation and scale pass down a chain of parents, how reparenting treats
 * them, and who is told when something moves. The chain tests share a three-level fixture with
 * fixed numbers, so each expected place can be worked out by hand, while the others build small
 * worlds of their own. World values are read straight after each change, without stepping a frame.
 * The last test counts the notices a watcher gets and also checks the versions and positions of
 * objects that nobody watches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine_test_components.h"
#include "platform/runtime/object_watcher.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Room for the rounding of float sines and cosines; near 10 neighbouring floats lie about 1e-6
// apart.
constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// root (10, 5, 1), 90°, scale 2  →  arm (1, 0, 2), 30°, scale (1, 3)  →  hand (0, 1, 0)
class TransformChain : public ::testing::Test {
 protected:
  // Each object takes the one before it as its parent, so the members must stay declared in the
  // order world, root, arm, hand. The values set in the body are relative to that parent.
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

// Depth takes no part in scale or rotation and simply adds up: 1 + 2 = 3 for the arm, and the hand
// adds 0.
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

// Both orders are tried, since an inverse has to undo each level from the root down: take off the
// offset, turn back, then divide by the scale. The arm's uneven scale (1, 3) would show a turn and
// a scale undone in the wrong order.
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
  // A world position has to be taken back through the arm and the root to find the local one that
  // gives it.
  hand.setPosition({-3, 8, 4});
  ExpectNear(hand.position(), {-3, 8, 4});
  hand.setRotationZ(45);
  EXPECT_NEAR(hand.rotationZ(), 45.0f, kEps);
  EXPECT_NEAR(hand.localRotationZ(), 285.0f, kEps);  // 45 - 120, brought into [0, 360)
}

TEST_F(TransformChain, ReparentingKeepsTheWorldPlacementWhenAsked) {
  const Vec3 before = hand.position();
  const float turn = hand.rotationZ();
  hand.SetParent(nullptr, true);
  EXPECT_EQ(hand.parent(), nullptr);
  ExpectNear(hand.position(), before);
  // Without a parent, local and world position are the same thing.
  ExpectNear(hand.localPosition(), before);
  EXPECT_NEAR(hand.rotationZ(), turn, kEps);

  hand.SetParent(&arm, true);
  ExpectNear(hand.position(), before);
  // Going back under the arm works out the local offset from the world place and arrives at the
  // original (0, 1, 0).
  ExpectNear(hand.localPosition(), {0, 1, 0});
  EXPECT_NEAR(hand.rotationZ(), turn, kEps);
}

TEST_F(TransformChain, ReparentingKeepsTheLocalPlacementOtherwise) {
  hand.SetParent(&root, false);
  ExpectNear(hand.localPosition(), {0, 1, 0});
  // (0,1) scaled by 2 → (0,2), turned 90° → (-2, 0), plus (10, 5).
  ExpectNear(hand.position(), {8, 5, 1});
  // The hand has to leave the arm's list as well as join the root's, which now holds both arm and
  // hand.
  EXPECT_EQ(root.children().size(), 2u);
  EXPECT_TRUE(arm.children().empty());
}

TEST_F(TransformChain, ReparentingUnderADescendantIsRefused) {
  // Taking this parent would close a loop, root to arm to hand to root, and a walk up the parents
  // would never end. The call leaves both links as they were.
  root.SetParent(&hand);
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(hand.parent(), &arm);
}

TEST_F(TransformChain, FindChildSearchesEveryDepth) {
  // The hand is a grandchild and switched off, so the search must go below the first level and
  // must not skip inactive objects.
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
  const Vec2 up = child.up();
  // The angles add to 90°, which turns (0, 1) into (-sin 90°, cos 90°) = (-1, 0).
  EXPECT_NEAR(up.x, -1.0f, kEps);
  EXPECT_NEAR(up.y, 0.0f, kEps);
}

TEST(Transform, ChangesBumpTheVersionOfTheObjectAndItsChildren) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent);
  const auto parentBefore = parent.transformVersion();
  const auto childBefore = child.transformVersion();
  parent.setLocalPosition({1, 0, 0});
  EXPECT_GT(parent.transformVersion(), parentBefore);
  // The child's local values have not changed, but its world place has, so its version must rise
  // too.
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
  // Drops the hooks logged while loading, so only those caused by the two reparentings are
  // compared.
  log.clear();

  mover.SetParent(&hidden);
  // The object's own switch stays on throughout; only the parent decides whether it is active in
  // the hierarchy, and each change of that gives one hook.
  EXPECT_TRUE(mover.activeSelf());
  EXPECT_FALSE(mover.activeInHierarchy());
  mover.SetParent(&shown);
  EXPECT_TRUE(mover.activeInHierarchy());
  EXPECT_EQ(log, (test::HookLog{"m:OnDisable", "m:OnEnable"}));
}

}  // namespace
}  // namespace ma

namespace ma {
namespace {

// Counts what a watched object reports.
class MoveHearingWatcher : public ObjectWatcher {
 public:
  int changed = 0;
  void ObjectChanged(GameObject& /*object*/, std::uint32_t /*slot*/) override { ++changed; }
  void ObjectGone(GameObject& /*object*/, std::uint32_t /*slot*/) override {}
};

// A move is handed down only into the branches that hold a watched object, so a
// watched object deep under unwatched ones still hears of every move above it, moved
// to another branch it hears of that branch's moves only, and unwatched it hears no
// more; the versions and world positions below follow every move either way.
TEST(Transform, WatchedObjectsHearOfMovesAboveThemWhereverTheyAreMoved) {
  World world;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  GameObject& mid = world.CreateObject("mid", &a);
  GameObject& deep = world.CreateObject("deep", &mid);
  // An unwatched sibling of the watched object, there to show that versions and positions stay
  // right where no notice is sent.
  GameObject& plain = world.CreateObject("plain", &mid);
  world.CreateObject("other", &b);
  MoveHearingWatcher watcher;
  deep.Watch(watcher, 0);
  struct Step {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and get the objects as
    // arguments instead.
    void (*act)(GameObject& a, GameObject& b, GameObject& mid, GameObject& deep);  // b's child: deep's new parent
    int heard;  // notifications for this step
  };
  // The steps build on each other and must stay in this order: the old root gives 0 and the new
  // root 1 only because the step before them moved the watched object across.
  const Step steps[] = {
      {"the root moves", [](GameObject& a, GameObject&, GameObject&, GameObject&) { a.setLocalPosition({1, 0, 0}); }, 1},
      {"the middle turns", [](GameObject&, GameObject&, GameObject& m, GameObject&) { m.setLocalRotationZ(90); }, 1},
      {"the other root moves", [](GameObject&, GameObject& b, GameObject&, GameObject&) { b.setLocalPosition({0, 5, 0}); }, 0},
      // Keeping its world place sets its position and its angle: two changes.
      {"moved under the other root", [](GameObject&, GameObject& b, GameObject&, GameObject& d) { d.SetParent(b.children().front()); }, 2},
      {"the old root moves", [](GameObject& a, GameObject&, GameObject&, GameObject&) { a.setLocalPosition({2, 0, 0}); }, 0},
      {"the new root moves", [](GameObject&, GameObject& b, GameObject&, GameObject&) { b.setLocalPosition({0, 6, 0}); }, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const int before = watcher.changed;
    const auto plainVersion = plain.transformVersion();
    s.act(a, b, mid, deep);
    EXPECT_EQ(watcher.changed - before, s.heard);
    // These two steps move the unwatched sibling from above, so its version must rise although no
    // notice goes to it.
    if (std::string(s.name) == "the root moves" || std::string(s.name) == "the middle turns") {
      EXPECT_GT(plain.transformVersion(), plainVersion);
    }
    // Read after each step and compared with the parent's own transform, so a position kept from
    // before the move would show.
    ExpectNear(deep.position(), deep.parent()->TransformPoint(deep.localPosition()));
    ExpectNear(plain.position(), mid.TransformPoint(plain.localPosition()));
  }
  deep.Unwatch(watcher);
  const int before = watcher.changed;
  // This is now the root above the object, so the move would have counted 1 had it still been
  // watched.
  b.setLocalPosition({0, 7, 0});
  EXPECT_EQ(watcher.changed, before);
}

}  // namespace
}  // namespace ma
