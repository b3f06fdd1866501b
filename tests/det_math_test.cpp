// The game's own trigonometry and powers agree with the C library to a unit in the
// last place, so the game plays as before, while giving the same bits on every host.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/base/det_math.h"

namespace ma {
namespace {

// Units in the last place between two floats of one sign.
std::int64_t UlpsApart(float a, float b) {
  if (a == b) return 0;
  std::int32_t ia = 0, ib = 0;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  if (ia < 0) ia = INT32_MIN - ia;
  if (ib < 0) ib = INT32_MIN - ib;
  return std::llabs(static_cast<std::int64_t>(ia) - ib);
}

TEST(DetMath, SineAndCosineWithinAnUlpOfTheLibrary) {
  // Angles as the game makes them: headings in degrees to radians, zone times.
  for (float x = -400.0f; x <= 400.0f; x += 0.0137f) {
    ASSERT_LE(UlpsApart(DetSin(x), std::sin(x)), 1) << "sin " << x;
    ASSERT_LE(UlpsApart(DetCos(x), std::cos(x)), 1) << "cos " << x;
  }
  EXPECT_TRUE(std::isnan(DetSin(INFINITY)));
  EXPECT_TRUE(std::isnan(DetCos(NAN)));
}

TEST(DetMath, Atan2WithinAnUlpOfTheLibraryInEveryQuadrant) {
  for (float y = -3.0f; y <= 3.0f; y += 0.0071f)
    for (float x = -3.0f; x <= 3.0f; x += 0.113f)
      ASSERT_LE(UlpsApart(DetAtan2(y, x), std::atan2(y, x)), 1) << "atan2 " << y << ", " << x;
  // The axes and a stick at rest.
  const float cases[][2] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}, {1e-30f, 1.0f}};
  for (const auto& c : cases) EXPECT_LE(UlpsApart(DetAtan2(c[0], c[1]), std::atan2(c[0], c[1])), 1) << c[0] << ", " << c[1];
  EXPECT_TRUE(std::isnan(DetAtan2(NAN, 1.0f)));
}

TEST(DetMath, WholePowersAsTheShopAndTheDnaRateTakeThem) {
  for (float base : {1.07f, 1.15f, 1.3f, 2.0f, 0.8f, 0.5f})
    for (int n = -40; n <= 60; ++n)
      ASSERT_LE(UlpsApart(DetPowInt(base, n), std::pow(base, static_cast<float>(n))), 1) << base << "^" << n;
  EXPECT_EQ(DetPowInt(0.0f, -3), INFINITY);
  EXPECT_EQ(DetPowInt(10.0f, 400), INFINITY);
  EXPECT_TRUE(std::isnan(DetPowInt(NAN, 2)));
  EXPECT_EQ(DetPowInt(-2.0f, 3), std::pow(-2.0f, 3.0f));
  EXPECT_EQ(DetPowInt(1.5f, INT32_MIN), std::pow(1.5f, static_cast<float>(INT32_MIN)));
}

}  // namespace
}  // namespace ma
