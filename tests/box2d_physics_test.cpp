/*
 * Steps a World with Box2DPhysics attached and checks where bodies end up and which contacts their
 * objects are told about. Each test builds objects with a PhysicsBody and usually a ContactLog,
 * asks for moves through MovePosition or setPosition, and calls Step, which advances the frame
 * number that the log stores with each contact. Expected frames are therefore counted from the
 * steps taken since the world was made, and an extra Step shifts them. The tests cover movement,
 * borders, triggers, bodies that come and go, and the order and repeatability of results.
 */
#include "platform/box2d/box2d_physics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/box2d/arena_border.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Records every contact its object receives, with the frame and the other object.
class ContactLog : public CopyableComponent<ContactLog> {
 public:
  // The other object is kept by name, not by pointer, so an entry can still be read after that
  // object is destroyed.
  struct Event {
    std::uint64_t frame;
    ContactKind kind;
    std::string other;
  };
  std::vector<Event> events;

  void OnTriggerEnter(GameObject& o) override { Add(ContactKind::TriggerEnter, o); }
  void OnTriggerStay(GameObject& o) override { Add(ContactKind::TriggerStay, o); }
  void OnCollisionEnter(GameObject& o) override { Add(ContactKind::CollisionEnter, o); }
  void OnCollisionStay(GameObject& o) override { Add(ContactKind::CollisionStay, o); }

  // Filters by name and keeps the order of arrival, so objects that a test wants to tell apart
  // need different names. The result is a copy and does not grow with later steps, which lets a
  // test compare an earlier count with the log afterwards.
  std::vector<Event> With(const std::string& other) const {
    std::vector<Event> found;
    for (const auto& e : events)
      if (e.other == other) found.push_back(e);
    return found;
  }

 private:
  void Add(ContactKind kind, GameObject& other) {
    events.push_back({world().frameCount(), kind, other.name()});
  }
};

// Exactly one Enter on frame `first`, then Stay on every frame from first+1 to last.
void ExpectEnterThenStay(const std::vector<ContactLog::Event>& events, ContactKind enter, ContactKind stay,
                         std::uint64_t first, std::uint64_t last) {
  // Both ends are included: frames 7 to 8 need 2 events. The fatal check also stops an empty list
  // from reaching events[0]. It only leaves this helper, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to end the test as well.
  ASSERT_EQ(events.size(), last - first + 1);
  EXPECT_EQ(events[0].kind, enter);
  EXPECT_EQ(events[0].frame, first);
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, stay) << "event " << i;
    EXPECT_EQ(events[i].frame, first + i) << "event " << i;
  }
}

class Box2DPhysicsTest : public ::testing::Test {
 protected:
  Box2DPhysicsTest() { world.SetPhysics(&physics); }

