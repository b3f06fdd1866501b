#pragma once
// Every live object of a World, in creation order, as a list a test can hold and compare.

#include <vector>

#include "platform/runtime/world.h"

namespace ma::test {

inline std::vector<GameObject*> LiveObjects(const World& world) {
  std::vector<GameObject*> live;
  world.ForEachObject([&live](GameObject& o) { live.push_back(&o); });
  return live;
}

}  // namespace ma::test
