/*
 * Checks number conversions and integer arithmetic that stop at the target type's bounds instead
 * of wrapping or overflowing. Floating-point input loses its fraction toward zero, and NaN becomes
 * 0. Sums and products of 32-bit integers are held to the same limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/base/saturate.h"

namespace ma {
namespace {

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Saturate, FloatToIntTruncatesAndSaturates) {
  struct Case {
    float in;
    std::int32_t out;
  };
  // 16777216 is 2^24, up to which a float holds every whole number, so it must come through
  // unchanged.
  for (const Case& k : {Case{2.9f, 2}, Case{-2.9f, -2}, Case{0.0f, 0}, Case{-0.0f, 0}, Case{std::nanf(""), 0},
                        Case{kInf, kMax32}, Case{-kInf, kMin32}, Case{3e9f, kMax32}, Case{-3e9f, kMin32},
                        Case{1e38f, kMax32}, Case{-1e38f, kMin32}, Case{16777216.0f, 16777216}}) {
    SCOPED_TRACE(k.in);
    EXPECT_EQ(ToInt(k.in), k.out);
  }
}

TEST(Saturate, WiderAndUnsignedTargets) {
  EXPECT_EQ(SaturatingCast<std::int64_t>(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(SaturatingCast<std::int64_t>(-1e300), std::numeric_limits<std::int64_t>::min());
  // This literal is 2^63, one more than the largest int64. That maximum has no exact double, so a
  // bound check that lets 2^63 through would overflow the cast.
  EXPECT_EQ(SaturatingCast<std::int64_t>(9.2233720368547758e18), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(SaturatingCast<std::int64_t>(-12345.75), -12345);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(300.0), 255);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(-1.0), 0);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(std::nan("")), 0);
  EXPECT_EQ(SaturatingCast<std::uint32_t>(4294967295.5), 4294967295u);
}

TEST(Saturate, IntegerArithmeticStopsAtTheBounds) {
  EXPECT_EQ(ClampToInt32(5'000'000'000LL), kMax32);
  EXPECT_EQ(ClampToInt32(-5'000'000'000LL), kMin32);
  EXPECT_EQ(ClampToInt32(-7), -7);
  EXPECT_EQ(SaturatingAdd(kMax32, 1), kMax32);
  EXPECT_EQ(SaturatingAdd(kMin32, -1), kMin32);
  EXPECT_EQ(SaturatingAdd(40, 2), 42);
  // The true product is 10,000,000,000, beyond the int32 maximum of 2,147,483,647.
  EXPECT_EQ(SaturatingMul(100000, 100000), kMax32);
  EXPECT_EQ(SaturatingMul(-100000, 100000), kMin32);
  EXPECT_EQ(SaturatingMul(-6, 7), -42);
}

}  // namespace
}  // namespace ma
