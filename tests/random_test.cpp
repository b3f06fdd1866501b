#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/base/random.h"
#include "platform/base/saturate.h"

namespace ma {
namespace {

// A mix of every kind of draw, so one sequence covers them all.
std::vector<double> Draws(Random& r, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(r.NextU32());
    out.push_back(r.Range(-3.0f, 9.5f));
    out.push_back(r.Range(0, 17));
    out.push_back(r.Value());
  }
  return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  EXPECT_EQ(Draws(a, 1000), Draws(b, 1000));
  Random c(7);
  Draws(c, 10);
  c.Seed(42);
  Random d(42);
  EXPECT_EQ(Draws(c, 100), Draws(d, 100));
}

TEST(Random, DifferentSeedsGiveDifferentSequences) {
  Random a(1);
  Random b(2);
  EXPECT_NE(Draws(a, 4), Draws(b, 4));
  Random zero(0);  // a zero seed still gives a working generator
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 100; ++i) seen.insert(zero.NextU32());
  EXPECT_GT(seen.size(), 95u);
}

// The first draws for seed 1. They were taken once from this generator and are kept
// here so that any change to the generator or its mapping, or a platform that computes
// them differently, shows up: a recorded seed must replay the same game everywhere.
TEST(Random, SeedOneGivesTheRecordedFirstDraws) {
  Random bits(1);
  const std::array<std::uint32_t, 6> expectedBits{1695105466u, 1423115009u, 634581793u,
                                                  1068227753u, 716759206u,  4186505319u};
  for (std::uint32_t want : expectedBits) EXPECT_EQ(bits.NextU32(), want);

  Random ints(1);
  for (int want : {39, 33, 14, 24, 16, 97}) EXPECT_EQ(ints.Range(0, 100), want);

  Random floats(1);
  for (float want : {0.394672483f, 0.331344813f, 0.147750095f, 0.248716131f})
    EXPECT_EQ(floats.Range(0.0f, 1.0f), want);
}

TEST(Random, FloatDrawsStayBetweenTheBoundsInEitherOrder) {
  struct Case {
    float a;
    float b;
  };
  Random r(5);
  for (const Case& k : {Case{0, 1}, Case{-1, 1}, Case{5, 2}, Case{-1000, 0.001f}, Case{1e6f, 1e6f + 64},
                        Case{-0.3f, -0.1f}, Case{0, 360}}) {
    SCOPED_TRACE(testing::Message() << k.a << " .. " << k.b);
    const float lo = std::min(k.a, k.b);
    const float hi = std::max(k.a, k.b);
    float seenLo = hi;
    float seenHi = lo;
    for (int i = 0; i < 200000; ++i) {
      const float v = r.Range(k.a, k.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // The draws spread over the whole interval.
    EXPECT_LT(seenLo, lo + (hi - lo) * 0.001f);
    EXPECT_GT(seenHi, hi - (hi - lo) * 0.001f);
  }
  EXPECT_EQ(r.Range(3.5f, 3.5f), 3.5f);
}

TEST(Random, FloatDrawsIncludeBothEnds) {
  // Both ends are single values among 2^24, so a fixed seed meets each within a few
  // tens of millions of draws.
  Random r(11);
  bool low = false;
  bool high = false;
  for (long i = 0; i < (1L << 28) && !(low && high); ++i) {
    const float v = r.Range(-2.5f, 7.25f);
    low = low || v == -2.5f;
    high = high || v == 7.25f;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

TEST(Random, IntegerDrawsIncludeTheLowerAndExcludeTheUpperBound) {
  Random r(9);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, IntegerDrawsGiveTheLowerBoundWhenTheUpperIsNotAbove) {
  Random r(9);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, -10), 4);
  }
}

TEST(Random, IntegerDrawsCoverTheWholeIntRange) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  Random r(13);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = r.Range(kMin, kMax);
    ASSERT_LT(v, kMax);
    negative = negative || v < 0;
    positive = positive || v > 0;
    EXPECT_EQ(r.Range(kMax - 1, kMax), kMax - 1);
  }
  EXPECT_TRUE(negative && positive);
}

// Pearson's chi-square against a flat distribution; the tests hold it to a loose bound.
double ChiSquare(const std::vector<int>& counts, int draws) {
  const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
  double sum = 0.0;
  for (int c : counts) sum += (c - expected) * (c - expected) / expected;
  return sum;
}

TEST(Random, IntegerDrawsAreEvenlySpread) {
  Random r(21);
  for (int span : {3, 10, 37}) {
    SCOPED_TRACE(span);
    std::vector<int> counts(static_cast<std::size_t>(span), 0);
    const int draws = 50000 * span / 10;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, span))];
    // The bound lies above the one-in-a-million point of chi-square for k - 1 degrees.
    EXPECT_LT(ChiSquare(counts, draws), 5.0 * (span - 1) + 20.0);
  }
}

TEST(Random, FloatDrawsAreEvenlySpread) {
  Random r(22);
  constexpr int kBins = 20;
  constexpr int kDraws = 200000;
  std::vector<int> counts(kBins, 0);
  for (int i = 0; i < kDraws; ++i) {
    const float v = r.Value();
    ++counts[static_cast<std::size_t>(std::min(kBins - 1, ToInt(v * kBins)))];
  }
  EXPECT_LT(ChiSquare(counts, kDraws), 5.0 * (kBins - 1) + 20.0);
}

}  // namespace
}  // namespace ma
