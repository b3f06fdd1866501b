#pragma once
// A uniform grid of square cells over a rectangle of the plane, holding numbered points
// (slots). Each cell keeps its slots in an intrusive list, so placing, moving and
// removing a point never allocates once the grid is built. Points outside the rectangle
// sit in one extra list that every visit goes through.
//
// The grid only narrows the search: it hands out candidate slots, and the caller
// measures them with its own distance. Cell bounds carry a margin of a hundredth of a
// cell, so rounding never hides a point that lies exactly on a border or a radius.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace ma {

class SpatialGrid {
 public:
  static constexpr std::int32_t kNone = -1;
  // The rectangle ends this far out; beyond it coordinates lose the precision the
  // margins rely on.
  static constexpr float kMaxCoordinate = 1.0e5f;

  // An empty grid of `slots` slots, cells of side `cell` covering lo..hi (at least one
  // cell; at most about maxCells cells, larger cells otherwise).
  void Reset(std::size_t slots, float cell, Vec2 lo, Vec2 hi, std::size_t maxCells);

  // Puts a slot at a finite point (moving it when it is already in).
  void Place(std::uint32_t slot, Vec2 p);
  void Remove(std::uint32_t slot);
  bool contains(std::uint32_t slot) const { return slot < where_.size() && where_[slot] != kAbsent; }
  std::size_t outsideCount() const { return outsideCount_; }
  float cell() const { return cell_; }
  // Whether a point lies in the rectangle.
  bool covers(Vec2 p) const;

  // Every slot in the cells that overlap the box lo..hi (widened by the margin), and
  // every slot outside the rectangle. f(slot).
  template <typename F>
  void VisitBox(Vec2 lo, Vec2 hi, F&& f) const {
    VisitList(outsideHead_, f);
    const float m = Margin();
    const std::int64_t x0 = Clamp(CellX(lo.x - m), 0, nx_ - 1);
    const std::int64_t x1 = Clamp(CellX(hi.x + m), 0, nx_ - 1);
    const std::int64_t y0 = Clamp(CellY(lo.y - m), 0, ny_ - 1);
    const std::int64_t y1 = Clamp(CellY(hi.y + m), 0, ny_ - 1);
    if (CellX(hi.x + m) < 0 || CellX(lo.x - m) >= nx_ || CellY(hi.y + m) < 0 || CellY(lo.y - m) >= ny_) return;
    for (std::int64_t y = y0; y <= y1; ++y)
      for (std::int64_t x = x0; x <= x1; ++x) VisitList(heads_[static_cast<std::size_t>(y * nx_ + x)], f);
  }

  // Rings of cells around q (which must be covered): first the slots outside the
  // rectangle, then ring 0 (q's cell), ring 1 (its neighbours), ... Before ring k it
  // asks more(bound), where no point of ring k or beyond lies closer to q than bound
  // (planar distance); it stops when more() says no or the rings have left the grid.
  template <typename F, typename More>
  void VisitRings(Vec2 q, F&& f, More&& more) const {
    VisitList(outsideHead_, f);
    const std::int64_t qx = CellX(q.x);
    const std::int64_t qy = CellY(q.y);
    const std::int64_t last = std::max(std::max(qx, nx_ - 1 - qx), std::max(qy, ny_ - 1 - qy));
    for (std::int64_t k = 0; k <= last; ++k) {
      const float bound = k == 0 ? 0.0f : (static_cast<float>(k - 1) - 0.01f) * cell_;
      if (!more(bound)) return;
      if (k == 0) {
        VisitCell(qx, qy, f);
        continue;
      }
      for (std::int64_t x = qx - k; x <= qx + k; ++x) {
        VisitCell(x, qy - k, f);
        VisitCell(x, qy + k, f);
      }
      for (std::int64_t y = qy - k + 1; y <= qy + k - 1; ++y) {
        VisitCell(qx - k, y, f);
        VisitCell(qx + k, y, f);
      }
    }
  }

 private:
  static constexpr std::int32_t kAbsent = -2;
  static constexpr std::int32_t kOutside = -3;

  static std::int64_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
  // Cell coordinates of a coordinate; far values saturate (never undefined).
  std::int64_t CellX(float x) const { return CellOf((x - lo_.x) * inv_); }
  std::int64_t CellY(float y) const { return CellOf((y - lo_.y) * inv_); }
  static std::int64_t CellOf(float t) {
    if (!(t > -1.0e9f)) return -1000000000;
    if (!(t < 1.0e9f)) return 1000000000;
    return static_cast<std::int64_t>(std::floor(t));
  }
  float Margin() const { return cell_ * 0.01f; }

  template <typename F>
  void VisitList(std::int32_t head, F& f) const {
    for (std::int32_t s = head; s != kNone; s = next_[static_cast<std::size_t>(s)]) f(static_cast<std::uint32_t>(s));
  }
  template <typename F>
  void VisitCell(std::int64_t x, std::int64_t y, F& f) const {
    if (x < 0 || y < 0 || x >= nx_ || y >= ny_) return;
    VisitList(heads_[static_cast<std::size_t>(y * nx_ + x)], f);
  }
  void Link(std::uint32_t slot, std::int32_t list);
  void Unlink(std::uint32_t slot);
  std::int32_t& Head(std::int32_t list) { return list == kOutside ? outsideHead_ : heads_[static_cast<std::size_t>(list)]; }

  Vec2 lo_{};
  float cell_ = 1.0f;
  float inv_ = 1.0f;
  std::int64_t nx_ = 1;
  std::int64_t ny_ = 1;
  std::vector<std::int32_t> heads_;
  std::int32_t outsideHead_ = kNone;
  std::size_t outsideCount_ = 0;
  std::vector<std::int32_t> next_;
  std::vector<std::int32_t> prev_;
  std::vector<std::int32_t> where_;  // the list a slot is in: a cell, kOutside or kAbsent
};

}  // namespace ma
