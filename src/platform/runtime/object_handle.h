#pragma once
// A reference to a scene object that is checked at every use: it reads as null once
// the object is destroyed (from the destroy request on), and never points at another
// object that took its place. Hold one wherever a reference lives across frames and
// its object may be destroyed meanwhile.
//
// The id is the object's number for the world's life and is never handed out again,
// so it does the work of a generation count: a new object built at the old one's
// address has another id. A check is one hash lookup and allocates nothing.
// A pointer into a pool whose objects are never destroyed (the bots, the food, the
// monster food) needs no handle; the headers that keep one say so.

#include <cstdint>

#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma {

class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(GameObject& o) : world_(&o.world()), id_(o.id()) {}

  GameObject* Get() const { return world_ ? world_->FindById(id_) : nullptr; }
  bool alive() const { return Get() != nullptr; }
  std::uint64_t id() const { return id_; }

 private:
  World* world_ = nullptr;
  std::uint64_t id_ = 0;
};

}  // namespace ma
