/*
 * Checks the monster parameters that a World carries: their built-in values, their replacement
 * through ApplyMonsterParameters, and the maximum health derived from them. A plain World shows
 * the values alone, while CoreGame runs a scene whose player and bots read them. The player's
 * maximum is worked out at the scene start and a bot's at its spawn, so the values are put in
 * place before the game starts or the bot is spawned.
 */
#include <gtest/gtest.h>

#include "core/All_Variables.h"
#include "core_fixture.h"
#include "meta/MonstersManager.h"

namespace ma {
namespace {

TEST(AllVariables, BuiltInValues) {
  using V = All_Variables;
  World world;
  const MonsterParameters& m = V::Monster(world);
  EXPECT_EQ(V::heightWorldField, 50);
  EXPECT_EQ(V::widthWorldField, 50);
  EXPECT_EQ(V::enemyDistanceSpawn, 6);
  EXPECT_EQ(V::enemyDistanceAttack, 5);
  EXPECT_EQ(V::enemyDistanceCoef, 0.1f);
  EXPECT_EQ(V::enemyDistancePursuitCoef, 0.15f);
  EXPECT_EQ(V::enemyDistanceEat, 8);
  EXPECT_EQ(m.standartMaxHp, 100);
  EXPECT_EQ(m.standartSpeed, 4.0f);
  EXPECT_EQ(V::standartDamage, 15);
  EXPECT_EQ(m.standartPlayerDamage, 16);
  EXPECT_EQ(m.improSpeedCoef, 0.12f);
  EXPECT_EQ(m.improHealthCoef, 0.15f);
  EXPECT_EQ(m.improDamageCoef, 0.2f);
  EXPECT_EQ(V::temporalSpeedCoolDown, 40);
  EXPECT_EQ(V::temporalSpeedTime, 6);
  EXPECT_EQ(V::maxLevel, 52);
  EXPECT_EQ(V::startValueExp, 0);
  EXPECT_EQ(V::botDelayRandSound, 10.0f);
}

TEST(AllVariables, BeforeAnyMonsterHealthLevelZeroGivesOneHundred) {
  World world;
  EXPECT_EQ(MaxHealthForLevel(All_Variables::Monster(world), 0), 100.0f);
}

TEST(AllVariables, AnAppliedMonsterReachesEveryReader) {
  World world;
  All_Variables::ApplyMonsterParameters(world, {0.12f, 0.12f, 0.05f, 16, 100, 8.0f});
  const MonsterParameters& m = All_Variables::Monster(world);
  EXPECT_EQ(m.improDamageCoef, 0.12f);
  EXPECT_EQ(m.improSpeedCoef, 0.05f);
  EXPECT_EQ(m.standartSpeed, 8.0f);
  // 100 * (1 + 0.12 * 10) = 220, where the built-in coefficient 0.15 would give 250.
  EXPECT_FLOAT_EQ(MaxHealthForLevel(m, 10), 220.0f);

  test::CoreGame game;
  game.prefs().SetInt("FirstStart", 1);
  // The stored level 10 has to be there before Start, which sets the player's maximum from it.
  game.prefs().SetInt("Impro_Health", 10);
  game.Start();
  EXPECT_FLOAT_EQ(game.player().pMaxHealth, 220.0f);
  EnemyController& bot = *game.scene.enemies[5];
  // Level 1 adds no gain for a bot, so its maximum is the bare base: 100 here, 120 after the next
  // monster.
  bot.botLevel = 1;
  bot.onEnemySpawn();
  EXPECT_FLOAT_EQ(bot.enemyMaxHealth, 100.0f);

  All_Variables::ApplyMonsterParameters(game.world(), {0.13f, 0.13f, 0.05f, 20, 120, 8.5f});
  bot.onEnemySpawn();
  EXPECT_FLOAT_EQ(bot.enemyMaxHealth, 120.0f);
}

// One copy of the six for everything in a world, and none shared between two worlds
// of one process: a game's monster reaches neither another game running beside it nor
// one built after it.
TEST(AllVariables, TwoWorldsInOneProcessKeepTheirOwnMonsterValues) {
  test::CoreGame first;
  first.Start();
  first.scene.monstersManager->ButtonRight();  // the second monster: 20, 120, 8.5
  ASSERT_EQ(All_Variables::Monster(first.world()).standartMaxHp, 120);

  // Made after the first game took 120 and 8.5, so values shared by the process would show up
  // here.
  World beside;
  EXPECT_EQ(All_Variables::Monster(beside).standartMaxHp, 100);
  EXPECT_EQ(All_Variables::Monster(beside).standartSpeed, 4.0f);
  All_Variables::ApplyMonsterParameters(beside, {0.3f, 0.3f, 0.3f, 40, 300, 2.0f});
  EXPECT_EQ(All_Variables::Monster(first.world()).standartMaxHp, 120);

  // A bot of the first game placed now still takes the first game's monster.
  EnemyController& bot = *first.scene.enemies[5];
  bot.botLevel = 1;
  bot.onEnemySpawn();
  EXPECT_FLOAT_EQ(bot.enemyMaxHealth, 120.0f);

  test::CoreGame second;
  // Build runs no frame, so these are the values a new world starts with.
  second.Build();
  EXPECT_EQ(All_Variables::Monster(second.world()).standartMaxHp, 100);
  EXPECT_EQ(All_Variables::Monster(second.world()).standartPlayerDamage, 16);
}

}  // namespace
}  // namespace ma