  // The one size serves as the radius of a circle and as both half extents of a box, so a box of
  // size 1 is 2 units wide. The object also gets a ContactLog, which Log() relies on.
  GameObject& Body(const std::string& name, Vec2 at, BodyType type, ShapeKind shape, float size, bool trigger,
                   GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.setPosition({at.x, at.y, 0.0f});
    auto* b = o.AddComponent<PhysicsBody>();
    b->type = type;
    b->shape = shape;
    b->radius = size;
    b->halfExtents = {size, size};
    b->isTrigger = trigger;
    o.AddComponent<ContactLog>();
    return o;
  }
  // A solid moving circle. With the default radius two of them touch when their centres are 1 unit
  // apart.
  GameObject& Creature(const std::string& name, Vec2 at, float radius = 0.5f) {
    return Body(name, at, BodyType::Dynamic, ShapeKind::Circle, radius, false);
  }
  // A trigger that does not move and never pushes. With the default radii a creature overlaps it
  // up to a centre distance of 1.5.
  GameObject& Food(const std::string& name, Vec2 at, float radius = 1.0f) {
    return Body(name, at, BodyType::Static, ShapeKind::Circle, radius, true);
  }
  // Log and Phys dereference the lookup directly, so the object must already have the component.
  static ContactLog& Log(const GameObject& o) { return *o.GetComponent<ContactLog>(); }
  static PhysicsBody& Phys(const GameObject& o) { return *o.GetComponent<PhysicsBody>(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }

  Box2DPhysics physics;
  World world;
};

TEST_F(Box2DPhysicsTest, MovePositionReachesTheTargetInOneStepAndThenStops) {
  // Each hop is shorter than 2 units, the most a body can travel in one step; the longest, from
  // (-0.04, 0.03) to (0, 1.9), is about 1.87. A longer hop would not arrive in a single step.
  const Vec2 targets[] = {{1.5f, -0.75f}, {-0.04f, 0.03f}, {0.0f, 1.9f}};
  GameObject& c = Creature("c", {0.0f, 0.0f});
  // The simulation works in x and y only. A z other than 0 shows that writing the position back
  // leaves the depth alone.
  c.setPosition({0.0f, 0.0f, 2.5f});
  world.Step();
  for (const Vec2 t : targets) {
    Phys(c).MovePosition(t);
    world.Step();
    EXPECT_NEAR(c.position().x, t.x, 1e-5f);
    EXPECT_NEAR(c.position().y, t.y, 1e-5f);
    EXPECT_EQ(c.position().z, 2.5f);
    // A target lasts for one step, so a creature that should keep moving needs a new MovePosition
    // before each one.
    EXPECT_FALSE(Phys(c).moveTarget().has_value());
    const Vec3 reached = c.position();
    Steps(3);  // no target: no drift
    EXPECT_EQ(c.position(), reached);
  }
  EXPECT_EQ(c.rotationZ(), 0.0f);
}

TEST_F(Box2DPhysicsTest, FarOrNonFiniteTargetsKeepThePositionFinite) {
  // A far target (a speed of 1e38 from a tuning document) moves the body Box2D's most
  // per step, 2 units, its way; a target that is not finite leaves the body in place.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vec2 target;
    Vec2 reached;
  };
  // The step limit applies to the length of the move, not to each axis: the diagonal case travels
  // 2 units in all, 2 / √2 = 1.414 on each axis. Its squared length would overflow a float, yet
  // the direction must survive.
  const Case cases[] = {
      {{1e38f, 0.0f}, {2.0f, 0.0f}},
      {{-3e38f, 3e38f}, {-1.41421356f, 1.41421356f}},
      {{inf, 0.0f}, {0.0f, 0.0f}},
      {{0.0f, nan}, {0.0f, 0.0f}},
  };
  for (const Case& k : cases) {
    GameObject& c = Creature("c", {0.0f, 0.0f});
    world.Step();
    Phys(c).MovePosition(k.target);
    world.Step();
    EXPECT_NEAR(c.position().x, k.reached.x, 1e-4f) << k.target.x << "," << k.target.y;
    EXPECT_NEAR(c.position().y, k.reached.y, 1e-4f) << k.target.x << "," << k.target.y;
    // The old circle has to be gone before the next case, or the new one would start on top of it
    // and be pushed off the origin.
    world.Destroy(c);
    world.Step();
  }
}

TEST_F(Box2DPhysicsTest, CirclesPushedTogetherDoNotPassThroughAndReportCollisionEnterThenStay) {
  GameObject& a = Creature("a", {-2.0f, 0.0f});
  GameObject& b = Creature("b", {2.0f, 0.0f});
  const int frames = 120;
  for (int i = 0; i < frames; ++i) {
    // The centres start 4 apart and touch at 1. They close by 0.12 a frame, so the first contact
    // comes after about 25 frames, which is why the test expects it later than frame 20.
    Phys(a).MovePosition(a.position().xy() + Vec2{0.06f, 0.0f});
    Phys(b).MovePosition(b.position().xy() - Vec2{0.06f, 0.0f});
    world.Step();
    ASSERT_LT(a.position().x, b.position().x) << "frame " << world.frameCount();
    // The circles may sink into each other a little while being pushed, so the bound in the loop
    // is looser than the resting distance of 1 checked afterwards.
    ASSERT_GT(b.position().x - a.position().x, 0.85f) << "frame " << world.frameCount();
  }
  EXPECT_NEAR(b.position().x - a.position().x, 1.0f, 0.02f);
  // Both are pushed equally hard from mirrored places, so their midpoint must stay at 0; a drift
  // would mean that one body is favoured.
  EXPECT_NEAR(a.position().x + b.position().x, 0.0f, 1e-4f);
  const auto fromA = Log(a).With("b");
  const auto fromB = Log(b).With("a");
  ASSERT_FALSE(fromA.empty());
  const std::uint64_t first = fromA[0].frame;
  EXPECT_GT(first, 20u);  // they start apart
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(fromA, ContactKind::CollisionEnter, ContactKind::CollisionStay, first, frames));
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(fromB, ContactKind::CollisionEnter, ContactKind::CollisionStay, first, frames));

  // Left alone, they stay in contact and keep reporting it.
  Steps(10);
  EXPECT_EQ(Log(a).With("b").size(), fromA.size() + 10);
  EXPECT_EQ(Log(a).With("b").back().kind, ContactKind::CollisionStay);
}

