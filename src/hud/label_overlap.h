#pragma once
// Which bots' name labels give way when labels bunch together: a label yields when
// another shown label stands closer than the clearance on both axes (|dx| < x and
// |dy| < y) and belongs to a stronger bot, or to one as strong and earlier in the pool.
// A yielding label still makes weaker ones yield (there is no chain).
//
// Two ways to the same answer: every pair (the reference, O(n²)) and a sweep over the
// labels sorted by x with a tree over their y order (O(n log n)), which the game uses.
// A differential test holds the two together.

#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace ma {

struct LabelAnchor {
  Vec2 at;
  std::int32_t level = 0;
  bool shown = false;  // a bot without a shown label neither yields nor makes others yield
};

// The reference: faded[i] for every anchor, by comparing every pair.
void FadeLabelsAllPairs(const std::vector<LabelAnchor>& anchors, Vec2 clearance, std::vector<bool>& faded);

// The same answer in O(n log n); keeps its buffers, so a steady frame allocates nothing.
class LabelOverlapSweep {
 public:
  void Fade(const std::vector<LabelAnchor>& anchors, Vec2 clearance, std::vector<bool>& faded);

 private:
  // The steps of Fade: mark the anchors that take part (returns how many; `same` when
  // they are last time's), put them in order by strength, y and x, and sweep along x.
  std::size_t TakeAnchors(const std::vector<LabelAnchor>& anchors, bool& same);
  void SortCandidates(const std::vector<LabelAnchor>& anchors, bool same, std::size_t m);
  void Sweep(const std::vector<LabelAnchor>& anchors, Vec2 clearance, std::size_t m, std::vector<bool>& faded);
  void Insert(std::uint32_t yRank, std::int32_t priority);
  std::int32_t MinIn(std::uint32_t lo, std::uint32_t hi) const;

  std::vector<char> taking_;              // anchor -> in the sweep (last time's, then this time's)
  std::vector<std::uint32_t> byX_;        // candidates by x
  std::vector<std::uint32_t> byY_;        // candidates by y
  std::vector<float> ys_;                 // y of byY_, for the searches
  std::vector<std::uint32_t> yRank_;      // anchor -> place in byY_
  std::vector<std::uint32_t> byStrength_; // candidates, strongest first
  std::vector<std::int32_t> priority_;    // anchor -> place in byStrength_ (lower is stronger)
  std::vector<std::int32_t> tree_;        // minimum priority over y ranks, of those in the window
  std::size_t leaves_ = 0;
};

}  // namespace ma
