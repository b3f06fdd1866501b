// The player creature's arithmetic: the per-frame step, the steering angle and the
// food heal.

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "creatures/player_rules.h"

namespace ma {
namespace {

// With level 0 and boost 1 the step is stick * 4 * 0.01, which leaves the 0.12 per level without
// effect.
TEST(PlayerRules, FullStraightStickMovesFourHundredthsAtLevelZero) {
  const Vec2 step = PlayerStep({1.0f, 0.0f}, 4.0f, 0.12f, 0, 0.01f, 1.0f);
  EXPECT_FLOAT_EQ(step.x, 0.04f);
  EXPECT_EQ(step.y, 0.0f);
}

// At level 3 an axis gives 4 * (1 + 3 * 0.12) * 0.01 = 0.0544. The diagonal has that on both axes,
// so its length is about 0.0769.
TEST(PlayerRules, DiagonalStickIsNotNormalised) {
  const Vec2 straight = PlayerStep({0.0f, 1.0f}, 4.0f, 0.12f, 3, 0.01f, 1.0f);
  const Vec2 diagonal = PlayerStep({1.0f, 1.0f}, 4.0f, 0.12f, 3, 0.01f, 1.0f);
  EXPECT_FLOAT_EQ(diagonal.x, straight.y);
  EXPECT_FLOAT_EQ(diagonal.y, straight.y);
  EXPECT_FLOAT_EQ(Length(diagonal), std::sqrt(2.0f) * Length(straight));
}

struct StepCase {
  std::int32_t speedLevel;
  float boost;
  float expectedX;  // for a full stick to the right, standartSpeed 4, multiply 0.01
};

class PlayerStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(PlayerStepTable, SpeedLevelAndBoostScaleTheStep) {
  const StepCase& c = GetParam();
  const Vec2 step = PlayerStep({1.0f, 0.0f}, 4.0f, 0.12f, c.speedLevel, 0.01f, c.boost);
  EXPECT_NEAR(step.x, c.expectedX, 1e-7f);
}

// A level adds 12 percent of the base speed, without compounding. Level 5 gives 4 * 1.6 * 0.01 =
// 0.064; level 17 with the boost gives 4 * 3.04 * 0.01 * 1.5 = 0.1824.
INSTANTIATE_TEST_SUITE_P(PlayerRules, PlayerStepTable,
                         ::testing::Values(StepCase{0, 1.0f, 0.04f}, StepCase{5, 1.0f, 0.064f},
                                           StepCase{0, 1.5f, 0.06f}, StepCase{17, 1.5f, 0.1824f}));

// A high level and the boost are passed on purpose: neither may add movement of its own.
TEST(PlayerRules, ReleasedStickGivesNoStep) {
  const Vec2 step = PlayerStep({0.0f, 0.0f}, 4.0f, 0.12f, 17, 0.01f, 1.5f);
  EXPECT_EQ(step.x, 0.0f);
  EXPECT_EQ(step.y, 0.0f);
}

struct AngleCase {
  Vec2 stick;
  float degrees;
};

class SteeringTable : public ::testing::TestWithParam<AngleCase> {};

TEST_P(SteeringTable, AngleOfTheStick) {
  EXPECT_NEAR(SteeringAngle(GetParam().stick), GetParam().degrees, 1e-4f);
}

// Degrees run counterclockwise from the right and turn negative below the horizontal, so down is
// -90 and not 270. The half-pushed stick shows that length does not affect the angle.
INSTANTIATE_TEST_SUITE_P(PlayerRules, SteeringTable,
                         ::testing::Values(AngleCase{{1.0f, 0.0f}, 0.0f}, AngleCase{{0.0f, 1.0f}, 90.0f},
                                           AngleCase{{-1.0f, 0.0f}, 180.0f}, AngleCase{{0.0f, -1.0f}, -90.0f},
                                           AngleCase{{1.0f, 1.0f}, 45.0f}, AngleCase{{-0.5f, -0.5f}, -135.0f}));

// 80 plus 10 percent of 80 plus 5 is 93. The function takes no maximum, so the cap has to be
// applied by its caller or the health setter.
TEST(PlayerRules, FoodHealAddsPercentOfHealthAndFixedAmount) {
  EXPECT_FLOAT_EQ(FoodHealTarget(80.0f, 10, 5), 93.0f);
  EXPECT_FLOAT_EQ(FoodHealTarget(80.0f, 0, 0), 80.0f);
  EXPECT_FLOAT_EQ(FoodHealTarget(50.0f, 0, 7), 57.0f);
}

}  // namespace
}  // namespace ma