// One push against one wall. The axis is a pointer to member, so the same check reads x for the
// side walls and y for the top and bottom.
struct WallCase {
  Vec2 direction;
  float Vec2::*axis;
  float limit;
  const char* wall;
};

TEST_F(Box2DPhysicsTest, CircleDrivenIntoTheBorderStopsAtTheWall) {
  AddArenaBorder(world, nullptr, 10.0f, 8.0f, 1.0f);
  ASSERT_EQ(world.FindAllWithTag("LevelBorder").size(), 4u);
  // The limit is half the arena minus the creature's radius: 10 / 2 - 0.5 = 4.5 across and 8 / 2 -
  // 0.5 = 3.5 up and down.
  const WallCase cases[] = {
      {{1.0f, 0.0f}, &Vec2::x, 4.5f, "LevelBorderRight"},
      {{-1.0f, 0.0f}, &Vec2::x, -4.5f, "LevelBorderLeft"},
      {{0.0f, 1.0f}, &Vec2::y, 3.5f, "LevelBorderTop"},
      {{0.0f, -1.0f}, &Vec2::y, -3.5f, "LevelBorderBottom"},
  };
  for (const WallCase& wc : cases) {
    SCOPED_TRACE(wc.wall);
    GameObject& c = Creature("c", {0.0f, 0.0f});
    // Sixty moves of 0.25 would cover 15 units, far beyond either wall, so the creature spends
    // most of the loop pressing against it.
    for (int i = 0; i < 60; ++i) {
      Phys(c).MovePosition(c.position().xy() + wc.direction * 0.25f);
      world.Step();
    }
    const float reached = c.position().xy().*wc.axis;
    EXPECT_NEAR(reached, wc.limit, 0.03f);
    const auto hits = Log(c).With(wc.wall);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].kind, ContactKind::CollisionEnter);
    EXPECT_EQ(world.FindByName(wc.wall)->tag(), "LevelBorder");
    world.Destroy(c);
    world.Step();
  }
}

TEST_F(Box2DPhysicsTest, CreatureRestingInFoodGetsTriggerEnterOnceThenStayEveryStep) {
  GameObject& food = Food("food", {0.0f, 0.0f});
  GameObject& c = Creature("c", {0.2f, 0.0f});
  Steps(10);
  // The two overlap from the start, and the Enter is expected on frame 1: a body takes part in the
  // same step that first sees it.
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(Log(c).With("food"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 1, 10));
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(Log(food).With("c"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 1, 10));
  EXPECT_EQ(c.position().x, 0.2f);  // a trigger never pushes
}

TEST_F(Box2DPhysicsTest, ContactsAreThoseAtThePositionsReachedInTheStep) {
  // At the start the centres are 2 apart and the radii add up to 1. The move to 2.5 leaves a
  // distance of 0.5, so the overlap exists only after the body has moved in frame 2, and the Enter
  // must carry that frame.
  GameObject& food = Food("food", {3.0f, 0.0f}, 0.5f);
  GameObject& c = Creature("c", {1.0f, 0.0f});
  world.Step();
  Phys(c).MovePosition({2.5f, 0.0f});  // into the food
  world.Step();
  ASSERT_EQ(Log(food).events.size(), 1u);
  EXPECT_EQ(Log(food).events[0].kind, ContactKind::TriggerEnter);
  EXPECT_EQ(Log(food).events[0].frame, 2u);
  Phys(c).MovePosition({1.0f, 0.0f});  // and out again
  world.Step();
  // The log has no entry for leaving, so an unchanged count is the sign that no Stay was sent for
  // the frame in which the creature left.
  EXPECT_EQ(Log(food).events.size(), 1u);
}

// Both bodies are dynamic and overlap, but one is a trigger, so the pair gets trigger callbacks
// and neither is pushed.
TEST_F(Box2DPhysicsTest, DynamicTriggerAgainstCreatureIsATriggerContact) {
  GameObject& zone = Body("zone", {0.0f, 0.0f}, BodyType::Dynamic, ShapeKind::Box, 1.0f, true);
  GameObject& c = Creature("c", {0.5f, 0.0f});
  Steps(4);
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(Log(c).With("zone"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 1, 4));
  EXPECT_EQ(zone.position().x, 0.0f);
  EXPECT_EQ(c.position().x, 0.5f);
}

