/*
 * Sorts numbered points into square cells, each with a doubly linked list threaded through shared
 * arrays indexed by slot. Reset sizes everything and must come first; Place then picks a list and
 * moves the slot with Unlink and Link. where_ names the list a slot is in, and the other arrays
 * must agree with it.
 */
#include "platform/runtime/spatial_grid.h"

#include <algorithm>

namespace ma {

void SpatialGrid::Reset(std::size_t slots, float cell, Vec2 lo, Vec2 hi, std::size_t maxCells) {
  auto bounded = [](float v) { return std::isfinite(v) ? std::clamp(v, -kMaxCoordinate, kMaxCoordinate) : 0.0f; };
  lo = {bounded(lo.x), bounded(lo.y)};
  hi = {bounded(hi.x), bounded(hi.y)};
  if (hi.x < lo.x) std::swap(hi.x, lo.x);
  if (hi.y < lo.y) std::swap(hi.y, lo.y);
  // Cells large enough for the rectangle's coordinates to be exact to far less than the
  // margin, and few enough for the memory asked for.
  const float magnitude = std::max(std::max(std::fabs(lo.x), std::fabs(lo.y)), std::max(std::fabs(hi.x), std::fabs(hi.y)));
  if (!(cell > 0.0f) || !std::isfinite(cell)) cell = 1.0f;
  // At coordinate 100000 this forces cells of at least 10, so the margin is 0.1 while floats there
  // lie about 0.008 apart.
  cell = std::max(cell, magnitude * 1.0e-4f);
  cell = std::max(cell, 1.0e-3f);
  const float w = hi.x - lo.x;
  const float h = hi.y - lo.y;
  const double wanted = std::max<double>(1.0, static_cast<double>(maxCells));
  const double area = static_cast<double>(w) * static_cast<double>(h);
  // A 100 by 100 area with cell 1 and maxCells 400 gets cells of 5.005, hence 20 by 20.
  if (area / (static_cast<double>(cell) * cell) > wanted) cell = static_cast<float>(std::sqrt(area / wanted)) * 1.001f;
  cell_ = cell;
  inv_ = 1.0f / cell;
  lo_ = lo;
  // The extra cell takes points lying exactly on hi: width 10 with cell 5 gives 3 columns.
  nx_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(w * inv_)) + 1);
  ny_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(h * inv_)) + 1);
  heads_.assign(static_cast<std::size_t>(nx_ * ny_), kNone);
  outsideHead_ = kNone;
  outsideCount_ = 0;
  next_.assign(slots, kNone);
  prev_.assign(slots, kNone);
  where_.assign(slots, kAbsent);
}

bool SpatialGrid::covers(Vec2 p) const {
  const std::int64_t x = CellX(p.x);
  const std::int64_t y = CellY(p.y);
  return x >= 0 && y >= 0 && x < nx_ && y < ny_ && std::fabs(p.x) <= kMaxCoordinate &&
         std::fabs(p.y) <= kMaxCoordinate;
}

void SpatialGrid::Place(std::uint32_t slot, Vec2 p) {
  if (slot >= where_.size()) return;
  std::int32_t list = kOutside;
  if (covers(p)) list = static_cast<std::int32_t>(CellY(p.y) * nx_ + CellX(p.x));
  // A move within one cell ends here, with the links untouched.
  if (where_[slot] == list) return;
  Unlink(slot);
  Link(slot, list);
}

void SpatialGrid::Remove(std::uint32_t slot) {
  if (slot < where_.size()) Unlink(slot);
}

// The slot must be in no list, as its old links are overwritten.
void SpatialGrid::Link(std::uint32_t slot, std::int32_t list) {
  std::int32_t& head = Head(list);
  const auto s = static_cast<std::int32_t>(slot);
  next_[slot] = head;
  prev_[slot] = kNone;
  if (head != kNone) prev_[static_cast<std::size_t>(head)] = s;
  head = s;
  where_[slot] = list;
  if (list == kOutside) ++outsideCount_;
}

void SpatialGrid::Unlink(std::uint32_t slot) {
  const std::int32_t list = where_[slot];
  // kAbsent is no index, so it must not reach Head.
  if (list == kAbsent) return;
  const std::int32_t n = next_[slot];
  const std::int32_t p = prev_[slot];
  if (p != kNone) next_[static_cast<std::size_t>(p)] = n;
  else Head(list) = n;
  if (n != kNone) prev_[static_cast<std::size_t>(n)] = p;
  next_[slot] = kNone;
  prev_[slot] = kNone;
  where_[slot] = kAbsent;
  if (list == kOutside) --outsideCount_;
}

}  // namespace ma
