// The arithmetic of the DNA paid per food: targets, the bar, the rise test.

#include <cstdint>

#include <gtest/gtest.h>

#include "hud/dna_rate.h"

namespace ma {
namespace {

struct TargetCase {
  float multiplier;
  std::int32_t amount;
  std::int32_t n;
  std::int32_t target;
};

class DnaTargetTable : public ::testing::TestWithParam<TargetCase> {};

TEST_P(DnaTargetTable, GrowsGeometrically) {
  const TargetCase& c = GetParam();
  EXPECT_EQ(DnaTarget(c.multiplier, c.amount, c.n), c.target);
}

INSTANTIATE_TEST_SUITE_P(DnaRate, DnaTargetTable,
                         ::testing::Values(TargetCase{2.0f, 20, 0, 20}, TargetCase{2.0f, 20, 1, 40},
                                           TargetCase{2.0f, 20, 3, 160}, TargetCase{2.0f, 20, 9, 10240},
                                           TargetCase{1.0f, 20, 5, 20}, TargetCase{2.0f, 0, 4, 0},
                                           // Truncated toward zero: 1.5^3 × 10 = 33.75.
                                           TargetCase{1.5f, 10, 3, 33},
                                           // Beyond the integer range: the largest integer.
                                           TargetCase{10.0f, 20, 12, 2147483647}));

TEST(DnaRate, ProgressTowardTheTarget) {
  EXPECT_FLOAT_EQ(DnaProgress(1, 0, 20), 0.05f);
  EXPECT_FLOAT_EQ(DnaProgress(20, 0, 20), 1.0f);
  EXPECT_FLOAT_EQ(DnaProgress(30, 21, 40), 9.0f / 19.0f);
}

TEST(DnaRate, ZeroSpanShowsAFullBar) { EXPECT_EQ(DnaProgress(0, 0, 0), 1.0f); }

TEST(DnaRate, TargetBelowTheLastRiseGivesNegativeProgress) {
  // A multiplier of 1: the target stays at 20 while the last rise was at 21.
  EXPECT_LT(DnaProgress(22, 21, 20), 0.0f);
}

TEST(DnaRate, RisesPastTheTargetWhileAtMostTheLimit) {
  EXPECT_FALSE(DnaRateRises(20, 20, 1, 10));
  EXPECT_TRUE(DnaRateRises(21, 20, 1, 10));
  EXPECT_TRUE(DnaRateRises(21, 20, 10, 10));
  EXPECT_FALSE(DnaRateRises(21, 20, 11, 10));
}

}  // namespace
}  // namespace ma