// One way of switching a body off and on. It receives both the creature and its parent, so that a
// switch on the parent fits the same table.
struct SwitchCase {
  const char* name;
  std::function<void(GameObject& creature, GameObject& holder, bool on)> set;
};

TEST_F(Box2DPhysicsTest, SwitchedOffBodyGetsNoContactsAndReEntryGivesEnterAgain) {
  const SwitchCase cases[] = {
      {"inactive", [](GameObject& c, GameObject&, bool on) { c.SetActive(on); }},
      {"parent inactive", [](GameObject&, GameObject& holder, bool on) { holder.SetActive(on); }},
      {"not simulated", [](GameObject& c, GameObject&, bool on) { Phys(c).setSimulated(on); }},
      {"component disabled", [](GameObject& c, GameObject&, bool on) { Phys(c).SetEnabled(on); }},
  };
  for (const SwitchCase& sc : cases) {
    SCOPED_TRACE(sc.name);
    // Each case has its own world, because the body counts and frame numbers below assume a fresh
    // start.
    World w;
    Box2DPhysics p;
    w.SetPhysics(&p);
    GameObject& food = w.CreateObject("food");
    auto* fb = food.AddComponent<PhysicsBody>();
    fb->type = BodyType::Static;
    fb->isTrigger = true;
    fb->radius = 1.0f;
    food.AddComponent<ContactLog>();
    GameObject& holder = w.CreateObject("holder");
    GameObject& c = w.CreateObject("c", &holder);
    c.setPosition({0.3f, 0.0f, 0.0f});
    c.AddComponent<PhysicsBody>();
    c.AddComponent<ContactLog>();

    for (int i = 0; i < 3; ++i) w.Step();
    EXPECT_EQ(p.bodyCount(), 2u);
    sc.set(c, holder, false);
    for (int i = 0; i < 3; ++i) w.Step();
    // Switching off takes the body out of the simulation altogether, leaving only the food, rather
    // than just muting its callbacks.
    EXPECT_EQ(p.bodyCount(), 1u);
    EXPECT_EQ(Log(food).events.size(), 3u);  // nothing after frame 3
    EXPECT_EQ(Log(c).events.size(), 3u);
    sc.set(c, holder, true);
    for (int i = 0; i < 2; ++i) w.Step();
    // The first three entries belong to frames 1 to 3. Frames 4 to 6 passed with the body off, so
    // the new contact must open with an Enter on frame 7 instead of resuming as a Stay.
    const auto after = std::vector<ContactLog::Event>(Log(food).events.begin() + 3, Log(food).events.end());
    ASSERT_NO_FATAL_FAILURE(
        ExpectEnterThenStay(after, ContactKind::TriggerEnter, ContactKind::TriggerStay, 7, 8));
  }
}

TEST_F(Box2DPhysicsTest, ReactivatedBodyStartsWhereItsObjectIsNow) {
  GameObject& food = Food("food", {5.0f, 0.0f});
  GameObject& c = Creature("c", {0.0f, 0.0f});
  Steps(2);
  c.SetActive(false);
  world.Step();
  // Moved while inactive, the object has no body to carry along. When it returns, the body must be
  // placed from the object's current position and not from where it last stood.
  c.setPosition({5.0f, 0.5f, 0.0f});
  world.Step();
  EXPECT_TRUE(Log(food).events.empty());
  c.SetActive(true);
  world.Step();
  EXPECT_EQ(c.position().x, 5.0f);
  EXPECT_EQ(c.position().y, 0.5f);
  ASSERT_EQ(Log(food).events.size(), 1u);
  EXPECT_EQ(Log(food).events[0].kind, ContactKind::TriggerEnter);
}

TEST_F(Box2DPhysicsTest, SetPositionTeleportsTheBodyAtOnce) {
  GameObject& here = Food("here", {0.0f, 0.0f});
  GameObject& there = Food("there", {10.0f, 0.0f});
  GameObject& c = Creature("c", {0.0f, 0.0f});
  Steps(2);
  // Unlike MovePosition, this jump is not held to 2 units a step: 10 units are covered at once,
  // and x, y and z must match exactly.
  c.setPosition({10.0f, 0.25f, 3.0f});
  world.Step();
  EXPECT_EQ(c.position(), (Vec3{10.0f, 0.25f, 3.0f}));
  EXPECT_EQ(Log(here).events.size(), 2u);  // frames 1 and 2 only
  ASSERT_EQ(Log(there).events.size(), 1u);
  EXPECT_EQ(Log(there).events[0].kind, ContactKind::TriggerEnter);
  EXPECT_EQ(Log(there).events[0].frame, 3u);

  // The food jumps away from the creature in the same way.
  there.setPosition({-20.0f, 0.0f, 0.0f});
  world.Step();
  EXPECT_EQ(Log(there).events.size(), 1u);
  const auto shapes = physics.DebugShapes();
  ASSERT_EQ(shapes.size(), 3u);
  // The shapes come in creation order, so index 1 is the second food, and its shape has followed
  // the jump.
  EXPECT_EQ(shapes[1].position.x, -20.0f);
}

