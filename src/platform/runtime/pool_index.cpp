/*
 * Keeps one entry per pool slot with the object's last read position, and answers distance queries
 * from those entries through a grid or a plain scan. Sync must run before queries: it rebuilds the
 * entries when the pools differ, and otherwise re-reads the slots that the watcher callbacks
 * queued in dirty_. Queries read only stored positions, so they do not see movement after the last
 * Sync. Refresh keeps an entry, its place in the grid and nonFinite_ in step.
 */
#include "platform/runtime/pool_index.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"

namespace ma {
namespace {

// Points per cell when the cells are sized by density.
constexpr float kPointsPerCell = 2.0f;
// The grid is laid out again once this share of the points has wandered outside it.
constexpr std::size_t kOutsideShare = 4;
// Both limits must be passed, so a few strays do not cause a new layout: of 100 points 33 outside
// are enough, of 200 it takes 51 (51 * 4 > 200).
constexpr std::size_t kOutsideSlack = 32;

bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

PoolIndex::PoolIndex() : PoolIndex(Policy{}) {}

PoolIndex::PoolIndex(Policy policy) : policy_(policy) {}

// The other index's watches are registered for that index, so copied entries would get no notices
// here; with built_ false the first Sync builds them.
PoolIndex::PoolIndex(const PoolIndex& other) : ObjectWatcher(), policy_(other.policy_) {}

PoolIndex::~PoolIndex() { UnwatchAll(); }

// Gone objects are skipped because their pointers dangle. An object that is both key and position
// was watched once, so it is unwatched once.
void PoolIndex::UnwatchAll() {
  for (Entry& e : entries_) {
    if (e.key && !e.keyGone) e.key->Unwatch(*this);
    if (e.at && e.at != e.key && !e.atGone) const_cast<GameObject*>(e.at)->Unwatch(*this);
  }
}

void PoolIndex::Sync(std::initializer_list<const Pool*> pools, std::uint64_t frame) {
  bool sameShape = built_ && shape_.size() == pools.size();
  if (sameShape) {
    std::size_t i = 0;
    for (const Pool* p : pools) {
      if (shape_[i].first != static_cast<const void*>(p->data()) || shape_[i].second != p->size()) sameShape = false;
      ++i;
    }
  }
  // The shape test comes first because SameMembers indexes entries_ by the pools' lengths. A
  // pointer replaced in place is noticed only once the frame number changes.
  if (!sameShape || (frame != frame_ && !SameMembers(pools))) Rebuild(pools);
  frame_ = frame;
  if (duplicates_) {
    // One object in two slots is watched through one of them only.
    for (std::uint32_t s = 0; s < entries_.size(); ++s) Refresh(s);
    dirty_.clear();
  }
  Flush();
  const std::size_t placed = entries_.size() - nonFinite_;
  if (!ScanMode() && grid_.outsideCount() > kOutsideSlack && grid_.outsideCount() * kOutsideShare > placed) BuildGrid();
}

bool PoolIndex::SameMembers(std::initializer_list<const Pool*> pools) const {
  std::size_t slot = 0;
  for (const Pool* p : pools)
    for (GameObject* o : *p) {
      const Entry& e = entries_[slot++];
      if (o != e.key) return false;
      // A deleted object may still be listed in the pool, so positionOf must not be called with
      // it.
      if (!o || e.keyGone) continue;
      const GameObject* at = policy_.positionOf ? policy_.positionOf(*o) : o;
      if (at != e.at) return false;
    }
  return true;
}

void PoolIndex::Rebuild(std::initializer_list<const Pool*> pools) {
  UnwatchAll();
  entries_.clear();
  dirty_.clear();
  shape_.clear();
  duplicates_ = false;
  nonFinite_ = 0;
  for (const Pool* p : pools) {
    shape_.emplace_back(static_cast<const void*>(p->data()), p->size());
    for (GameObject* o : *p) {
      Entry e;
      e.key = o;
      if (o) e.at = policy_.positionOf ? policy_.positionOf(*o) : o;
      entries_.push_back(e);
    }
  }
  for (std::uint32_t s = 0; s < entries_.size(); ++s) {
    Entry& e = entries_[s];
    // A true result is taken to mean that this index already watches the object for another slot,
    // which switches the queries to scanning.
    if (e.key && e.key->Watch(*this, s)) duplicates_ = true;
    if (e.at && e.at != e.key && const_cast<GameObject*>(e.at)->Watch(*this, s)) duplicates_ = true;
  }
  grid_.Reset(entries_.size(), 1.0f, {}, {}, 1);
  for (std::uint32_t s = 0; s < entries_.size(); ++s) Refresh(s);
  BuildGrid();
  built_ = true;
}

void PoolIndex::Refresh(std::uint32_t slot) {
  Entry& e = entries_[slot];
  e.dirty = false;
  // The entry's old share of the count is taken out before its fields change, and the new one is
  // added below. A fresh entry is no candidate, so it subtracts nothing.
  if (e.candidate && !e.finite) --nonFinite_;
  const bool atUsable = e.at && !e.atGone;
  if (policy_.skipInactive)
    e.candidate = e.key && !e.keyGone && !e.key->destroyed() && e.key->activeInHierarchy() && atUsable;
  else
    e.candidate = true;
  e.pos = atUsable ? e.at->position() : Vec3{};
  e.finite = Finite(e.pos);
  if (e.candidate && !e.finite) ++nonFinite_;
  if (e.candidate && e.finite) grid_.Place(slot, e.pos.xy());
  else grid_.Remove(slot);
}

void PoolIndex::Flush() {
  // Refreshing can make more changes known (a watched object read for the first time
  // computes nothing new), so the list is taken whole.
  for (std::size_t i = 0; i < dirty_.size(); ++i) Refresh(dirty_[i]);
  dirty_.clear();
}

void PoolIndex::BuildGrid() {
  Vec2 lo{0.0f, 0.0f};
  Vec2 hi{0.0f, 0.0f};
  std::size_t n = 0;
  for (const Entry& e : entries_) {
    if (!e.candidate || !e.finite) continue;
    const Vec2 p{std::clamp(e.pos.x, -SpatialGrid::kMaxCoordinate, SpatialGrid::kMaxCoordinate),
                 std::clamp(e.pos.y, -SpatialGrid::kMaxCoordinate, SpatialGrid::kMaxCoordinate)};
    if (n == 0) lo = hi = p;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    ++n;
  }
  float cell = policy_.cell;
  if (!(cell > 0.0f)) {
    // For 100 points spread over 20 by 10 the area is 200, and sqrt(200 * 2 / 100) gives cells of
    // side 2. The minimum area of 1 covers a single point or points in a straight line.
    const float area = std::max((hi.x - lo.x) * (hi.y - lo.y), 1.0f);
    cell = std::sqrt(area * kPointsPerCell / static_cast<float>(std::max<std::size_t>(n, 1)));
    cell = std::max(cell, 0.05f);
  }
  // A cell of room around the points, so small moves stay inside.
  lo = {lo.x - cell, lo.y - cell};
  hi = {hi.x + cell, hi.y + cell};
  grid_.Reset(entries_.size(), cell, lo, hi, 4 * entries_.size() + 64);
  for (std::uint32_t s = 0; s < entries_.size(); ++s) {
    const Entry& e = entries_[s];
    if (e.candidate && e.finite) grid_.Place(s, e.pos.xy());
  }
}

void PoolIndex::ObjectChanged(GameObject& /*object*/, std::uint32_t slot) {
  if (slot >= entries_.size() || entries_[slot].dirty) return;
  entries_[slot].dirty = true;
  dirty_.push_back(slot);
}

void PoolIndex::ObjectGone(GameObject& object, std::uint32_t slot) {
  auto forget = [&](std::uint32_t s) {
    Entry& e = entries_[s];
    if (e.key == &object) e.keyGone = true;
    if (e.at == &object) e.atGone = true;
    // Queued so that the next Refresh acts on the flags: the slot drops out, or, with skipInactive
    // off and its position object gone, counts at the origin.
    ObjectChanged(object, s);
  };
  if (!duplicates_) {
    if (slot < entries_.size()) forget(slot);
    return;
  }
  // With an object in two slots the slot may be either; every slot holding it learns.
  for (std::uint32_t s = 0; s < entries_.size(); ++s) forget(s);
}

std::optional<std::uint32_t> PoolIndex::Nearest(Vec3 here) const {
  std::int64_t best = -1;
  float bestDistance = 0.0f;
  if (ScanMode() || !Finite(here) || !grid_.covers(here.xy())) {
    for (std::uint32_t s = 0; s < entries_.size(); ++s) {
      const Entry& e = entries_[s];
      if (!e.candidate) continue;
      const float d = PlanarDistance(here, e.pos);
      if (best < 0 || d < bestDistance) {
        best = s;
        bestDistance = d;
      }
    }
  } else {
    // The grid does not visit in slot order, so equal distances are settled by the lower slot. A
    // ring whose bound equals the best distance is still visited, since it may hold such a tie.
    grid_.VisitRings(
        here.xy(),
        [&](std::uint32_t s) {
          const float d = PlanarDistance(here, entries_[s].pos);
          if (best < 0 || d < bestDistance || (d == bestDistance && s < best)) {
            best = s;
            bestDistance = d;
          }
        },
        [&](float bound) { return best < 0 || bound <= bestDistance; });
  }
  if (best < 0) return std::nullopt;
  return static_cast<std::uint32_t>(best);
}

std::optional<std::uint32_t> PoolIndex::FirstWithin(Vec3 here, float radius, const GameObject* except) const {
  std::int64_t best = -1;
  if (ScanMode() || !Finite(here) || !grid_.covers(here.xy()) || !(std::fabs(radius) <= SpatialGrid::kMaxCoordinate)) {
    for (std::uint32_t s = 0; s < entries_.size(); ++s) {
      const Entry& e = entries_[s];
      // With a null `except`, entries without an object are passed over too, since their key is
      // also null.
      if (!e.candidate || e.key == except) continue;
      if (PlanarDistance(here, e.pos) <= radius) return s;
    }
    return std::nullopt;
  }
  // The box needs a positive half-side to keep its corners in order. The distance test still uses
  // the signed radius, so a negative one matches nothing, as in the scan.
  const float r = std::fabs(radius);
  grid_.VisitBox({here.x - r, here.y - r}, {here.x + r, here.y + r}, [&](std::uint32_t s) {
    if (best >= 0 && s > best) return;
    const Entry& e = entries_[s];
    if (e.key == except) return;
    if (PlanarDistance(here, e.pos) <= radius) best = s;
  });
  if (best < 0) return std::nullopt;
  return static_cast<std::uint32_t>(best);
}

void PoolIndex::AllWithin(Vec3 here, float radius, std::vector<std::uint32_t>& out) const {
  out.clear();
  if (ScanMode() || !Finite(here) || !grid_.covers(here.xy()) || !(std::fabs(radius) <= SpatialGrid::kMaxCoordinate)) {
    for (std::uint32_t s = 0; s < entries_.size(); ++s)
      if (entries_[s].candidate && PlanarDistance(here, entries_[s].pos) < radius) out.push_back(s);
    return;
  }
  const float r = std::fabs(radius);
  grid_.VisitBox({here.x - r, here.y - r}, {here.x + r, here.y + r}, [&](std::uint32_t s) {
    if (PlanarDistance(here, entries_[s].pos) < radius) out.push_back(s);
  });
  // Slots arrive cell by cell; sorting restores the order the scan gives.
  std::sort(out.begin(), out.end());
}

}  // namespace ma
