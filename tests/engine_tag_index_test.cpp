// FindAllWithTag and FindWithTag answer from an index by tag exactly as a look through
// every object would: seeded runs make, retag, copy, switch and destroy objects (tagged
// children of templates among them) and compare the two after every change and frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/random.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"
#include "support/live_objects.h"

namespace ma {
namespace {

// Range leaves out its upper bound, so the 5 passed when a tag is picked has to match the length
// of this list.
const char* const kTagIndexTags[] = {"Untagged", "Food", "Enemy", "DeathZone", "WarningZone"};

// The plain answer the index is held to: objects active through all their parents, in the order
// the world visits them.
std::vector<GameObject*> ScanObjectsForTag(const World& w, const std::string& tag) {
  std::vector<GameObject*> found;
  w.ForEachObject([&](GameObject& o) {
    if (o.tag() == tag && o.activeInHierarchy()) found.push_back(&o);
  });
  return found;
}

void ExpectIndexMatchesScan(const World& w) {
  for (const char* tag : kTagIndexTags) {
    SCOPED_TRACE(tag);
    const std::vector<GameObject*> scan = ScanObjectsForTag(w, tag);
    // Comparing vectors compares order too, so the index must list objects as the scan does, not
    // merely hold the same set.
    ASSERT_EQ(w.FindAllWithTag(tag), scan);
    ASSERT_EQ(w.FindWithTag(tag), scan.empty() ? nullptr : scan.front());
  }
}

TEST(TagIndex, AnswersAsALookThroughEveryObject) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    World w;
    Random r(seed);
    auto tag = [&] { return std::string(kTagIndexTags[r.Range(0, 5)]); };
    GameObject& zone = w.CreateTemplate("zone");
    zone.setTag("WarningZone");
    w.CreateObject("zoneChild", &zone).setTag("DeathZone");
    std::vector<GameObject*> live;
    for (int step = 0; step < 400; ++step) {
      // Values 0 to 6: two make an object, then one each retags, copies the template, switches an
      // object on or off, destroys, and steps a frame. With no live object yet, it makes one
      // whatever the draw.
      const int what = r.Range(0, 7);
      GameObject* some = live.empty() ? nullptr : live[static_cast<std::size_t>(r.Range(0, static_cast<int>(live.size())))];
      if (what <= 1 || !some) {
        GameObject& o = w.CreateObject("o" + std::to_string(step), some && r.Range(0, 3) == 0 ? some : nullptr);
        o.setTag(tag());
        live.push_back(&o);
      } else if (what == 2) {
        some->setTag(tag());
      } else if (what == 3) {
        GameObject& copy = *w.Instantiate(zone, r.Range(0, 2) == 0 ? some : nullptr);
        live.push_back(&copy);
        live.push_back(copy.children().front());
      } else if (what == 4) {
        some->SetActive(!some->activeSelf());
      } else if (what == 5) {
        // The pointer stays in the live list, so later draws may still pick this object until the
        // next step.
        w.Destroy(*some);
      } else {
        w.Step();
        // A step can free destroyed objects, so the list is rebuilt from the world rather than
        // kept with stale pointers.
        live = test::LiveObjects(w);
        live.erase(std::remove(live.begin(), live.end(), nullptr), live.end());
      }
      // An ASSERT in the helper only leaves the helper; this wrapper ends the test at the first
      // step that differs.
      ASSERT_NO_FATAL_FAILURE(ExpectIndexMatchesScan(w)) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace ma