// A food eaten and placed elsewhere can land under the same creature: the jump ends the
// old contact, so it begins again and the creature eats it again.
TEST_F(Box2DPhysicsTest, BodySetToANewPlaceUnderTheSameCreatureBeginsItsContactAgain) {
  GameObject& food = Food("food", {0.0f, 0.0f});
  GameObject& c = Creature("c", {0.0f, 0.0f});
  Steps(2);
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(Log(c).With("food"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 1, 2));
  // The second entry repeats the first on purpose: setting a position starts the contact afresh
  // even when the coordinates do not change.
  const Vec3 places[] = {{0.3f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}};  // a move, then one to where it already is
  for (const Vec3 at : places) {
    food.setPosition(at);
    world.Step();
    EXPECT_EQ(Log(c).events.back().kind, ContactKind::TriggerEnter) << "frame " << world.frameCount();
    EXPECT_EQ(Log(food).events.back().kind, ContactKind::TriggerEnter);
    EXPECT_EQ(Log(c).events.back().frame, world.frameCount());
  }
  world.Step();
  EXPECT_EQ(Log(c).events.back().kind, ContactKind::TriggerStay);
  // The creature itself set to a new place within the food: the same.
  c.setPosition({0.2f, 0.1f, 0.0f});
  world.Step();
  EXPECT_EQ(Log(c).events.back().kind, ContactKind::TriggerEnter);
  // Six steps give six entries, so a restarted contact replaces that frame's Stay and does not add
  // a second event.
  EXPECT_EQ(Log(c).With("food").size(), 6u);
}

struct ZonePair {
  const char* name;
  BodyType typeA;
  ShapeKind shapeA;
  BodyType typeB;
  ShapeKind shapeB;
  float gap;  // centre distance
  bool touch;
};

