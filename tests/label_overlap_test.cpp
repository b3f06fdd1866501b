// The name labels' sweep gives way exactly where comparing every pair does, on seeded
// scenes built to meet the rule's edges: labels on a lattice (equal coordinates and
// differences of exactly the clearance), equal levels, bots without a label, positions
// that are not finite, and clearances that are not positive.

#include "hud/label_overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/random.h"

namespace ma {
namespace {

struct LabelOverlapScene {
  const char* name;
  int bots;
  float half;      // positions within ±half
  float lattice;   // positions snapped to multiples of this (0: anywhere)
  int levels;      // levels drawn from 1..levels
  int hiddenEvery; // every n-th bot has no label (0: none)
  Vec2 clearance;
};

std::vector<LabelAnchor> ScatterLabels(const LabelOverlapScene& scene, Random& random) {
  std::vector<LabelAnchor> anchors(static_cast<std::size_t>(scene.bots));
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    LabelAnchor& a = anchors[i];
    a.at = {random.Range(-scene.half, scene.half), random.Range(-scene.half, scene.half)};
    if (scene.lattice > 0.0f)
      a.at = {std::round(a.at.x / scene.lattice) * scene.lattice, std::round(a.at.y / scene.lattice) * scene.lattice};
    a.level = random.Range(1, scene.levels + 1);
    a.shown = scene.hiddenEvery == 0 || i % static_cast<std::size_t>(scene.hiddenEvery) != 0;
  }
  return anchors;
}

TEST(LabelOverlap, SweepFadesTheLabelsThatComparingEveryPairFades) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const LabelOverlapScene scenes[] = {
      {"the default arena", 30, 25.0f, 0.0f, 6, 0, {2.9f, 0.5f}},
      {"a crowd in a small field", 400, 6.0f, 0.0f, 4, 7, {2.9f, 0.5f}},
      {"a lattice of exact clearances", 300, 5.0f, 0.5f, 3, 5, {1.0f, 0.5f}},
      {"everyone on a few points", 200, 1.0f, 1.0f, 2, 0, {2.9f, 0.5f}},
      {"one level for all", 300, 8.0f, 0.25f, 1, 0, {2.9f, 0.5f}},
      {"a clearance of nothing", 100, 1.0f, 0.5f, 3, 0, {0.0f, 0.5f}},
      {"a clearance not a number", 100, 1.0f, 0.5f, 3, 0, {2.9f, nan}},
      {"a clearance without end", 100, 30.0f, 0.0f, 5, 9, {inf, 0.5f}},
  };
  LabelOverlapSweep sweep;  // one sweep for every scene: its buffers are reused
  for (const LabelOverlapScene& scene : scenes) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(::testing::Message() << scene.name << ", seed " << seed);
      Random random(seed);
      std::vector<LabelAnchor> anchors = ScatterLabels(scene, random);
      if (seed % 4 == 0) {
        anchors[0].at.x = nan;
        anchors[1].at = {inf, inf};
        anchors[2].at.y = -inf;
      }
      std::vector<bool> expected;
      std::vector<bool> swept;
      FadeLabelsAllPairs(anchors, scene.clearance, expected);
      sweep.Fade(anchors, scene.clearance, swept);
      ASSERT_EQ(swept, expected);
    }
  }
}

// Frame after frame the sweep starts from the last frame's orders: crowds that drift a
// little, a few bots set far away, and now and then everyone placed anew.
TEST(LabelOverlap, SweepFrameAfterFrameFadesAsComparingEveryPair) {
  const LabelOverlapScene crowd = {"a drifting crowd", 300, 6.0f, 0.0f, 4, 0, {2.9f, 0.5f}};
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Random random(seed);
    std::vector<LabelAnchor> anchors = ScatterLabels(crowd, random);
    LabelOverlapSweep sweep;
    for (int frame = 0; frame < 60; ++frame) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame);
      for (LabelAnchor& a : anchors) a.at = a.at + Vec2{random.Range(-0.1f, 0.1f), random.Range(-0.1f, 0.1f)};
      anchors[static_cast<std::size_t>(random.Range(0, crowd.bots))].at = {random.Range(-6.0f, 6.0f), 0.0f};
      anchors[static_cast<std::size_t>(random.Range(0, crowd.bots))].level = random.Range(1, 5);
      if (frame % 20 == 19) anchors = ScatterLabels(crowd, random);
      std::vector<bool> expected;
      std::vector<bool> swept;
      FadeLabelsAllPairs(anchors, crowd.clearance, expected);
      sweep.Fade(anchors, crowd.clearance, swept);
      ASSERT_EQ(swept, expected);
    }
  }
}

TEST(LabelOverlap, TheRuleAtItsEdges) {
  // Bot 0 is the strongest; the others stand at the named offsets from it.
  struct Case {
    const char* name;
    Vec2 offset;
    std::int32_t level;
    bool fades;
  };
  const Case cases[] = {
      {"weaker, close", {1.0f, 0.25f}, 1, true},
      {"weaker, exactly the clearance away in x", {2.0f, 0.0f}, 1, false},
      {"weaker, exactly the clearance away in y", {0.0f, 0.5f}, 1, false},
      {"as strong and later", {0.5f, 0.0f}, 5, true},
      {"stronger", {0.5f, 0.0f}, 6, false},
  };
  LabelOverlapSweep sweep;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LabelAnchor> anchors = {{{0.0f, 0.0f}, 5, true}, {c.offset, c.level, true}};
    std::vector<bool> faded;
    sweep.Fade(anchors, {2.0f, 0.5f}, faded);
    EXPECT_EQ(faded[1], c.fades);
    EXPECT_EQ(faded[0], !c.fades && c.level >= 5);
  }
}

}  // namespace
}  // namespace ma
