// What the dead zones rely on from the engine: templates that stay inert until copied,
// routines that end with a destroy request but finish the step they are in, when a
// wait of 0 resumes, and contacts around objects destroyed or switched off.

#include <gtest/gtest.h>

#include <vector>

#include "engine_test_components.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/world.h"
#include "support/live_objects.h"

namespace ma {
namespace {

using test::HookLog;
using test::Probe;

TEST(Templates, AreInertUntilCopiedAndTheirCopiesAreOrdinary) {
  World world;
  HookLog log;
  GameObject& zone = world.CreateTemplate("Zone");
  zone.setTag("WarningZone");
  zone.AddComponent<Probe>(&log, "t");
  GameObject& child = world.CreateObject("Ring", &zone);
  child.AddComponent<Probe>(&log, "tc");
  EXPECT_TRUE(child.isTemplate());
  world.FinishLoading();
  world.StartRoutine(zone, 0.0f, [&] {
    log.push_back("routine");
    return -1.0f;
  });
  for (int i = 0; i < 3; ++i) world.Step();
  world.SetFocus(false);
  EXPECT_EQ(log, HookLog{});
  EXPECT_EQ(world.FindWithTag("WarningZone"), nullptr);
  EXPECT_EQ(world.FindByName("Zone", true), nullptr);
  EXPECT_TRUE(test::LiveObjects(world).empty());

  GameObject& copy = *world.Instantiate(zone);
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_FALSE(copy.children().front()->isTemplate());
  EXPECT_EQ(world.FindWithTag("WarningZone"), &copy);
  world.Step();
  EXPECT_EQ(log, (HookLog{"t:Awake", "t:OnEnable", "tc:Awake", "tc:OnEnable", "t:Start", "tc:Start", "t:Update",
                          "tc:Update"}));
}

// Frame in which a routine with this wait, started at this point, first runs.
struct WaitCase {
  // Where the start comes from: "between frames", "frame step", "routine" or "contact".
  const char* from;
  float wait;
  std::uint64_t startFrame;  // the frame that starts it (0: before the first)
  std::uint64_t runs;
};

// Started in frame 3, a wait of 1 second runs in 3 + 60 = 63 and a contact's half second in 3 + 30
// = 33. A wait of 0 or of one frame runs in frame 4: a routine never first runs in the frame that
// starts it.
TEST(RoutineWaits, AWaitCountsFromTheFrameAfterItsStartWhereverItWasStarted) {
  const WaitCase cases[] = {
      {"between frames", 0.0f, 0, 1},     {"frame step", 0.0f, 3, 4},       {"routine", 0.0f, 3, 4},
      {"frame step", 1.0f / 60.0f, 3, 4}, {"frame step", 1.0f, 3, 63},      {"routine", 1.0f, 3, 63},
      {"between frames", 1.0f, 3, 63},    {"contact", 0.0f, 3, 4},          {"contact", 0.5f, 3, 33},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " wait " + std::to_string(c.wait));
    World world;
    HookLog log;
    test::FakePhysics physics;
    world.SetPhysics(&physics);
    GameObject& owner = world.CreateObject("owner");
    GameObject& other = world.CreateObject("other");
    auto* probe = owner.AddComponent<Probe>(&log, "p");
    world.FinishLoading();
    std::vector<std::uint64_t> ranAt;
    auto start = [&] {
      world.StartRoutine(owner, c.wait, [&] {
        ranAt.push_back(world.frameCount());
        return -1.0f;
      });
    };
    // A std::string is needed for the comparisons below; == on two const char pointers would
    // compare addresses.
    const std::string from = c.from;
    if (from == "between frames") {
      // The start happens outside Step, after startFrame whole frames. With 0 the world has not
      // stepped yet, and the routine runs in frame 1.
      for (std::uint64_t f = 0; f < c.startFrame; ++f) world.Step();
      start();
    } else if (from == "frame step") {
      probe->onUpdate = [&] {
        if (world.frameCount() == c.startFrame) start();
      };
    } else if (from == "routine") {
      // A carrier routine begun before the first frame resumes exactly in startFrame, 3 / 60 of a
      // second being frame 3, and starts the measured one from inside the routine pass.
      world.StartRoutine(owner, static_cast<float>(c.startFrame) / 60.0f, [&] {
        start();
        return -1.0f;
      });
    } else {
      probe->onContact = [&](GameObject&) { start(); };
      // Stops one frame short, so the contact queued next is delivered during startFrame itself.
      for (std::uint64_t f = 1; f < c.startFrame; ++f) world.Step();
      physics.next.push_back({ContactKind::TriggerEnter, &owner, &other});
    }
    // The cap of 80 lies beyond the latest expected frame, 63, so a routine that never runs fails
    // the check below instead of looping forever.
    for (int i = 0; i < 80 && ranAt.empty(); ++i) world.Step();
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_EQ(ranAt.front(), c.runs);
  }
}

TEST(RoutineWaits, ADestroyRequestEndsThemAtOnceButARoutineFinishesTheStepThatDestroysItsObject) {
  World world;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  world.FinishLoading();
  bool aRaised = false, bResumed = false, bSecondStep = false;
  // a: wait, destroy the own object, then raise a flag in the same step.
  world.StartRoutine(a, 0.0f, [&] {
    // The request does not cut the running step short: the flag on the next line still has to be
    // raised.
    world.Destroy(a);
    aRaised = true;
    return 0.0f;  // asks for more; the destroy ended it
  });
  world.StartRoutine(b, 0.0f, [&] {
    bResumed = true;
    return 0.0f;
  });
  // Due in frame 2, but b is destroyed after frame 1, so this covers a routine that is still in
  // its first wait.
  world.StartRoutine(b, 2.0f / 60.0f, [&] {
    bSecondStep = true;
    return -1.0f;
  });
  world.Step();
  EXPECT_TRUE(aRaised);
  EXPECT_TRUE(bResumed);
  world.Destroy(b);  // a request between frames: b's routines never resume
  // Cleared so that the check below sees only what runs after the request.
  bResumed = false;
  for (int i = 0; i < 5; ++i) world.Step();
  EXPECT_FALSE(bResumed);
  EXPECT_FALSE(bSecondStep);
  EXPECT_EQ(world.routineCount(), 0u);
}

// The world is declared before the references a, b and c because members are initialised in
// declaration order and the references are made by calls on it.
struct DispatchFixture : ::testing::Test {
  DispatchFixture() : a(world.CreateObject("A")), b(world.CreateObject("B")), c(world.CreateObject("C")) {
    world.SetPhysics(&physics);
    pa = a.AddComponent<Probe>(&log, "a");
    pb = b.AddComponent<Probe>(&log, "b");
    pc = c.AddComponent<Probe>(&log, "c");
    for (GameObject* o : {&a, &b, &c}) o->AddComponent<PhysicsBody>();
    world.FinishLoading();
    // One frame gets Awake, OnEnable and Start out of the way, so that the cleared log holds only
    // what a test causes, plus the updates that Contacts() filters out.
    world.Step();
    log.clear();
  }
  HookLog Contacts() const {
    HookLog out;
    for (const auto& line : log)
      if (line.find("Trigger") != std::string::npos) out.push_back(line);
    return out;
  }
  World world;
  HookLog log;
  test::FakePhysics physics;
  GameObject& a;
  GameObject& b;
  GameObject& c;
  Probe* pa = nullptr;
  Probe* pb = nullptr;
  Probe* pc = nullptr;
};

TEST_F(DispatchFixture, TwoObjectsThatDestroyThemselvesOnTouchingBothHearOfIt) {
  for (Probe* p : {pa, pb}) {
    GameObject* self = &p->gameObject();
    p->onContact = [this, self](GameObject&) { world.Destroy(*self); };
  }
  // A single queued event is delivered to both objects. The first one's destroy request must not
  // keep the second from hearing of the touch.
  physics.next.push_back({ContactKind::TriggerEnter, &a, &b});
  world.Step();
  EXPECT_EQ(Contacts(), (HookLog{"a:TriggerEnter:B", "b:TriggerEnter:A"}));
  EXPECT_EQ(world.FindByName("A"), nullptr);
  EXPECT_EQ(world.FindByName("B"), nullptr);
}

TEST_F(DispatchFixture, ABodySwitchedToNotSimulatedGetsNoFurtherContacts) {
  // a's first contact switches its body off (the player's death does this).
  pa->onContact = [this](GameObject&) { a.GetComponent<PhysicsBody>()->setSimulated(false); };
  // After a hears of B, its body no longer takes part: b's half of that same pair is dropped, and
  // so are both later pairs that involve a. The pair of b and c still reaches both sides.
  physics.next.push_back({ContactKind::TriggerStay, &a, &b});
  physics.next.push_back({ContactKind::TriggerStay, &a, &c});
  physics.next.push_back({ContactKind::TriggerStay, &c, &a});
  physics.next.push_back({ContactKind::TriggerStay, &b, &c});
  world.Step();
  EXPECT_EQ(Contacts(), (HookLog{"a:TriggerStay:B", "b:TriggerStay:C", "c:TriggerStay:B"}));
}

}  // namespace
}  // namespace ma

