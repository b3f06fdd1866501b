// The walks over every object that take no copy of the list: what ForEachObject visits
// while its callback makes and destroys objects, what FindObject finds, and the focus
// notification built on the walk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_components.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

using test::HookLog;
using test::Probe;

std::vector<std::string> WalkNames(const World& world) {
  std::vector<std::string> names;
  world.ForEachObject([&names](const GameObject& o) { names.push_back(o.name()); });
  return names;
}

TEST(ObjectWalk, VisitsLiveObjectsInCreationOrderAndNeitherTemplatesNorDestroyedOnes) {
  World world;
  world.CreateObject("a");
  GameObject& gone = world.CreateObject("gone");
  GameObject& mold = world.CreateTemplate("mold");
  world.CreateObject("moldChild", &mold);
  GameObject& b = world.CreateObject("b");
  world.CreateObject("bChild", &b);
  world.Instantiate(mold);
  world.Destroy(gone);
  EXPECT_EQ(WalkNames(world), (std::vector<std::string>{"a", "b", "bChild", "mold", "moldChild"}));
}

// A callback may make objects (visited from the next walk on) and destroy them (one not
// yet visited is not visited any more); nothing goes before the end of the frame.
TEST(ObjectWalk, ACallbackMayMakeAndDestroyObjects) {
  World world;
  world.CreateObject("first");
  GameObject& second = world.CreateObject("second");
  world.CreateObject("third");
  std::vector<std::string> seen;
  world.ForEachObject([&](GameObject& o) {
    seen.push_back(o.name());
    if (o.name() == "first") {
      world.Destroy(second);
      for (int i = 0; i < 100; ++i) world.CreateObject("made");  // the list grows, maybe moves
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(WalkNames(world).size(), 102u);
}

TEST(ObjectWalk, FindObjectGivesTheFirstLiveMatchInCreationOrder) {
  World world;
  GameObject& mold = world.CreateTemplate("coin");
  GameObject& gone = world.CreateObject("coin");
  GameObject& first = world.CreateObject("coin");
  GameObject& second = world.CreateObject("coin");
  world.Destroy(gone);
  const auto coin = [](const GameObject& o) { return o.name() == "coin"; };
  EXPECT_EQ(world.FindObject(coin), &first);
  first.SetActive(false);  // inactive objects are live too
  EXPECT_EQ(world.FindObject(coin), &first);
  world.Destroy(first);
  EXPECT_EQ(world.FindObject(coin), &second);
  world.Destroy(second);
  EXPECT_EQ(world.FindObject(coin), nullptr) << "the template is never found";
  EXPECT_TRUE(mold.isTemplate());
}

// The focus notification reaches the active objects there were when it began; one that
// a focus hook makes or destroys does not hear it.
TEST(ObjectWalk, FocusReachesTheObjectsThereWereAndNoneMadeOrDestroyedByAHook) {
  World world;
  HookLog log;
  GameObject& maker = world.CreateObject("maker");
  GameObject& doomed = world.CreateObject("doomed");
  GameObject& hidden = world.CreateObject("hidden");
  GameObject& last = world.CreateObject("last");
  struct Maker : Component {
    Maker(HookLog* l, GameObject* d) : log(l), doomed(d) {}
    void OnApplicationFocus(bool) override {
      log->push_back("maker:Blur");
      world().CreateObject("made").AddComponent<Probe>(log, "made");
      world().Destroy(*doomed);
    }
    HookLog* log;
    GameObject* doomed;
  };
  maker.AddComponent<Maker>(&log, &doomed);
  doomed.AddComponent<Probe>(&log, "doomed");
  hidden.AddComponent<Probe>(&log, "hidden");
  last.AddComponent<Probe>(&log, "last");
  hidden.SetActive(false);
  world.FinishLoading();
  log.clear();
  world.SetFocus(false);
  EXPECT_EQ(log, (HookLog{"maker:Blur", "made:Awake", "made:OnEnable", "last:Blur"}));
}

}  // namespace
}  // namespace ma
