// The bots' scene-free rules: dare thresholds, strength, radii, heading, speed factor,
// facing tests, damage and the kill/death scaling of the damage level.

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "core/All_Variables.h"
#include "creatures/bot_rules.h"

namespace ma {
namespace {

using namespace bot_rules;

// One row for both dare suites: k selects the threshold, draw is the number tested against it, and
// dares is the expected answer. The two functions use different thresholds, so each has its own
// table.
struct DareCase {
  std::int32_t k;
  std::int32_t draw;
  bool dares;
};

class BotsDarePlayer : public ::testing::TestWithParam<DareCase> {};

TEST_P(BotsDarePlayer, DrawAtOrAboveThresholdDares) {
  const DareCase c = GetParam();
  EXPECT_EQ(DaresPlayer(c.k, c.draw), c.dares) << "k=" << c.k << " draw=" << c.draw;
}

// The rows come in pairs that close in on a threshold from both sides: for k = 1 a draw of 30
// refuses and 31 dares, so 31 is the smallest daring draw. k = 40 still refuses at 80, like k = 5,
// while k = 0 refuses even at 99.
INSTANTIATE_TEST_SUITE_P(Thresholds, BotsDarePlayer,
                         ::testing::Values(DareCase{1, 30, false}, DareCase{1, 31, true},
                                           DareCase{2, 50, false}, DareCase{2, 51, true},
                                           DareCase{3, 55, false}, DareCase{3, 56, true},
                                           DareCase{4, 60, false}, DareCase{4, 61, true},
                                           DareCase{5, 80, false}, DareCase{5, 81, true},
                                           DareCase{40, 80, false}, DareCase{40, 99, true},
                                           DareCase{0, 99, false}));

class BotsDareBot : public ::testing::TestWithParam<DareCase> {};

TEST_P(BotsDareBot, DrawAtOrAboveThresholdDaresAndFiveLevelsNever) {
  const DareCase c = GetParam();
  EXPECT_EQ(DaresBot(c.k, c.draw), c.dares) << "k=" << c.k << " draw=" << c.draw;
}

// Here the smallest daring draws are 41, 56, 71 and 86, rising by 15 with k. From 5 up there is no
// daring draw in the table: 99 refuses, as it does for k = 0.
INSTANTIATE_TEST_SUITE_P(Thresholds, BotsDareBot,
                         ::testing::Values(DareCase{1, 40, false}, DareCase{1, 41, true},
                                           DareCase{2, 55, false}, DareCase{2, 56, true},
                                           DareCase{3, 70, false}, DareCase{3, 71, true},
                                           DareCase{4, 85, false}, DareCase{4, 86, true},
                                           DareCase{5, 99, false}, DareCase{12, 99, false},
                                           DareCase{0, 99, false}));

TEST(BotsStrength, DareFlagAndEqualLevelsMeanNoneStronger) {
  struct Case {
    bool chance;
    std::int32_t first;
    std::int32_t second;
    std::int32_t playerResult;  // first = player level, second = bot level
    std::int32_t botResult;     // first, second = two bot levels
  };
  // The first three rows show the plain comparison of levels. The last two repeat the unequal
  // pairs with the dare flag set, where the gap of 2 no longer counts and both functions answer
  // kNoneStronger.
  const Case cases[] = {
      {false, 5, 5, kNoneStronger, kNoneStronger},
      {false, 5, 3, kFirstStronger, kFirstStronger},
      {false, 3, 5, kSecondStronger, kSecondStronger},
      {true, 5, 3, kNoneStronger, kNoneStronger},
      {true, 3, 5, kNoneStronger, kNoneStronger},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerOrBotStronger(c.chance, c.first, c.second), c.playerResult)
        << c.chance << " " << c.first << " " << c.second;
    EXPECT_EQ(WhoBotIsStronger(c.chance, c.first, c.second), c.botResult)
        << c.chance << " " << c.first << " " << c.second;
  }
}

// The expected figures lie on straight lines: 5 - 0.1 × level for attack and 8 - 0.15 × level for
// pursuit. Level 1 gives 4.9 and 7.85, level 50 gives 0 and about 0.5.
TEST(BotsRadii, LevelFiftyAndAboveInSinglePrecision) {
  constexpr BotSenses kBuiltIn{};
  EXPECT_FLOAT_EQ(AttackRadius(kBuiltIn, 1), 4.9f);
  EXPECT_FLOAT_EQ(PursuitRadius(kBuiltIn, 1), 7.85f);
  // Level 50: the attack radius is exactly 0; the pursuit radius lands just below 0.5.
  EXPECT_EQ(AttackRadius(kBuiltIn, 50), 0.0f);
  // The strict bound depends on float rounding: 0.15f is slightly more than 0.15, so 50 levels
  // take slightly more than 7.5 from 8. The same sum in double would give 0.5 and miss this bound.
  EXPECT_LT(PursuitRadius(kBuiltIn, 50), 0.5f);
  EXPECT_GT(PursuitRadius(kBuiltIn, 50), 0.4999f);
  // The radii are not clamped at zero. Attack turns negative at level 51, pursuit only at 54,
  // where 8 - 8.1 = -0.1; at 53 it is still about 0.05.
  EXPECT_LT(AttackRadius(kBuiltIn, 51), 0.0f);
  EXPECT_GT(PursuitRadius(kBuiltIn, 53), 0.0f);
  EXPECT_LT(PursuitRadius(kBuiltIn, 54), 0.0f);
}

// The largest int32 minus -5 does not fit in 32 bits, so the gap stays at the maximum instead of
// wrapping to a negative number.
TEST(BotsRadii, LevelGapSaturates) {
  EXPECT_EQ(LevelGap(10, 3), 7);
  EXPECT_EQ(LevelGap(std::numeric_limits<std::int32_t>::max(), -5), std::numeric_limits<std::int32_t>::max());
}

TEST(BotsHeading, DirectionAngleMinusNinetyInZeroTo360) {
  struct Case {
    Vec3 direction;
    float heading;
  };
  // Up has a direction angle of 90, so its heading is 0; right has 0, and 0 - 90 wraps to 270. The
  // zero vector counts as angle 0 and therefore also gives 270.
  const Case cases[] = {
      {{0.0f, 1.0f, 0.0f}, 0.0f},  {{-1.0f, 0.0f, 0.0f}, 90.0f}, {{0.0f, -1.0f, 0.0f}, 180.0f},
      {{1.0f, 0.0f, 0.0f}, 270.0f}, {{0.0f, 0.0f, 0.0f}, 270.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(HeadingFor(c.direction), c.heading, 1e-4f) << c.direction.x << "," << c.direction.y;
  EXPECT_EQ(NormalizeAngle(-10.0f), 350.0f);
  EXPECT_EQ(NormalizeAngle(10.0f), 10.0f);
}

TEST(BotsSpeedFactor, LargerOfDifferenceAndSumTerms) {
  struct Case {
    float ang;
    float z;
    float factor;
  };
  // The difference term is 1 - |ang - z| / 360. For 270 and 0 it is only 0.25, while the sum term
  // is 270 / 360 = 0.75 and wins. For 100 and 80 the sum term is 180 / 360 = 0.5, so the
  // difference term, 340 / 360, wins.
  const Case cases[] = {
      {90.0f, 90.0f, 1.0f},     // facing its way
      {300.0f, 300.0f, 1.0f},   // facing its way, the sum term is small
      {270.0f, 0.0f, 0.75f},    // the sum term wins
      {0.0f, 270.0f, 0.75f},
      {180.0f, 0.0f, 0.5f},     // facing away
      {350.0f, 10.0f, 1.0f},    // 20 degrees apart across 0: the sum term is 1
      {100.0f, 80.0f, 340.0f / 360.0f},  // the difference term wins
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SpeedFactor(c.ang, c.z), c.factor) << c.ang << " " << c.z;
}

TEST(BotsFacing, FaceToFaceWithinTolerance) {
  struct Case {
    float a;
    float b;
    float tolerance;
    bool facing;
  };
  // Two headings face each other when they lie 180 degrees apart, give or take the tolerance, with
  // the limit included: 160 passes at tolerance 20 and 159 does not. 10 and 350 are 340 apart as
  // numbers, 160 away from 180, so even 70 is too little.
  const Case cases[] = {
      {0.0f, 180.0f, 20.0f, true},  {0.0f, 160.0f, 20.0f, true},  {0.0f, 159.0f, 20.0f, false},
      {0.0f, 200.0f, 20.0f, true},  {0.0f, 201.0f, 20.0f, false}, {350.0f, 170.0f, 70.0f, true},
      {0.0f, 110.0f, 70.0f, true},  {0.0f, 109.0f, 70.0f, false}, {10.0f, 350.0f, 70.0f, false},
      {0.0f, 0.0f, 70.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FaceToFace(c.a, c.b, c.tolerance), c.facing) << c.a << " " << c.b;
}

TEST(BotsDamage, BaseDamageGrowsWithTheDamageLevel) {
  // The built-in damage coefficient, 0.2.
  const float coefficient = All_Variables::BuiltInMonsterParameters().improDamageCoef;
  // The figures follow 15 × (1 + coefficient × level): level 1 gives 15 × 1.2 = 18 and level 10
  // gives 15 × 3 = 45.
  EXPECT_FLOAT_EQ(BotDamage(coefficient, 0), 15.0f);
  EXPECT_FLOAT_EQ(BotDamage(coefficient, 1), 18.0f);
  EXPECT_FLOAT_EQ(BotDamage(coefficient, 10), 45.0f);
  // The first monster's, 0.12.
  EXPECT_FLOAT_EQ(BotDamage(0.12f, 10), 33.0f);
}

struct ScaleCase {
  float coefficient;
  std::int32_t kills;
  std::int32_t deaths;
  std::int32_t level;
  std::int32_t scaled;
};

class BotsRecalculateDamage : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(BotsRecalculateDamage, PowerOfKillsMinusTwiceDeathsWithinImprovementLevels) {
  const ScaleCase c = GetParam();
  // The expected value is level × coefficient^(kills - 2 × deaths), truncated toward zero. With
  // coefficient 2, two kills, no deaths and level 3 this is 3 × 4 = 12.
  EXPECT_EQ(ScaledDamageLevel(c.coefficient, c.kills, c.deaths, c.level), c.scaled)
      << c.coefficient << " kills " << c.kills << " deaths " << c.deaths << " level " << c.level;
}

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// The edge rows fix what happens when the power leaves the normal range. An infinite power keeps
// the level, a finite product too big for int32 becomes kIntMax, and NaN gives 0. With kIntMax
// deaths the exponent is about -2^32, beyond int32, and the result must still be 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BotsRecalculateDamage,
    ::testing::Values(ScaleCase{0.0f, 0, 0, 5, 5},     // 0^0 = 1: unchanged
                      ScaleCase{0.0f, 3, 1, 5, 0},     // 0^1
                      ScaleCase{0.0f, 1, 1, 5, 5},     // 0^-1 is infinite: the drawn level stays
                      ScaleCase{0.0f, 0, 3, 17, 17},
                      ScaleCase{0.0f, 1, 1, 0, 0},
                      ScaleCase{2.0f, 2, 0, 3, 12},
                      ScaleCase{2.0f, 1, 0, 17, 34},   // a finite result stands, beyond 17
                      ScaleCase{2.0f, 5, 0, 3, 96},
                      ScaleCase{1.5f, 1, 0, 3, 4},     // 4.5 truncated
                      ScaleCase{0.5f, 1, 0, 3, 1},
                      ScaleCase{2.0f, 0, 1, 3, 0},     // 0.75 truncated
                      ScaleCase{-2.0f, 1, 0, 3, -6},   // a finite result stands, below 0
                      ScaleCase{2.0f, 120, 0, 17, kIntMax},  // 2^120 × 17 is finite: saturated
                      ScaleCase{1.2f, kIntMax, 0, 1, 1},     // 1.2^(2^31) is infinite: unchanged
                      ScaleCase{1.2f, 0, kIntMax, 1, 0},
                      ScaleCase{std::numeric_limits<float>::quiet_NaN(), 1, 0, 5, 0}));

}  // namespace
}  // namespace ma