TEST_F(Box2DPhysicsTest, TriggersThatNeitherMoveReportEachOther) {
  // Radius and half extent are 1 for both zones, so they meet at a centre distance of 2: 1.9
  // overlaps and 2.2 leaves a gap. Box2D makes no contact of its own between two bodies when
  // neither is dynamic, so these pairs need checking separately.
  const ZonePair cases[] = {
      {"static circles", BodyType::Static, ShapeKind::Circle, BodyType::Static, ShapeKind::Circle, 1.9f,
       true},
      {"static boxes", BodyType::Static, ShapeKind::Box, BodyType::Static, ShapeKind::Box, 1.9f, true},
      {"box and circle", BodyType::Static, ShapeKind::Box, BodyType::Static, ShapeKind::Circle, 1.9f, true},
      {"kinematic and static", BodyType::Kinematic, ShapeKind::Box, BodyType::Static, ShapeKind::Circle, 1.9f,
       true},
      {"apart", BodyType::Static, ShapeKind::Box, BodyType::Static, ShapeKind::Box, 2.2f, false},
  };
  for (const ZonePair& zc : cases) {
    SCOPED_TRACE(zc.name);
    World w;
    Box2DPhysics p;
    w.SetPhysics(&p);
    // The return type is spelled out because a lambda with a deduced type would return the object
    // by value and not by reference.
    auto zone = [&w](const char* name, BodyType type, ShapeKind shape, float x) -> GameObject& {
      GameObject& o = w.CreateObject(name);
      o.setPosition({x, 0.0f, 0.0f});
      auto* b = o.AddComponent<PhysicsBody>();
      b->type = type;
      b->shape = shape;
      b->radius = 1.0f;
      b->halfExtents = {1.0f, 1.0f};
      b->isTrigger = true;
      o.AddComponent<ContactLog>();
      return o;
    };
    GameObject& a = zone("a", zc.typeA, zc.shapeA, 0.0f);
    GameObject& b = zone("b", zc.typeB, zc.shapeB, zc.gap);
    for (int i = 0; i < 5; ++i) w.Step();
    if (!zc.touch) {
      EXPECT_TRUE(Log(a).events.empty());
      EXPECT_TRUE(Log(b).events.empty());
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(
        ExpectEnterThenStay(Log(a).With("b"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 1, 5));
    ASSERT_NO_FATAL_FAILURE(
        ExpectEnterThenStay(Log(b).With("a"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 1, 5));

    // Set a little further, still overlapping: the jump ends the contact and it begins
    // again at once.
    b.setPosition({zc.gap - 0.1f, 0.0f, 0.0f});
    w.Step();
    EXPECT_EQ(Log(a).events.back().kind, ContactKind::TriggerEnter);
    EXPECT_EQ(Log(b).events.back().kind, ContactKind::TriggerEnter);
    // Moved apart: it ends; moved back: it begins again.
    b.setPosition({10.0f, 0.0f, 0.0f});
    w.Step();
    // The log holds five entries from the first steps and one from the jump in frame 6. Frame 7,
    // spent apart, adds nothing, so the return in frame 8 makes the seventh.
    EXPECT_EQ(Log(a).events.size(), 6u);
    b.setPosition({zc.gap, 0.0f, 0.0f});
    w.Step();
    ASSERT_EQ(Log(a).events.size(), 7u);
    EXPECT_EQ(Log(a).events.back().kind, ContactKind::TriggerEnter);
    EXPECT_EQ(Log(a).events.back().frame, 8u);
  }
}

TEST_F(Box2DPhysicsTest, BodiesAddedDuringPlayJoinInObjectCreationOrder) {
  GameObject& zone = Food("zone", {0.0f, 0.0f}, 2.0f);
  GameObject& first = world.CreateObject("first");
  GameObject& second = world.CreateObject("second");
  first.setPosition({0.5f, 0.0f, 0.0f});
  second.setPosition({-0.5f, 0.0f, 0.0f});
  Steps(2);
  // The later object gets its body first; the contacts still come in creation order.
  second.AddComponent<PhysicsBody>();
  first.AddComponent<PhysicsBody>();
  world.Step();
  // Both contacts begin in the same step, so their order in the log comes from the physics and not
  // from the frame they happened in.
  ASSERT_EQ(Log(zone).events.size(), 2u);
  EXPECT_EQ(Log(zone).events[0].other, "first");
  EXPECT_EQ(Log(zone).events[1].other, "second");
  EXPECT_EQ(physics.bodyCount(), 3u);
}

TEST_F(Box2DPhysicsTest, NonMovingTriggersArePairedOnlyWhenOneOfThemListens) {
  // Two foods on top of each other (nobody listens), a zone over one of them (it does).
  GameObject& f1 = Food("f1", {0.0f, 0.0f});
  GameObject& f2 = Food("f2", {1.5f, 0.0f});
  Phys(f1).listensToTriggers = false;
  Phys(f2).listensToTriggers = false;
  Steps(3);
  EXPECT_TRUE(Log(f1).events.empty());
  EXPECT_TRUE(Log(f2).events.empty());
  // The zone reaches from -2.1 to -0.9 and f1 starts at -1, so they overlap by 0.1. One listener
  // is enough for the pair, and then both sides are told, even f1 with its flag cleared.
  GameObject& zone = Body("zone", {-1.5f, 0.0f}, BodyType::Static, ShapeKind::Box, 0.6f, true);
  Steps(3);
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(Log(zone).With("f1"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 4, 6));
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(Log(f1).With("zone"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 4, 6));
  EXPECT_TRUE(Log(f1).With("f2").empty());
  EXPECT_TRUE(Log(zone).With("f2").empty());  // out of the zone's reach
  // A creature still gets both foods, like any trigger.
  GameObject& c = Creature("c", {0.75f, 0.0f});
  Steps(2);
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(Log(c).With("f1"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 7, 8));
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(Log(c).With("f2"), ContactKind::TriggerEnter, ContactKind::TriggerStay, 7, 8));
}

TEST_F(Box2DPhysicsTest, KinematicTriggerMovedIntoAStaticTriggerIsReported) {
  GameObject& zone = Body("zone", {0.0f, 0.0f}, BodyType::Static, ShapeKind::Box, 1.0f, true);
  GameObject& mover = Body("mover", {3.0f, 0.0f}, BodyType::Kinematic, ShapeKind::Circle, 0.5f, true);
  world.Step();
  // The zone's edge is at 1 and the mover's radius is 0.5, so they meet below x = 1.5. The move of
  // 1.8 stays within the step limit and ends inside the zone.
  Phys(mover).MovePosition({1.2f, 0.0f});
  world.Step();
  EXPECT_NEAR(mover.position().x, 1.2f, 1e-5f);
  ASSERT_EQ(Log(zone).events.size(), 1u);
  EXPECT_EQ(Log(zone).events[0].kind, ContactKind::TriggerEnter);
  EXPECT_EQ(Log(zone).events[0].frame, 2u);
}

TEST_F(Box2DPhysicsTest, BodiesAddedOrCopiedDuringPlayJoinTheNextStep) {
  GameObject& food = Food("food", {0.0f, 0.0f});
  Steps(2);
  GameObject& late = world.CreateObject("late");
  late.AddComponent<ContactLog>();
  Steps(1);
  // Three steps have passed, the third with an object that had no body yet. Adding one now makes
  // frame 4 its first contact, and the copy made after that step follows in frame 5.
  late.AddComponent<PhysicsBody>();
  world.Step();
  GameObject& copy = *world.Instantiate(late);
  // The food's log stores the name at the moment of contact, so the copy has to be renamed before
  // the step to be told apart.
  copy.setName("copy");
  world.Step();
  const auto lateEvents = Log(food).With("late");
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(lateEvents, ContactKind::TriggerEnter, ContactKind::TriggerStay, 4, 5));
  const auto copyEvents = Log(food).With("copy");
  ASSERT_NO_FATAL_FAILURE(
      ExpectEnterThenStay(copyEvents, ContactKind::TriggerEnter, ContactKind::TriggerStay, 5, 5));
  EXPECT_EQ(physics.bodyCount(), 3u);
}

TEST_F(Box2DPhysicsTest, DestroyedObjectLeavesTheWorld) {
  GameObject& food = Food("food", {0.0f, 0.0f});
  GameObject& c = Creature("c", {0.0f, 0.0f});
  Steps(2);
  world.Destroy(c);
  Steps(3);
  // The food keeps its two entries from frames 1 and 2; a destroyed object causes no further Stay.
  // A new creature in the same place has to begin with its own Enter.
  EXPECT_EQ(Log(food).events.size(), 2u);
  EXPECT_EQ(physics.bodyCount(), 1u);
  GameObject& again = Creature("again", {0.0f, 0.0f});
  world.Step();
  ASSERT_EQ(Log(food).With("again").size(), 1u);
  EXPECT_EQ(Log(food).With("again")[0].kind, ContactKind::TriggerEnter);
  EXPECT_EQ(Log(again).events.size(), 1u);
}

TEST_F(Box2DPhysicsTest, ContactsAreReportedInBodyCreationOrder) {
  GameObject& food = Food("food", {0.0f, 0.0f}, 3.0f);
  const char* names[] = {"c1", "c2", "c3", "c4"};
  // The creatures lie on four sides of the food and do not touch each other, so neither their
  // places nor contacts among themselves match the expected order.
  const Vec2 at[] = {{2.0f, 0.0f}, {-2.0f, 0.0f}, {0.0f, 2.0f}, {0.0f, -2.0f}};
  for (int i = 0; i < 4; ++i) Creature(names[i], at[i]);
  Steps(3);
  ASSERT_EQ(Log(food).events.size(), 12u);
  // Three frames with four contacts each make 12 entries, and i % 4 checks that each frame repeats
  // the creation order.
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(Log(food).events[i].other, names[i % 4]) << i;
}

TEST_F(Box2DPhysicsTest, GrowingBodyStartsTouching) {
  GameObject& a = Creature("a", {0.0f, 0.0f});
  GameObject& b = Creature("b", {1.2f, 0.0f});
  Steps(2);
  EXPECT_TRUE(Log(a).events.empty());
  // At 1.2 apart, radii of 0.5 and 0.5 leave a gap, while 0.5 and 0.8 add up to 1.3 and touch. The
  // field is written directly, so the next step has to notice the new size by itself.
  Phys(b).radius = 0.8f;
  world.Step();
  ASSERT_FALSE(Log(a).events.empty());
  EXPECT_EQ(Log(a).events[0].kind, ContactKind::CollisionEnter);
  EXPECT_EQ(Log(a).events[0].frame, 3u);
}

TEST_F(Box2DPhysicsTest, FrameWithNoTimeSimulatesNothing) {
  Food("food", {0.0f, 0.0f});
  GameObject& c = Creature("c", {0.0f, 0.0f});
  world.Step();
  world.setTimeScale(0.0f);
  Phys(c).MovePosition({3.0f, 0.0f});
  Steps(2);
  EXPECT_EQ(c.position().x, 0.0f);
  // The single entry is the Enter of the first step. Frames without time send no Stay either, even
  // though the creature still rests in the food.
  EXPECT_EQ(Log(c).events.size(), 1u);
}

TEST_F(Box2DPhysicsTest, DebugShapesDescribeTheBodiesTakingPart) {
  Body("zone", {1.0f, 2.0f}, BodyType::Static, ShapeKind::Box, 0.75f, true);
  GameObject& c = Creature("c", {-3.0f, 0.5f}, 0.4f);
  GameObject& off = Creature("off", {0.0f, 9.0f});
  Phys(off).setSimulated(false);
  world.Step();
  Phys(c).MovePosition({-2.0f, 0.5f});
  world.Step();
  const auto shapes = physics.DebugShapes();
  // The body that is not simulated is left out, so the list can be shorter than the number of
  // objects with a PhysicsBody, and an index counts only bodies taking part.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].shape, ShapeKind::Box);
  EXPECT_EQ(shapes[0].position, (Vec2{1.0f, 2.0f}));
  EXPECT_EQ(shapes[0].halfExtents, (Vec2{0.75f, 0.75f}));
  EXPECT_TRUE(shapes[0].sensor);
  EXPECT_EQ(shapes[0].type, BodyType::Static);
  EXPECT_EQ(shapes[1].shape, ShapeKind::Circle);
  EXPECT_NEAR(shapes[1].position.x, -2.0f, 1e-5f);
  EXPECT_EQ(shapes[1].radius, 0.4f);
  EXPECT_FALSE(shapes[1].sensor);
}

TEST_F(Box2DPhysicsTest, ZeroSizeIsRaisedToTheSmallestUsableSize) {
  GameObject& dot = Body("dot", {0.0f, 0.0f}, BodyType::Dynamic, ShapeKind::Box, 0.0f, false);
  GameObject& food = Food("food", {0.0f, 0.0f});
  Steps(2);
  const auto shapes = physics.DebugShapes();
  ASSERT_EQ(shapes.size(), 2u);
  // The smallest half extent is 0.01. The raised size is used for contacts too, so the dot still
  // meets the food on both frames.
  EXPECT_EQ(shapes[0].halfExtents, (Vec2{0.01f, 0.01f}));
  EXPECT_EQ(dot.position().x, 0.0f);
  EXPECT_EQ(Log(food).events.size(), 2u);
}

// A little crowd pushing about an arena, with positions as raw bits after every frame.
std::vector<std::uint32_t> RunCrowd() {
  World w;
  Box2DPhysics p;
  w.SetPhysics(&p);
  AddArenaBorder(w, nullptr, 12.0f, 12.0f, 1.0f);
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = w.CreateObject("crowd");
    // Four columns and three rows, 1.5 apart. With a radius of 0.6 the neighbours start 0.3 clear
    // of each other, so the pushing comes only from the moves below.
    o.setPosition({static_cast<float>(i % 4) * 1.5f - 2.0f, static_cast<float>(i / 4) * 1.5f - 1.5f, 0.0f});
    o.AddComponent<PhysicsBody>()->radius = 0.6f;
    crowd.push_back(&o);
  }
  // A small generator with a fixed start gives both runs the same moves. Its unsigned arithmetic
  // wraps in a defined way.
  std::uint32_t state = 12345u;
  std::vector<std::uint32_t> bits;
  for (int frame = 0; frame < 300; ++frame) {
    for (GameObject* o : crowd) {
      state = state * 1664525u + 1013904223u;
      // One byte becomes a number from -0.5 to 0.5, and the factor 0.3 limits each push to 0.15
      // per axis and frame.
      const float dx = static_cast<float>(state >> 24) / 255.0f - 0.5f;
      const float dy = static_cast<float>((state >> 16) & 0xffu) / 255.0f - 0.5f;
      o->GetComponent<PhysicsBody>()->MovePosition(o->position().xy() + Vec2{dx, dy} * 0.3f);
    }
    w.Step();
    for (const GameObject* o : crowd) {
      for (float v : {o->position().x, o->position().y}) {
        std::uint32_t raw;
        // Comparing raw bits is stricter than comparing floats, which would treat 0 and -0 as
        // equal.
        std::memcpy(&raw, &v, sizeof raw);
        bits.push_back(raw);
      }
    }
  }
  return bits;
}

TEST(Box2DPhysicsDeterminism, IdenticalRunsGiveBitwiseIdenticalPositions) {
  // Each run makes its own world and physics, so a difference would have to come from the
  // simulation itself. 300 frames of 12 bodies with two coordinates give 7200 values to compare.
  const auto first = RunCrowd();
  const auto second = RunCrowd();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace ma
