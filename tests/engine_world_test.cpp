/*
 * Pins down how the world runs a scene: activity through parents, lookup, copying of templates,
 * deferred destruction, hook order, contact dispatch, time and input. Probe components write each
 * hook they receive to a shared log, and the tests compare that log with the exact expected order;
 * callbacks on a probe let a test change the scene from inside a frame. A Step runs pending
 * Starts, then Updates by execution order, then contacts, and removes destroyed objects at the
 * end. Fixtures that care only about later frames run one Step first and clear the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_test_components.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"
#include "support/live_objects.h"

namespace ma {
namespace {

using test::HookLog;
using test::Only;
using test::Probe;

// ---------------------------------------------------------------- activity and finding

// The one null-safe switch for scene links a screen may leave unset.
TEST(SceneObjects, SetActiveOnALinkSwitchesTheObjectAndIgnoresNone) {
  World world;
  GameObject& panel = world.CreateObject("panel");
  // This is the free function taking a pointer, not the member of the same name; that is what
  // makes the null call at the end possible.
  SetActive(&panel, false);
  EXPECT_FALSE(panel.activeSelf());
  SetActive(&panel, true);
  EXPECT_TRUE(panel.activeSelf());
  SetActive(nullptr, true);  // an unset link: nothing happens
}

TEST(SceneObjects, ChildOfAnInactiveParentIsInactiveInTheHierarchy) {
  World world;
  GameObject& root = world.CreateObject("root");
  GameObject& mid = world.CreateObject("mid", &root);
  GameObject& leaf = world.CreateObject("leaf", &mid);
  root.SetActive(false);
  EXPECT_FALSE(root.activeInHierarchy());
  // The child's own flag is untouched by hiding the parent, which is why showing the root again
  // brings the whole branch back without further calls.
  EXPECT_TRUE(mid.activeSelf());
  EXPECT_FALSE(mid.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());
  root.SetActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
  // Switching off the middle object affects only what is below it, never the parent above.
  mid.SetActive(false);
  EXPECT_TRUE(root.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());
}

class Finding : public ::testing::Test {
 protected:
  // Creation order is coin, box, gem, coin, and the lookups below depend on it. The two coins
  // share a name, and the gem is inactive only through its parent while its own flag stays on.
  Finding()
      : shown(world.CreateObject("coin")), hiddenParent(world.CreateObject("box")),
        hidden(world.CreateObject("gem", &hiddenParent)), second(world.CreateObject("coin")) {
    shown.setTag("Food");
    hidden.setTag("Food");
    second.setTag("Food");
    hiddenParent.SetActive(false);
  }
  World world;
  GameObject& shown;
  GameObject& hiddenParent;
  GameObject& hidden;
  GameObject& second;
};

TEST_F(Finding, ByNameFindsActiveObjectsUnlessAskedForInactiveOnes) {
  EXPECT_EQ(world.FindByName("coin"), &shown);  // the first created
  EXPECT_EQ(world.FindByName("gem"), nullptr);
  // The second argument widens the search to inactive objects; a name that does not exist still
  // gives null.
  EXPECT_EQ(world.FindByName("gem", true), &hidden);
  EXPECT_EQ(world.FindByName("nothing", true), nullptr);
}

TEST_F(Finding, ByTagFindsActiveObjectsOnly) {
  EXPECT_EQ(world.FindWithTag("Food"), &shown);
  EXPECT_EQ(world.FindAllWithTag("Food"), (std::vector<GameObject*>{&shown, &second}));
  EXPECT_TRUE(shown.CompareTag("Food"));
  EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
  hiddenParent.SetActive(true);
  // Once visible, the gem appears between the coins because results follow creation order, not the
  // order in which objects became active.
  EXPECT_EQ(world.FindAllWithTag("Food"), (std::vector<GameObject*>{&shown, &hidden, &second}));
}

TEST_F(Finding, DestroyedObjectsAreNoLongerFound) {
  world.FinishLoading();
  world.Destroy(shown);
  // Marked at once, swept at the end of the frame: finding skips it from the call on.
  EXPECT_EQ(world.FindByName("coin"), &second);
  EXPECT_EQ(world.FindAllWithTag("Food"), (std::vector<GameObject*>{&second}));
  // Four objects were made and one is marked, so three are left, even though no Step has swept the
  // marked one yet.
  EXPECT_EQ(test::LiveObjects(world).size(), 3u);
}

// ---------------------------------------------------------------- copies of a template

// Holds references into its own template and out of it.
class Linker : public CopyableComponent<Linker> {
 public:
  GameObject* target = nullptr;
  Component* peer = nullptr;
  GameObject* outsideObject = nullptr;
  Component* outsidePeer = nullptr;
  int value = 0;
  // Called on the copy, whose fields still hold the template's pointers. Map turns a pointer to
  // something inside the template into its counterpart in the copy and hands back other pointers
  // unchanged, so the fields can go through it without asking which kind they are. A field left
  // out here would go on pointing into the template.
  void RemapReferences(const CloneMap& map) override {
    target = map.Map(target);
    peer = map.Map(peer);
    outsideObject = map.Map(outsideObject);
    outsidePeer = map.Map(outsidePeer);
  }
};

// A component whose Component base is not its first base class.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
// Because Listener comes first, the Component part of such an object need not share its address. A
// map that stored Component pointers and merely reinterpreted them would return a wrong Listening
// pointer.
class Listening : public Listener, public CopyableComponent<Listening> {};

class ListeningLink : public CopyableComponent<ListeningLink> {
 public:
  Listening* listening = nullptr;
  // Map is called with the derived type and has to return the derived type, which exercises the
  // pointer adjustment.
  void RemapReferences(const CloneMap& map) override { listening = map.Map(listening); }
};

// The template is a chain, Bot over Body over Eye, with the eye switched off. Its Linker, on the
// root, refers both into the chain and to a separate object, so a copy has to redirect some
// pointers and leave the others alone.
class Copying : public ::testing::Test {
 protected:
  Copying()
      : outside(world.CreateObject("outside")), outsideProbe(outside.AddComponent<Probe>(&log, "out")),
        prefab(world.CreateObject("Bot")), body(world.CreateObject("Body", &prefab)),
        eye(world.CreateObject("Eye", &body)) {
    prefab.setTag("Enemy");
    prefab.setLocalPosition({3, 4, 0});
    prefab.setLocalRotationZ(40);
    // Hidden before loading, so the eye's probe wakes but gets neither OnEnable nor Start unless a
    // test shows it.
    eye.SetActive(false);
    eye.setLocalPosition({0.5f, 0, 0});
    link = prefab.AddComponent<Linker>();
    eyeProbe = eye.AddComponent<Probe>(&log, "eye");
    link->target = &eye;
    link->peer = eyeProbe;
    link->outsideObject = &outside;
    link->outsidePeer = outsideProbe;
    link->value = 7;
  }
  World world;
  HookLog log;
  GameObject& outside;
  Probe* outsideProbe;
  GameObject& prefab;
  GameObject& body;
  GameObject& eye;
  Linker* link = nullptr;
  Probe* eyeProbe = nullptr;
};

TEST_F(Copying, CopiesTheTreeWithNamesTagsFlagsAndPlacement) {
  world.FinishLoading();
  // Instantiate returns null for a template it refuses, so dereferencing directly relies on each
  // component in the template being copyable.
  GameObject& copy = *world.Instantiate(prefab);
  EXPECT_NE(&copy, &prefab);
  EXPECT_EQ(copy.name(), "Bot");
  EXPECT_EQ(copy.tag(), "Enemy");
  // No parent was passed, so the copy is a root object with the template's local placement.
  EXPECT_EQ(copy.parent(), nullptr);
  EXPECT_EQ(copy.localPosition(), (Vec3{3, 4, 0}));
  EXPECT_EQ(copy.localRotationZ(), 40.0f);
  ASSERT_EQ(copy.children().size(), 1u);
  GameObject* copyBody = copy.children()[0];
  EXPECT_EQ(copyBody->name(), "Body");
  ASSERT_EQ(copyBody->children().size(), 1u);
  GameObject* copyEye = copyBody->children()[0];
  EXPECT_NE(copyEye, &eye);
  EXPECT_FALSE(copyEye->activeSelf());
  EXPECT_EQ(copyEye->localPosition(), (Vec3{0.5f, 0, 0}));
  // The template is left as it was.
  EXPECT_EQ(body.children(), (std::vector<GameObject*>{&eye}));
}

TEST_F(Copying, ReferencesInsideTheCopyPointIntoTheCopyAndOutsideOnesStay) {
  world.FinishLoading();
  GameObject& copy = *world.Instantiate(prefab);
  auto* copyLink = copy.GetComponent<Linker>();
  ASSERT_NE(copyLink, nullptr);
  ASSERT_NE(copyLink, link);
  GameObject* copyEye = copy.FindChild("Eye");
  ASSERT_NE(copyEye, nullptr);
  // Plain data travels with the component copy and needs no remapping.
  EXPECT_EQ(copyLink->value, 7);
  EXPECT_EQ(copyLink->target, copyEye);
  EXPECT_EQ(copyLink->peer, copyEye->GetComponent<Probe>());
  EXPECT_EQ(copyLink->outsideObject, &outside);
  EXPECT_EQ(copyLink->outsidePeer, outsideProbe);
  // The copied component must belong to the new object; copying the owner along with the other
  // data would leave it tied to the template.
  EXPECT_EQ(&copyLink->gameObject(), &copy);
  // The template's own references are untouched.
  EXPECT_EQ(link->target, &eye);
  EXPECT_EQ(link->peer, eyeProbe);
}

TEST_F(Copying, ReferencesToAComponentWithSeveralBasesPointIntoTheCopy) {
  auto* listening = body.AddComponent<Listening>();
  auto* holder = prefab.AddComponent<ListeningLink>();
  holder->listening = listening;
  world.FinishLoading();
  GameObject& copy = *world.Instantiate(prefab);
  Listening* copied = copy.FindChild("Body")->GetComponent<Listening>();
  ASSERT_NE(copied, nullptr);
  // Without this check, a pointer that still led to the template's component could pass for a
  // successful copy.
  EXPECT_NE(copied, listening);
  EXPECT_EQ(copy.GetComponent<ListeningLink>()->listening, copied);
}

TEST_F(Copying, TheCopyIsCreatedDuringPlayAndStartsOnTheNextFrame) {
  world.FinishLoading();
  world.Step();
  // Drops what loading and the first frame logged, so that only the hooks of the copy are left to
  // compare.
  log.clear();
  GameObject& copy = *world.Instantiate(prefab);
  // The copy's eye is inactive: it wakes but is not enabled.
  EXPECT_EQ(log, (HookLog{"eye:Awake"}));
  // Showing the eye runs OnEnable at once; Start and Update wait for the Step that follows.
  copy.FindChild("Eye")->SetActive(true);
  world.Step();
  EXPECT_EQ(Only(log, "eye:"), (HookLog{"eye:Awake", "eye:OnEnable", "eye:Start", "eye:Update"}));
  // The template's eye is still hidden and never ran.
  EXPECT_EQ(eyeProbe->starts, 0);
}

TEST_F(Copying, ACopyUnderAParentKeepsTheTemplatesLocalPlacement) {
  GameObject& holder = world.CreateObject("holder");
  holder.setLocalPosition({100, 0, 0});
  // Copied while the world is still loading, which is allowed. Local placement is kept as it was,
  // so the world x is 100 + 3 = 103.
  GameObject& copy = *world.Instantiate(prefab, &holder);
  EXPECT_EQ(copy.parent(), &holder);
  EXPECT_EQ(holder.children(), (std::vector<GameObject*>{&copy}));
  EXPECT_EQ(copy.localPosition(), (Vec3{3, 4, 0}));
  EXPECT_NEAR(copy.position().x, 103.0f, 1e-4f);
}

// Holds a reference it was built with and has no way to point into a copy: a kind of
// component that is not made to be copied.
class BoundHandler : public Component {
 public:
  // The class derives from Component directly and not from CopyableComponent, and that is what
  // makes a template holding it impossible to copy.
  GameObject* target = nullptr;
};

// A template holding a component that cannot be copied is refused whole, wherever the
// component sits: nothing is made, no hook runs, the template stays as it was.
TEST(CopyingRefused, ATemplateWithAComponentThatCannotBeCopiedIsRefusedWhole) {
  struct Case {
    const char* where;
    int holder;  // 0 the root, 1 its child, 2 the grandchild; -1 none
  };
  // The first case is the control: the same template without the blocking component must copy, so
  // a refusal in the others can only come from that component.
  const Case cases[] = {{"nowhere: copied", -1}, {"on the root", 0}, {"on a grandchild", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    World w;
    HookLog log;
    GameObject& outside = w.CreateObject("outside");
    // An object made as a template stays silent: its probes log nothing through loading and the
    // Step below, so both expected logs start from empty.
    GameObject& zone = w.CreateTemplate("Zone");
    zone.setTag("WarningZone");
    GameObject& ring = w.CreateObject("Ring", &zone);
    GameObject& mark = w.CreateObject("Mark", &ring);
    zone.AddComponent<Probe>(&log, "zone");
    mark.AddComponent<Probe>(&log, "mark");
    // The order matches the holder index in the table.
    GameObject* parts[] = {&zone, &ring, &mark};
    // The guard keeps -1 from being used as an index.
    if (c.holder >= 0) parts[c.holder]->AddComponent<BoundHandler>()->target = &outside;
    w.FinishLoading();
    w.Step();
    // Two counts are taken: one of objects ever made, one of objects present now. Together they
    // would expose a copy that was half built and then removed again.
    const std::uint64_t made = w.objectsCreated();
    const std::size_t objects = w.objectCount();
    // The copy is requested under a parent, so a leftover piece would also show up among the
    // children of that parent.
    GameObject* copy = w.Instantiate(zone, &outside);
    w.Step();
    if (c.holder < 0) {
      ASSERT_NE(copy, nullptr);
      // Three new objects: Zone, Ring and Mark.
      EXPECT_EQ(w.objectsCreated(), made + 3);
      EXPECT_EQ(outside.children(), (std::vector<GameObject*>{copy}));
      // Unlike loading, where all Awakes come before all OnEnables, each copied component gets its
      // Awake and OnEnable together before the next one wakes. Start and Update then follow in the
      // usual frame order.
      EXPECT_EQ(log, (HookLog{"zone:Awake", "zone:OnEnable", "mark:Awake", "mark:OnEnable", "zone:Start",
                              "mark:Start", "zone:Update", "mark:Update"}));
      continue;
    }
    EXPECT_EQ(copy, nullptr);
    // A second attempt without a parent must be refused as well.
    EXPECT_EQ(w.Instantiate(zone), nullptr);
    w.Step();
    EXPECT_EQ(w.objectsCreated(), made);
    EXPECT_EQ(w.objectCount(), objects);
    EXPECT_TRUE(outside.children().empty());
    // Finds neither a stray copy nor the template itself, which carries this tag.
    EXPECT_EQ(w.FindWithTag("WarningZone"), nullptr);
    EXPECT_EQ(log, HookLog{});
    EXPECT_EQ(zone.children(), (std::vector<GameObject*>{&ring}));
    EXPECT_EQ(ring.children(), (std::vector<GameObject*>{&mark}));
  }
}

// ---------------------------------------------------------------- destruction

class Destroying : public ::testing::Test {
 protected:
  // Start has already run for all three probes and the log is empty, so tests see only plain
  // frames and destruction. The third probe has order 10 and therefore updates after the other
  // two.
  Destroying()
      : parent(world.CreateObject("parent")), child(world.CreateObject("child", &parent)),
        other(world.CreateObject("other")) {
    parentProbe = parent.AddComponent<Probe>(&log, "p");
    childProbe = child.AddComponent<Probe>(&log, "c");
    otherProbe = other.AddComponent<Probe>(&log, "o", 10);
    world.FinishLoading();
    world.Step();
    log.clear();
  }
  World world;
  HookLog log;
  GameObject& parent;
  GameObject& child;
  GameObject& other;
  Probe* parentProbe = nullptr;
  Probe* childProbe = nullptr;
  Probe* otherProbe = nullptr;
};

TEST_F(Destroying, TakesEffectAtTheEndOfTheFrameWithChildrenToo) {
  bool seenDuringFrame = false;
  otherProbe->onUpdate = [&] {
    world.Destroy(parent);
    // Still a live object for the rest of the frame, marked, with its child.
    seenDuringFrame = parent.destroyed() && child.destroyed() && parent.children().size() == 1;
    // The probe logs its Update before calling the callback. If that line is still the last one,
    // Destroy itself ran no hook.
    EXPECT_TRUE(log.back() == "o:Update");  // no hook ran at the call
  };
  world.Step();
  // Must be reset before the next Step: the callback would call Destroy again on a parent that no
  // longer exists.
  otherProbe->onUpdate = nullptr;
  EXPECT_TRUE(seenDuringFrame);
  // Hooks at the sweep, children before parents; each only once.
  EXPECT_EQ(Only(log, "c:"), (HookLog{"c:Update", "c:OnDisable", "c:OnDestroy"}));
  EXPECT_EQ(Only(log, "p:"), (HookLog{"p:Update", "p:OnDisable", "p:OnDestroy"}));
  // Only the object named other is left; the child went with its parent.
  EXPECT_EQ(world.objectCount(), 1u);
  EXPECT_EQ(world.FindByName("child", true), nullptr);
  log.clear();
  world.Step();
  EXPECT_EQ(log, (HookLog{"o:Update"}));
}

TEST_F(Destroying, ADestroyedObjectGetsNoFurtherUpdateInThatFrame) {
  parentProbe->onUpdate = [&] { world.Destroy(other); };  // other runs later (order 10)
  world.Step();
  // No Update appears, yet OnDisable and OnDestroy still come at the end of the same Step.
  EXPECT_EQ(Only(log, "o:"), (HookLog{"o:OnDisable", "o:OnDestroy"}));
}

TEST_F(Destroying, AChildDestroyedAloneLeavesItsParent) {
  // Called between frames, so the object is swept at the end of the next Step.
  world.Destroy(child);
  world.Step();
  EXPECT_TRUE(parent.children().empty());
  EXPECT_FALSE(parent.destroyed());
  EXPECT_EQ(Only(log, "p:"), (HookLog{"p:Update"}));
}

TEST_F(Destroying, AnInactiveObjectIsDestroyedWithoutASecondDisable) {
  parent.SetActive(false);
  world.Destroy(parent);
  world.Step();
  // The OnDisable comes from SetActive. The sweep adds only OnDestroy, because the component was
  // already disabled.
  EXPECT_EQ(Only(log, "c:"), (HookLog{"c:OnDisable", "c:OnDestroy"}));
}

TEST_F(Destroying, ObjectsDestroyedFromOnDestroyAreSweptProperly) {
  // A monster's OnDestroy removes its marker, which lives under another object.
  GameObject& markers = world.CreateObject("markers");
  GameObject& marker = world.CreateObject("marker", &markers);
  marker.AddComponent<Probe>(&log, "mk");
  // This Destroy call happens while the sweep is already running, so the sweep has to pick up
  // objects marked after it began.
  otherProbe->onDestroy = [&] { world.Destroy(marker); };
  world.Step();
  log.clear();
  world.Destroy(other);
  world.Step();
  // All three lines fall in a single Step: the marker was still unmarked when updates ran, and it
  // was removed in the same sweep as the object that triggered it.
  EXPECT_EQ(Only(log, "mk:"), (HookLog{"mk:Update", "mk:OnDisable", "mk:OnDestroy"}));
  EXPECT_TRUE(markers.children().empty());
  EXPECT_EQ(world.FindByName("marker", true), nullptr);
}

TEST_F(Destroying, PhysicsForgetsDestroyedObjects) {
  test::FakePhysics physics;
  world.SetPhysics(&physics);
  world.Destroy(parent);
  world.Step();
  // Sorted because the order in which physics is told is not part of the contract; only that both
  // names arrive, each once.
  std::sort(physics.forgotten.begin(), physics.forgotten.end());
  EXPECT_EQ(physics.forgotten, (std::vector<std::string>{"child", "parent"}));
}

// ---------------------------------------------------------------- hooks

TEST(Hooks, LoadingWakesEverythingInCreationOrderBeforeAnyStart) {
  World world;
  HookLog log;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  // Components are added in the order b1, a1, b2, although object a was created first. The hooks
  // must follow the creation of the components, not of their objects.
  b.AddComponent<Probe>(&log, "b1");
  a.AddComponent<Probe>(&log, "a1");
  b.AddComponent<Probe>(&log, "b2");
  EXPECT_TRUE(log.empty());  // building and wiring the scene runs no hook
  world.FinishLoading();
  EXPECT_FALSE(world.loading());
  // Two full passes: each Awake comes before the first OnEnable, so an OnEnable can rely on other
  // components being awake.
  EXPECT_EQ(log, (HookLog{"b1:Awake", "a1:Awake", "b2:Awake", "b1:OnEnable", "a1:OnEnable", "b2:OnEnable"}));
  log.clear();
  world.Step();
  EXPECT_EQ(log, (HookLog{"b1:Start", "a1:Start", "b2:Start", "b1:Update", "a1:Update", "b2:Update"}));
}

TEST(Hooks, AnInactiveObjectWakesAtLoadingAndStartsOnceShown) {
  World world;
  HookLog log;
  GameObject& panel = world.CreateObject("panel");
  auto* probe = panel.AddComponent<Probe>(&log, "x");
  panel.SetActive(false);
  world.FinishLoading();
  world.Step();
  // Two phases are separate here: a hidden object still wakes with the scene, while OnEnable and
  // Start wait until it is shown.
  EXPECT_EQ(log, (HookLog{"x:Awake"}));
  panel.SetActive(true);
  // OnEnable arrives inside SetActive, without waiting for a Step.
  EXPECT_EQ(log.back(), "x:OnEnable");
  world.Step();
  world.Step();
  // The second Step adds only an Update, so Start does not repeat.
  EXPECT_EQ(log, (HookLog{"x:Awake", "x:OnEnable", "x:Start", "x:Update", "x:Update"}));
  EXPECT_EQ(probe->starts, 1);
}

TEST(Hooks, EnableAndDisableFollowActivityThroughParentsAndTheComponentFlag) {
  World world;
  HookLog log;
  GameObject& root = world.CreateObject("root");
  GameObject& kid = world.CreateObject("kid", &root);
  GameObject& sleeper = world.CreateObject("sleeper", &root);
  auto* k = kid.AddComponent<Probe>(&log, "k");
  sleeper.AddComponent<Probe>(&log, "s");
  sleeper.SetActive(false);
  world.FinishLoading();
  log.clear();

  root.SetActive(false);
  EXPECT_EQ(log, (HookLog{"k:OnDisable"}));  // the sleeper was inactive already
  // The root is already off, so this call changes nothing. The kid's own flag then goes off while
  // it is hidden, which logs nothing either.
  root.SetActive(false);
  kid.SetActive(false);
  root.SetActive(true);
  EXPECT_EQ(log, (HookLog{"k:OnDisable"}));  // kid's own flag is still off
  // Both flags are now on, and only this last change makes the kid active, so OnEnable comes here.
  kid.SetActive(true);
  EXPECT_EQ(log.back(), "k:OnEnable");

  log.clear();
  k->SetEnabled(false);
  EXPECT_FALSE(k->isActiveAndEnabled());
  root.SetActive(false);
  root.SetActive(true);  // a disabled component hears nothing
  k->SetEnabled(true);
  // Exactly one pair: the two SetEnabled calls log it, and the parent going off and on between
  // them adds nothing.
  EXPECT_EQ(log, (HookLog{"k:OnDisable", "k:OnEnable"}));
}

TEST(Hooks, StartRunsOnceBeforeTheFirstUpdate) {
  World world;
  HookLog log;
  GameObject& o = world.CreateObject("o");
  auto* p = o.AddComponent<Probe>(&log, "p");
  world.FinishLoading();
  for (int i = 0; i < 3; ++i) world.Step();
  p->SetEnabled(false);
  world.Step();
  p->SetEnabled(true);
  o.SetActive(false);
  o.SetActive(true);
  world.Step();
  EXPECT_EQ(p->starts, 1);
  // Three frames, then one skipped while disabled, then one more makes four. Switching off and on
  // again, by flag or by object, does not bring back Start.
  EXPECT_EQ(p->updates, 4);
  EXPECT_EQ(Only(log, "p:S"), (HookLog{"p:Start"}));
  ASSERT_GE(log.size(), 4u);
  // Entries 0 and 1 are Awake and OnEnable from loading, so Start comes directly before the first
  // Update.
  EXPECT_EQ(log[2], "p:Start");
  EXPECT_EQ(log[3], "p:Update");
}

TEST(Hooks, AComponentCreatedDuringUpdateWakesAtOnceAndRunsFromTheNextFrame) {
  World world;
  HookLog log;
  GameObject& spawner = world.CreateObject("spawner");
  auto* s = spawner.AddComponent<Probe>(&log, "s");
  world.FinishLoading();
  world.Step();
  log.clear();
  Probe* born = nullptr;
  s->onUpdate = [&] {
    // The callback runs again in the second Step; without this it would create another object each
    // frame.
    if (born) return;
    GameObject& o = world.CreateObject("born");
    born = o.AddComponent<Probe>(&log, "b", -100);  // would run first if it ran this frame
  };
  world.Step();
  // The new component wakes inside AddComponent, but its Start and Update are left out of the
  // running frame even though its order is lower.
  EXPECT_EQ(log, (HookLog{"s:Update", "b:Awake", "b:OnEnable"}));
  log.clear();
  world.Step();
  // In the next frame Start comes first, and order -100 puts the newcomer ahead of the spawner.
  EXPECT_EQ(log, (HookLog{"b:Start", "b:Update", "s:Update"}));
}

TEST(Hooks, AComponentCreatedDuringStartRunsFromTheNextFrame) {
  World world;
  HookLog log;
  GameObject& o = world.CreateObject("o");
  struct Maker : Component {
    HookLog* log = nullptr;
    void Start() override { gameObject().AddComponent<Probe>(log, "late"); }
  };
  // The pointer is set after AddComponent but before the first Step, in time for Start, which is
  // the only hook that uses it.
  o.AddComponent<Maker>()->log = &log;
  world.FinishLoading();
  world.Step();
  // A component added while Starts are being run is not started in that same pass; otherwise a
  // chain of such components could keep one frame going.
  EXPECT_EQ(log, (HookLog{"late:Awake", "late:OnEnable"}));
  world.Step();
  EXPECT_EQ(Only(log, "late:"), (HookLog{"late:Awake", "late:OnEnable", "late:Start", "late:Update"}));
}

TEST(Hooks, UpdatesRunByExecutionOrderThenCreation) {
  World world;
  HookLog log;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  a.AddComponent<Probe>(&log, "a5", 5);
  b.AddComponent<Probe>(&log, "b0", 0);
  a.AddComponent<Probe>(&log, "a-1", -1);
  a.AddComponent<Probe>(&log, "a0", 0);
  b.AddComponent<Probe>(&log, "b5", 5);
  world.FinishLoading();
  world.Step();
  log.clear();
  world.Step();
  // Sorted by order first: -1, then 0, then 5. Within equal orders the earlier created one leads,
  // so b0 comes before a0 and a5 before b5.
  EXPECT_EQ(log, (HookLog{"a-1:Update", "b0:Update", "a0:Update", "a5:Update", "b5:Update"}));
}

TEST(Hooks, InactiveObjectsAndDisabledComponentsGetNoUpdate) {
  World world;
  HookLog log;
  GameObject& parent = world.CreateObject("parent");
  GameObject& kid = world.CreateObject("kid", &parent);
  GameObject& lone = world.CreateObject("lone");
  auto* first = lone.AddComponent<Probe>(&log, "first", -1);
  kid.AddComponent<Probe>(&log, "kid");
  auto* off = lone.AddComponent<Probe>(&log, "off");
  auto* later = lone.AddComponent<Probe>(&log, "later");
  world.FinishLoading();
  world.Step();
  parent.SetActive(false);
  off->SetEnabled(false);
  // Order -1 makes this run before the probe it disables, so the frame must check activity at the
  // moment of each Update and not only when the frame begins.
  first->onUpdate = [&] { later->SetEnabled(false); };  // switched off earlier in the frame
  log.clear();
  world.Step();
  // Three components are skipped for different reasons: hidden parent, own flag, and disabled a
  // moment ago. Only the last one logs, with its OnDisable.
  EXPECT_EQ(log, (HookLog{"first:Update", "later:OnDisable"}));
}

TEST(Hooks, SwitchedOnDuringTheFrameStepsRunsInThatFrameOnlyWhenLaterInTheOrder) {
  // A hidden screen's components are shown by an earlier step, or by a later one; with
  // many of them the list of running components is made again while they are hidden.
  for (const int many : {1, 200}) {
    SCOPED_TRACE(many);
    World world;
    HookLog log;
    GameObject& early = world.CreateObject("early");
    GameObject& screen = world.CreateObject("screen");
    GameObject& late = world.CreateObject("late");
    std::vector<Probe*> shown;
    // These probes use the default order, between early at -1 and late at 1, so the screen can be
    // switched on from either side of its place.
    for (int i = 0; i < many; ++i) shown.push_back(screen.AddComponent<Probe>(&log, "s" + std::to_string(i)));
    auto* e = early.AddComponent<Probe>(&log, "early", -1);
    auto* l = late.AddComponent<Probe>(&log, "late", 1);
    world.FinishLoading();
    world.Step();  // everything starts
    screen.SetActive(false);
    // A frame with the screen hidden gives the world the chance to drop these components from its
    // running list, so showing them again has to put them back.
    world.Step();
    for (const Probe* p : shown) EXPECT_EQ(p->updates, 1);

    // Shown by a step earlier in the order: the screen runs in the same frame.
    e->onUpdate = [&] { screen.SetActive(true); };
    log.clear();
    world.Step();
    // Reset so that later frames do not show the screen again from the early side.
    e->onUpdate = nullptr;
    // One more than after the first frame: the hidden frame added nothing, and the frame in which
    // early showed the screen counted.
    for (const Probe* p : shown) EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(log.front(), "early:Update");
    EXPECT_EQ(log.back(), "late:Update");

    // Hidden and shown again by a later step: it waits for the next frame.
    screen.SetActive(false);
    l->onUpdate = [&] { screen.SetActive(true); };
    world.Step();
    l->onUpdate = nullptr;
    // Still 2: the place of the screen had passed when late switched it on, and the frame does not
    // go back for it.
    for (const Probe* p : shown) EXPECT_EQ(p->updates, 2);
    world.Step();
    for (const Probe* p : shown) EXPECT_EQ(p->updates, 3);

    // A component switched off and on inside one frame runs once, in its place.
    log.clear();
    e->onUpdate = [&] {
      shown.back()->SetEnabled(false);
      shown.back()->SetEnabled(true);
    };
    world.Step();
    // Exactly 1 rules out both failures: being skipped because it was removed, and running twice
    // because it was added while its old entry was still listed.
    EXPECT_EQ(std::count(log.begin(), log.end(), shown.back()->id() + ":Update"), 1);
    EXPECT_EQ(log.back(), "late:Update");
  }
}

// ---------------------------------------------------------------- contacts

class Contacts : public ::testing::Test {
 protected:
  Contacts()
      : a(world.CreateObject("A")), b(world.CreateObject("B")), c(world.CreateObject("C")) {
    // Objects have upper-case names and probes lower-case ones, so a line such as a:TriggerEnter:B
    // tells who heard the contact and whom it touched.
    pa = a.AddComponent<Probe>(&log, "a");
    pb = b.AddComponent<Probe>(&log, "b");
    pc = c.AddComponent<Probe>(&log, "c");
    world.SetPhysics(&physics);
    world.FinishLoading();
    world.Step();
    log.clear();
  }
  // Queues a contact for the next Step, where physics hands it to the world. The first object
  // given is also the first to be told.
  void Report(ContactKind kind, GameObject& x, GameObject& y) { physics.next.push_back({kind, &x, &y}); }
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

TEST_F(Contacts, ReachBothObjectsInReportOrderAfterTheUpdates) {
  Report(ContactKind::TriggerEnter, a, b);
  Report(ContactKind::CollisionStay, c, a);
  Report(ContactKind::TriggerStay, b, c);
  Report(ContactKind::CollisionEnter, a, c);
  world.Step();
  // Each report gives two neighbouring lines, one for each side, in the order reported; the kinds
  // are not grouped or sorted.
  EXPECT_EQ(log, (HookLog{"a:Update", "b:Update", "c:Update",
                          "a:TriggerEnter:B", "b:TriggerEnter:A",
                          "c:CollisionStay:A", "a:CollisionStay:C",
                          "b:TriggerStay:C", "c:TriggerStay:B",
                          "a:CollisionEnter:C", "c:CollisionEnter:A"}));
  // The time scale is 1 here, so physics gets the full fixed step.
  EXPECT_FLOAT_EQ(physics.lastDt, World::kFixedStep);
}

TEST_F(Contacts, ContactsOfAnObjectDeactivatedEarlierInTheDispatchAreDropped) {
  pa->onContact = [&](GameObject& other) { other.SetActive(false); };  // a eats what it touches
  Report(ContactKind::TriggerEnter, a, b);
  Report(ContactKind::TriggerEnter, c, b);
  Report(ContactKind::TriggerEnter, b, c);
  // In the first report a is told first and hides B, so the other half of that same report is
  // dropped. The two later reports involve B as well and reach neither side, which is why C hears
  // nothing although it stays active.
  world.Step();
  EXPECT_EQ(Only(log, "a:T"), (HookLog{"a:TriggerEnter:B"}));
  EXPECT_TRUE(Only(log, "b:T").empty());
  EXPECT_TRUE(Only(log, "c:T").empty());
}

TEST_F(Contacts, DisabledComponentsGetNone) {
  pb->SetEnabled(false);
  c.AddComponent<Probe>(&log, "c2");
  Report(ContactKind::CollisionEnter, b, c);
  // Removes the OnDisable of b and the wake-up lines of c2, which were logged outside the frame.
  log.clear();
  world.Step();
  EXPECT_EQ(Only(log, "b"), HookLog{});
  // The second probe was added after the first frame, so its Start falls here, ahead of all
  // Updates. Both components on C hear the contact, even though the one on B is disabled.
  EXPECT_EQ(Only(log, "c"), (HookLog{"c2:Start", "c:Update", "c2:Update", "c:CollisionEnter:B", "c2:CollisionEnter:B"}));
}

TEST_F(Contacts, AContactReportedWithADestroyedObjectIsDropped) {
  // Updates run before contacts, so C is already marked when the queued contact is handed out. The
  // contact is dropped for A too, which spares its handler a partner that is going away.
  pb->onUpdate = [&] { world.Destroy(c); };
  Report(ContactKind::TriggerStay, a, c);
  world.Step();
  EXPECT_TRUE(Only(log, "a:T").empty());
}

// ---------------------------------------------------------------- time and focus

TEST(FixedStep, FrameTimeIsTheFixedStepTimesTheScale) {
  struct Case {
    float scale;
    float dt;
  };
  // A scale of 0.5 halves the step to 1/120 of a second. A negative scale counts as 0, so time
  // never runs backwards.
  for (const Case& k : {Case{1, 1.0f / 60}, Case{0.5f, 0.5f / 60}, Case{2, 2.0f / 60}, Case{0, 0},
                        Case{-3, 0}}) {
    SCOPED_TRACE(k.scale);
    World world;
    world.setTimeScale(k.scale);
    EXPECT_FLOAT_EQ(world.deltaTime(), k.dt);
    for (int i = 0; i < 30; ++i) world.Step();
    // Frames are counted even when the scale is 0 and no time passes.
    EXPECT_EQ(world.frameCount(), 30u);
    // At scale 1 thirty steps give half a second. The tolerance allows for rounding when the steps
    // are added up.
    EXPECT_NEAR(world.time(), 30.0 * k.dt, 1e-5);
  }
}

TEST(FixedStep, ComponentsSeeTheScaledFrameTime) {
  World world;
  HookLog log;
  GameObject& o = world.CreateObject("o");
  auto* p = o.AddComponent<Probe>(&log, "p");
  std::vector<float> seen;
  p->onUpdate = [&] { seen.push_back(world.deltaTime()); };
  // There is no FinishLoading call here; the component still updates in this first Step.
  world.Step();
  world.setTimeScale(0.25f);
  world.Step();
  // Exact comparison is fine: 0.25 is a power of two, so scaling by it adds no rounding.
  EXPECT_EQ(seen, (std::vector<float>{World::kFixedStep, World::kFixedStep * 0.25f}));
}

TEST(FixedStep, FocusReachesActiveEnabledComponents) {
  World world;
  HookLog log;
  GameObject& shown = world.CreateObject("shown");
  GameObject& hidden = world.CreateObject("hidden");
  shown.AddComponent<Probe>(&log, "on");
  // Disabled while still loading, so it is already off when focus changes. The hidden object
  // covers the other way of being inactive.
  shown.AddComponent<Probe>(&log, "off")->SetEnabled(false);
  hidden.AddComponent<Probe>(&log, "hid");
  hidden.SetActive(false);
  world.FinishLoading();
  log.clear();
  world.SetFocus(false);
  world.SetFocus(true);
  EXPECT_EQ(log, (HookLog{"on:Blur", "on:Focus"}));
}

TEST(FixedStep, OneFrameInputIsClearedAfterTheFrame) {
  World world;
  HookLog log;
  GameObject& o = world.CreateObject("o");
  auto* p = o.AddComponent<Probe>(&log, "p");
  std::vector<bool> released;
  p->onUpdate = [&] { released.push_back(world.input().GetKeyUp("Z")); };
  world.input().SetAxis("Horizontal", 0.5f);
  world.input().ReleaseKey("Z");
  world.Step();
  world.Step();
  // The release is visible in the first frame only, while the axis keeps its value until it is set
  // again.
  EXPECT_EQ(released, (std::vector<bool>{true, false}));
  EXPECT_EQ(world.input().GetAxis("Horizontal"), 0.5f);
}

}  // namespace
}  // namespace ma

namespace ma {
namespace {

// Has no frame step; counts the hooks it does get.
class NoFrameStepProbe : public Component {
 public:
  // Counts switching on, to show that a component outside the frame list still gets its other
  // hooks.
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// Counts its frame steps.
class FrameStepProbe : public Component {
 public:
  int steps = 0;
  void Update() override { ++steps; }
};

// Components without a frame step of their own (sprites, labels, bodies: most of a
// scene) leave the list the frame steps walk, and keep every other hook; those with
// one run every frame, switched off and on again too.
TEST(FrameSteps, OnlyComponentsWithAFrameStepAreVisited) {
  World w;
  std::vector<NoFrameStepProbe*> quiet;
  for (int i = 0; i < 200; ++i) quiet.push_back(w.CreateObject("quiet").AddComponent<NoFrameStepProbe>());
  GameObject& busyObject = w.CreateObject("busy");
  FrameStepProbe* busy = busyObject.AddComponent<FrameStepProbe>();
  for (int i = 0; i < 3; ++i) w.Step();
  EXPECT_EQ(busy->steps, 3);
  // Of 201 components only the one that overrides Update stays listed.
  EXPECT_EQ(w.frameStepsListed(), 1u);
  quiet[7]->gameObject().SetActive(false);
  quiet[7]->gameObject().SetActive(true);
  // Once when the scene came up and once when the object was shown again.
  EXPECT_EQ(quiet[7]->enables, 2);
  busyObject.SetActive(false);
  w.Step();
  busyObject.SetActive(true);
  for (int i = 0; i < 2; ++i) w.Step();
  // Three frames at first, none while hidden, then two more.
  EXPECT_EQ(busy->steps, 5);
  // Hiding and showing the object must not leave a second entry behind; otherwise it would be
  // stepped twice per frame.
  EXPECT_EQ(w.frameStepsListed(), 1u);
}

}  // namespace
}  // namespace ma
