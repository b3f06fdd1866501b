// The dead zones' pure rules: the coefficient text, the zone count and the centre test.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "hazards/dead_zone_rules.h"

namespace ma {
namespace {

using dead_zone_rules::kZoneCeiling;
using Abcd = std::array<float, 4>;

// Each case starts from four nines, so a 9 in the result marks a coefficient the text did not
// reach. A piece counts only if all of it, apart from outer spaces, is a finite decimal number;
// otherwise it sets 0. So "1.5x" gives 0, not 1.5, and "1;2,3" is two pieces, 0 and 3. Pieces
// after the fourth are ignored.
TEST(DeadZoneRules, CoefficientTextReadsWholePiecesAndKeepsWhatAShortTextLacks) {
  struct Case {
    const char* text;
    Abcd expected;  // from a start of {9, 9, 9, 9}
  };
  const Case cases[] = {
      {"0.0,0.0,0.0,0.0", {0, 0, 0, 0}},
      {"1.5,-2,+0.25, 3e1 ", {1.5f, -2.0f, 0.25f, 30.0f}},
      {"1,2", {1, 2, 9, 9}},
      {"7", {7, 9, 9, 9}},
      {"", {0, 9, 9, 9}},
      {"nan,inf,-inf,1.5x", {0, 0, 0, 0}},
      {"abc, ,0x10,1e99", {0, 0, 0, 0}},
      {"1,2,3,4,5,6", {1, 2, 3, 4}},
      {"1;2,3", {0, 3, 9, 9}},
      {" .5 ,5.,-.5e-1,+1E+1", {0.5f, 5.0f, -0.05f, 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Abcd abcd{9, 9, 9, 9};
    dead_zone_rules::ReadCoefficients(c.text, abcd);
    EXPECT_EQ(abcd, c.expected);
  }
}

TEST(DeadZoneRules, ZoneCountFollowsTheFormulaWithinOneAndTheLimit) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    std::int32_t amount;
    std::int32_t limit;
    Abcd abcd;
    float t;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"defaults at 0 s", 1, 200, {0, 0, 0, 0}, 0.0f, 1},
      {"defaults at 500 s", 1, 200, {0, 0, 0, 0}, 500.0f, 1},
      {"1 + 0.1 t at 0 s", 1, 200, {0, 0, 0.1f, 1}, 0.0f, 1},
      {"1 + 0.1 t at 25 s", 1, 200, {0, 0, 0.1f, 1}, 25.0f, 3},
      {"1 + 0.1 t at 19.9 s", 1, 200, {0, 0, 0.1f, 1}, 19.9f, 2},
      {"1 + 0.1 t beyond the limit", 1, 5, {0, 0, 0.1f, 1}, 1000.0f, 5},
      {"a t cos(b t) below zero", 1, 200, {2, 0.5f, 0, 0}, 4.0f, 1},  // 8·cos(2) < 0
      {"a t cos(b t) rising", 1, 200, {2, 0.1f, 0, 0}, 4.0f, 7},        // 8·cos(0.4) = 7.37
      {"negative value", 1, 200, {0, 0, -1, -5}, 3.0f, 1},
      {"limit 0", 1, 0, {0, 0, 0.1f, 1}, 25.0f, 0},
      {"limit 1 keeps the amount", 1, 1, {0, 0, 0.1f, 1}, 25.0f, 1},
      {"limit 1 from an amount of 4", 4, 1, {0, 0, 0.1f, 1}, 25.0f, 1},
      {"negative limit", 1, -3, {0, 0, 0.1f, 1}, 25.0f, -3},
      {"huge limit and value: the ceiling", 1, kMax, {0, 0, 1e30f, 0}, 10.0f, kZoneCeiling},
      {"infinite value", 1, kMax, {0, 0, 0, kInf}, 0.0f, kZoneCeiling},
      {"NaN value (inf times 0)", 1, 200, {kInf, 0, 0, 0}, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dead_zone_rules::ZoneCount(c.amount, c.limit, c.abcd, c.t), c.expected);
  }
}

// A point passes only if |x| > 3 and |y| > 4 both hold; equality fails. So (0, 20) fails on x
// alone, however far out it is on y.
TEST(DeadZoneRules, TheCentreTestIsStrict) {
  struct Case {
    float x, y;
    bool passes;
  };
  const Case cases[] = {
      {3.0f, 10.0f, false},  {-3.0f, 10.0f, false}, {3.0001f, 10.0f, true}, {-3.0001f, -10.0f, true},
      {10.0f, 4.0f, false},  {10.0f, -4.0f, false}, {10.0f, 4.0001f, true}, {-10.0f, -4.0001f, true},
      {0.0f, 20.0f, false},  {20.0f, 0.0f, false},  {25.0f, 25.0f, true},   {-25.0f, -25.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(dead_zone_rules::PassesCentreTest(c.x, c.y), c.passes);
  }
}

}  // namespace
}  // namespace ma
