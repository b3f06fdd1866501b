/*
 * Pins the tuning constants to their built-in values, then checks that replacing the
 * monster-dependent ones reaches the health formula, the player and the bots. The constants are
 * static and shared by the whole process, so a test that applies other parameters must put the
 * built-in ones back; the first two tests rely on that in whatever order they run.
 */
#include <gtest/gtest.h>

#include "core/All_Variables.h"
#include "core_fixture.h"

namespace ma {
namespace {

TEST(AllVariables, BuiltInValues) {
  using V = All_Variables;
  EXPECT_EQ(V::heightWorldField, 50);
  EXPECT_EQ(V::widthWorldField, 50);
  EXPECT_EQ(V::enemyDistanceSpawn, 6);
  EXPECT_EQ(V::enemyDistanceAttack, 5);
  EXPECT_EQ(V::enemyDistanceCoef, 0.1f);
  EXPECT_EQ(V::enemyDistancePursuitCoef, 0.15f);
  EXPECT_EQ(V::enemyDistanceEat, 8);
  EXPECT_EQ(V::standartMaxHp, 100);
  EXPECT_EQ(V::standartSpeed, 4.0f);
  EXPECT_EQ(V::standartDamage, 15);
  EXPECT_EQ(V::standartPlayerDamage, 16);
  EXPECT_EQ(V::improSpeedCoef, 0.12f);
  EXPECT_EQ(V::improHealthCoef, 0.15f);
  EXPECT_EQ(V::improDamageCoef, 0.2f);
  EXPECT_EQ(V::temporalSpeedCoolDown, 40);
  EXPECT_EQ(V::temporalSpeedTime, 6);
  EXPECT_EQ(V::maxLevel, 52);
  EXPECT_EQ(V::startValueExp, 0);
  EXPECT_EQ(V::botDelayRandSound, 10.0f);
}

TEST(AllVariables, BeforeAnyMonsterHealthLevelZeroGivesOneHundred) {
  EXPECT_EQ(MaxHealthForLevel(0), 100.0f);
}

TEST(AllVariables, AnAppliedMonsterReachesEveryReader) {
  test::MonsterParametersScope first({0.12f, 0.12f, 0.05f, 16, 100, 8.0f});
  EXPECT_EQ(All_Variables::improDamageCoef, 0.12f);
  EXPECT_EQ(All_Variables::improSpeedCoef, 0.05f);
  EXPECT_EQ(All_Variables::standartSpeed, 8.0f);
  // The base of 100 grows by 0.12 per level: 100 * (1 + 0.12 * 10) = 220.
  EXPECT_FLOAT_EQ(MaxHealthForLevel(10), 220.0f);

  test::CoreGame game;
  game.prefs().SetInt("FirstStart", 1);
  game.prefs().SetInt("Impro_Health", 10);
  game.Start();
  EXPECT_FLOAT_EQ(game.player().pMaxHealth, 220.0f);
  EnemyController& bot = *game.scene.enemies[5];
  // A level 1 bot has no improvement points, so its maximum is the base health alone: 100 here,
  // 120 after the second set.
  bot.botLevel = 1;
  bot.onEnemySpawn();
  EXPECT_FLOAT_EQ(bot.enemyMaxHealth, 100.0f);

  All_Variables::ApplyMonsterParameters({0.13f, 0.13f, 0.05f, 20, 120, 8.5f});
  bot.onEnemySpawn();
  EXPECT_FLOAT_EQ(bot.enemyMaxHealth, 120.0f);
}

}  // namespace
}  // namespace ma
