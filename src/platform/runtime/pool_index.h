#pragma once
// A spatial index over object pools (lists of scene objects), answering the nearest and
// in-radius questions exactly as a plain scan of the lists in order would:
//   - slots are the pools' objects in order, the first pool's first, so "first in pool
//     order" is the lowest slot;
//   - distances are computed with the same functions on the same positions, so strict
//     and non-strict comparisons and ties come out as in the scan;
//   - an object that does not take part (missing, destroyed, inactive, or without the
//     position its pool wants) is skipped, as the scan skips it.
// Where the grid cannot promise that (a position that is not finite, the same object
// twice in the pools, a query from far outside), the index answers with the scan itself.
//
// It stays current by watching its objects (ObjectWatcher): a change marks the slot, and
// the next query re-reads marked slots. Which objects the pools hold is compared once a
// world frame, and at once when a pool's length or storage changed.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/runtime/object_watcher.h"
#include "platform/runtime/spatial_grid.h"

namespace ma {

class GameObject;

class PoolIndex final : public ObjectWatcher {
 public:
  using Pool = std::vector<GameObject*>;
  struct Policy {
    // Skip missing, destroyed and inactive objects (the bots' senses). Off: every
    // entry counts, a missing one standing at the origin (the bite's list).
    bool skipInactive = true;
    // The object whose world position counts for a pool object; nullptr leaves the
    // object out. None given: the object itself.
    const GameObject* (*positionOf)(const GameObject& object) = nullptr;
    // Side of a grid cell; 0 sizes the cells by the objects' density.
    float cell = 0.0f;
  };

  PoolIndex();
  explicit PoolIndex(Policy policy);
  // A copy starts empty and watches nothing (a copied component builds its own).
  PoolIndex(const PoolIndex& other);
  PoolIndex& operator=(const PoolIndex&) = delete;
  ~PoolIndex() override;

  // Brings the index in line with the pools (in this order) before queries; `frame` is
  // the world's frame count.
  void Sync(std::initializer_list<const Pool*> pools, std::uint64_t frame);

  // The lowest slot among those at the smallest planar distance from here (the scan
  // "take it when strictly closer than the best so far").
  std::optional<std::uint32_t> Nearest(Vec3 here) const;
  // The lowest slot within the planar radius (d <= radius), other than `except`.
  std::optional<std::uint32_t> FirstWithin(Vec3 here, float radius, const GameObject* except) const;
  // Every slot strictly within the planar radius, in slot order (out is cleared).
  void AllWithin(Vec3 here, float radius, std::vector<std::uint32_t>& out) const;

  std::size_t size() const { return entries_.size(); }
  GameObject* object(std::uint32_t slot) const { return entries_[slot].key; }
  // Where the slot's object stands (its position object's world position; the origin
  // for a missing object).
  Vec3 position(std::uint32_t slot) const { return entries_[slot].pos; }
  bool takesPart(std::uint32_t slot) const { return entries_[slot].candidate; }
  // Whether queries scan every slot (see above) rather than ask the grid.
  bool scanning() const { return ScanMode(); }

  void ObjectChanged(GameObject& object, std::uint32_t slot) override;
  void ObjectGone(GameObject& object, std::uint32_t slot) override;

 private:
  struct Entry {
    GameObject* key = nullptr;
    const GameObject* at = nullptr;  // whose position counts
    Vec3 pos{};
    bool candidate = false;
    bool finite = true;
    bool dirty = false;
    bool keyGone = false;
    bool atGone = false;
  };

  void Rebuild(std::initializer_list<const Pool*> pools);
  bool SameMembers(std::initializer_list<const Pool*> pools) const;
  void Refresh(std::uint32_t slot);
  void Flush();
  void UnwatchAll();
  void BuildGrid();
  bool ScanMode() const { return duplicates_ || nonFinite_ > 0 || entries_.empty(); }

  Policy policy_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> dirty_;
  std::vector<std::pair<const void*, std::size_t>> shape_;  // each pool's storage and length
  SpatialGrid grid_;
  std::size_t nonFinite_ = 0;  // candidates at a position that is not finite
  bool duplicates_ = false;
  bool built_ = false;
  std::uint64_t frame_ = ~0ULL;
};

}  // namespace ma
