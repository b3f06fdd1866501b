#include "hud/label_overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ma {
namespace {

constexpr std::int32_t kNoLabelPriority = std::numeric_limits<std::int32_t>::max();

bool LabelsNear(float a, float b, float clearance) { return std::fabs(a - b) < clearance; }

// Sorts a nearly sorted list in about one pass; when it finds the list far from sorted
// (every bot placed anew at a round's start) it hands over to std::sort, so no frame
// costs more than a few passes and a sort.
template <typename Before>
void SortLabelsNearlySorted(std::vector<std::uint32_t>& v, Before before) {
  std::size_t budget = 8 * v.size() + 64;
  for (std::size_t i = 1; i < v.size(); ++i) {
    const std::uint32_t x = v[i];
    std::size_t j = i;
    for (; j > 0 && before(x, v[j - 1]); --j) {
      v[j] = v[j - 1];
      if (--budget == 0) {
        v[j - 1] = x;
        std::sort(v.begin(), v.end(), before);
        return;
      }
    }
    v[j] = x;
  }
}

// Whether anchor j keeps its label against anchor i.
bool LabelStronger(const std::vector<LabelAnchor>& anchors, std::size_t j, std::size_t i) {
  return anchors[j].level > anchors[i].level || (anchors[j].level == anchors[i].level && j < i);
}

}  // namespace

void FadeLabelsAllPairs(const std::vector<LabelAnchor>& anchors, Vec2 clearance, std::vector<bool>& faded) {
  faded.assign(anchors.size(), false);
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    if (!anchors[i].shown) continue;
    const Vec2 pa = anchors[i].at;
    for (std::size_t j = 0; j < anchors.size() && !faded[i]; ++j) {
      if (j == i || !anchors[j].shown || !LabelStronger(anchors, j, i)) continue;
      const Vec2 pb = anchors[j].at;
      if (LabelsNear(pa.x, pb.x, clearance.x) && LabelsNear(pa.y, pb.y, clearance.y)) faded[i] = true;
    }
  }
}

void LabelOverlapSweep::Fade(const std::vector<LabelAnchor>& anchors, Vec2 clearance, std::vector<bool>& faded) {
  faded.assign(anchors.size(), false);
  // No distance is below a clearance that is not positive (or not a number).
  if (!(clearance.x > 0.0f) || !(clearance.y > 0.0f)) return;
  bool same = false;
  const std::size_t m = TakeAnchors(anchors, same);
  if (m < 2) return;
  SortCandidates(anchors, same, m);
  Sweep(anchors, clearance, m, faded);
}

std::size_t LabelOverlapSweep::TakeAnchors(const std::vector<LabelAnchor>& anchors, bool& same) {
  // Positions that are not finite are near nothing (every difference with them is
  // infinite or not a number), so they leave the sweep.
  const std::size_t n = anchors.size();
  same = taking_.size() == n;
  std::size_t m = 0;
  taking_.resize(n, 0);
  for (std::uint32_t i = 0; i < n; ++i) {
    const char takes = anchors[i].shown && std::isfinite(anchors[i].at.x) && std::isfinite(anchors[i].at.y);
    if (taking_[i] != takes) same = false;
    taking_[i] = takes;
    m += static_cast<std::size_t>(takes);
  }
  return m;
}

void LabelOverlapSweep::SortCandidates(const std::vector<LabelAnchor>& anchors, bool same, std::size_t m) {
  const std::size_t n = anchors.size();
  auto stronger = [&](std::uint32_t a, std::uint32_t b) {
    return anchors[a].level != anchors[b].level ? anchors[a].level > anchors[b].level : a < b;
  };
  auto lower = [&](std::uint32_t a, std::uint32_t b) {
    return anchors[a].at.y != anchors[b].at.y ? anchors[a].at.y < anchors[b].at.y : a < b;
  };
  auto lefter = [&](std::uint32_t a, std::uint32_t b) {
    return anchors[a].at.x != anchors[b].at.x ? anchors[a].at.x < anchors[b].at.x : a < b;
  };
  // The same labels as last time: last time's orders are nearly right (bots move a
  // little a frame), and an insertion sort puts them right in about one pass. Each
  // order is total (ties by index), so either sort gives the same lists.
  if (same && byX_.size() == m) {
    SortLabelsNearlySorted(byStrength_, stronger);
    SortLabelsNearlySorted(byY_, lower);
    SortLabelsNearlySorted(byX_, lefter);
  } else {
    byX_.clear();
    for (std::uint32_t i = 0; i < n; ++i)
      if (taking_[i]) byX_.push_back(i);
    byStrength_ = byX_;
    std::sort(byStrength_.begin(), byStrength_.end(), stronger);
    byY_ = byX_;
    std::sort(byY_.begin(), byY_.end(), lower);
    std::sort(byX_.begin(), byX_.end(), lefter);
  }
  priority_.resize(n);
  for (std::size_t k = 0; k < m; ++k) priority_[byStrength_[k]] = static_cast<std::int32_t>(k);
  ys_.resize(m);
  yRank_.resize(n);
  for (std::size_t k = 0; k < m; ++k) {
    ys_[k] = anchors[byY_[k]].at.y;
    yRank_[byY_[k]] = static_cast<std::uint32_t>(k);
  }
}

void LabelOverlapSweep::Sweep(const std::vector<LabelAnchor>& anchors, Vec2 clearance, std::size_t m,
                              std::vector<bool>& faded) {
  leaves_ = 1;
  while (leaves_ < m) leaves_ *= 2;
  tree_.assign(2 * leaves_, kNoLabelPriority);
  // The window holds the anchors whose x is near the current one's: as x grows both of
  // its ends only move on, since a rounded difference grows with its first operand.
  std::size_t lo = 0;
  std::size_t hi = 0;
  for (std::size_t k = 0; k < m; ++k) {
    const std::uint32_t i = byX_[k];
    const float x = anchors[i].at.x;
    while (hi < m && LabelsNear(anchors[byX_[hi]].at.x, x, clearance.x)) {
      Insert(yRank_[byX_[hi]], priority_[byX_[hi]]);
      ++hi;
    }
    while (!LabelsNear(anchors[byX_[lo]].at.x, x, clearance.x)) {
      Insert(yRank_[byX_[lo]], kNoLabelPriority);
      ++lo;
    }
    // Those near in y too are a run of the y order around this anchor.
    const float y = anchors[i].at.y;
    const auto first = std::partition_point(ys_.begin(), ys_.end(), [&](float v) { return !(y - v < clearance.y); });
    const auto last = std::partition_point(first, ys_.end(), [&](float v) { return v - y < clearance.y; });
    const auto from = static_cast<std::uint32_t>(first - ys_.begin());
    const auto to = static_cast<std::uint32_t>(last - ys_.begin());
    if (MinIn(from, to) < priority_[i]) faded[i] = true;
  }
}

void LabelOverlapSweep::Insert(std::uint32_t yRank, std::int32_t priority) {
  std::size_t at = leaves_ + yRank;
  tree_[at] = priority;
  for (at /= 2; at >= 1; at /= 2) tree_[at] = std::min(tree_[2 * at], tree_[2 * at + 1]);
}

std::int32_t LabelOverlapSweep::MinIn(std::uint32_t lo, std::uint32_t hi) const {
  std::int32_t best = kNoLabelPriority;
  for (std::size_t l = leaves_ + lo, r = leaves_ + hi; l < r; l /= 2, r /= 2) {
    if (l & 1) best = std::min(best, tree_[l++]);
    if (r & 1) best = std::min(best, tree_[--r]);
  }
  return best;
}

}  // namespace ma