namespace ma {
namespace {

// An object put under one already marked for destruction (made there, copied there or
// moved there) goes with it at the end of the frame; it used to stay, with a parent
// that no longer existed.
TEST(DestroyRequests, ChildrenAddedAfterTheRequestGoWithTheirParent) {
  struct Case {
    const char* name;
    void (*add)(World& w, GameObject& doomed, GameObject& tmpl, GameObject& loose);
  };
  const Case cases[] = {
      {"made under it", [](World& w, GameObject& d, GameObject&, GameObject&) { w.CreateObject("late", &d); }},
      {"copied under it", [](World& w, GameObject& d, GameObject& t, GameObject&) { w.Instantiate(t, &d); }},
      {"moved under it", [](World&, GameObject& d, GameObject&, GameObject& l) { l.SetParent(&d); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& tmpl = w.CreateTemplate("late");
    GameObject& doomed = w.CreateObject("doomed");
    const bool moves = c.add == cases[2].add;
    GameObject& loose = w.CreateObject(moves ? "late" : "other");
    w.Destroy(doomed);
    c.add(w, doomed, tmpl, loose);
    w.Step();
    EXPECT_EQ(w.FindByName("doomed", true), nullptr);
    EXPECT_EQ(w.FindByName("late", true), nullptr);
    EXPECT_EQ(w.objectCount(), moves ? 1u : 2u);  // the template (and the other object)
  }
}

}  // namespace
}  // namespace ma
