// The arithmetic of a bite: reach, facing, base damage, spread and critical hits.

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/bite_rules.h"

namespace ma {
namespace {

TEST(BattleRules, EmptyListHasNoTarget) { EXPECT_EQ(PickBiteTarget({0.0f, 0.0f, 0.0f}, {}), std::nullopt); }

struct ReachCase {
  std::vector<Vec3> bots;
  std::optional<std::size_t> target;
};

class BiteReachTable : public ::testing::TestWithParam<ReachCase> {};

TEST_P(BiteReachTable, NearestInReachFirstOnTies) {
  EXPECT_EQ(PickBiteTarget({0.0f, 0.0f, 0.0f}, GetParam().bots), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    BattleRules, BiteReachTable,
    ::testing::Values(
        // Exactly at the reach: out of it.
        ReachCase{{{1.5f, 0.0f, 0.0f}}, std::nullopt},
        ReachCase{{{1.49f, 0.0f, 0.0f}}, 0},
        // The nearest wins, wherever it is in the list.
        ReachCase{{{1.2f, 0.0f, 0.0f}, {0.0f, 0.8f, 0.0f}}, 1},
        ReachCase{{{5.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {3.0f, 3.0f, 0.0f}}, 1},
        // Two at the same distance: the one added earlier.
        ReachCase{{{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, 0},
        // Far ones only.
        ReachCase{{{3.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}}, std::nullopt},
        // The pick's distance is spatial: a bot beside the player but off in depth is out.
        ReachCase{{{1.0f, 0.0f, 2.0f}}, std::nullopt}));

TEST(BattleRules, ReplacementComparesWithPlanarButKeepsSpatialDistance) {
  // The first is 1.2 away; the second is 1.0 away in the plane but 2.24 in space, so
  // it replaces the first and then lies out of reach.
  const std::vector<Vec3> bots = {{1.2f, 0.0f, 0.0f}, {0.0f, 1.0f, 2.0f}};
  EXPECT_EQ(PickBiteTarget({0.0f, 0.0f, 0.0f}, bots), std::nullopt);
}

struct FacingRuleCase {
  float zPlayer;
  float zBot;
  float y;
  bool hits;
};

class BiteFacingTable : public ::testing::TestWithParam<FacingRuleCase> {};

TEST_P(BiteFacingTable, HitsWhenFacingOrInFront) {
  const FacingRuleCase& c = GetParam();
  EXPECT_EQ(BiteHits(c.zPlayer, c.zBot, c.y), c.hits);
}

INSTANTIATE_TEST_SUITE_P(BattleRules, BiteFacingTable,
                         ::testing::Values(
                             // In front of the player: a hit whatever the bot's heading.
                             FacingRuleCase{0.0f, 0.0f, 0.5f, true}, FacingRuleCase{90.0f, 0.0f, 0.0f, true},
                             // Behind and facing the same way: a miss.
                             FacingRuleCase{0.0f, 0.0f, -0.5f, false}, FacingRuleCase{0.0f, 109.0f, -0.5f, false},
                             // Behind but face to face within 70 degrees: a hit, 70 included.
                             FacingRuleCase{0.0f, 180.0f, -0.5f, true}, FacingRuleCase{0.0f, 110.0f, -0.5f, true},
                             FacingRuleCase{0.0f, 250.0f, -0.5f, true}, FacingRuleCase{0.0f, 251.0f, -0.5f, false},
                             // No wrap-around: 350 and 170 face each other, 10 and 350 do not.
                             FacingRuleCase{350.0f, 170.0f, -0.5f, true}, FacingRuleCase{10.0f, 350.0f, -0.5f, false}));

TEST(BattleRules, BaseDamageAtLevelsZeroAndFive) {
  EXPECT_FLOAT_EQ(BiteBaseDamage(0.2f, 0, 16, 1.0f), 16.0f);
  EXPECT_FLOAT_EQ(BiteBaseDamage(0.2f, 5, 16, 1.0f), 32.0f);
  EXPECT_FLOAT_EQ(BiteBaseDamage(0.2f, 5, 16, 2.0f), 16.0f);
}

TEST(BattleRules, SpreadIsPercentEachWay) {
  const DamageSpread twenty = BiteDamageSpread(16.0f, 20);
  EXPECT_FLOAT_EQ(twenty.low, 12.8f);
  EXPECT_FLOAT_EQ(twenty.high, 19.2f);
  const DamageSpread none = BiteDamageSpread(16.0f, 0);
  EXPECT_EQ(none.low, 16.0f);
  EXPECT_EQ(none.high, 16.0f);
}

struct CriticalRollCase {
  std::int32_t draw;
  std::int32_t chance;
  float multiplier;
};

class CriticalTable : public ::testing::TestWithParam<CriticalRollCase> {};

TEST_P(CriticalTable, CriticalAtOrBelowTheChance) {
  const CriticalRollCase& c = GetParam();
  EXPECT_EQ(BiteCriticalMultiplier(c.draw, c.chance, 1.5f), c.multiplier);
}

INSTANTIATE_TEST_SUITE_P(BattleRules, CriticalTable,
                         ::testing::Values(CriticalRollCase{1, 0, 1.0f}, CriticalRollCase{99, 0, 1.0f},
                                           CriticalRollCase{1, 99, 1.5f}, CriticalRollCase{99, 99, 1.5f},
                                           CriticalRollCase{10, 10, 1.5f}, CriticalRollCase{11, 10, 1.0f}));

}  // namespace
}  // namespace ma
