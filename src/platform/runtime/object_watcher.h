#pragma once
// Something that keeps its own copy of where scene objects are and whether they take
// part (a spatial index). A watched object tells it whenever that may have changed, so
// the copy can be brought up to date before it is used.

#include <cstdint>

namespace ma {

class GameObject;

class ObjectWatcher {
 public:
  virtual ~ObjectWatcher() = default;
  // The object's world transform changed (its own or an ancestor's), it entered or left
  // the active hierarchy, or it was marked for destruction. `slot` is the number the
  // watcher gave when it started watching.
  virtual void ObjectChanged(GameObject& object, std::uint32_t slot) = 0;
  // The object is being deleted; it must not be touched any more.
  virtual void ObjectGone(GameObject& object, std::uint32_t slot) = 0;
};

}  // namespace ma
