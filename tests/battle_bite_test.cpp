// Bite combat in the scene: reach, facing, damage, critical hits, the bite delay, the
// key Z and the two battle modes.

#include <gtest/gtest.h>

#include <cmath>

#include "creatures/EnemyController.h"
#include "player_fixture.h"

namespace ma {
namespace {

using test::PlayerGame;

// A round with the bots parked, bites without spread, the player at the origin facing up.
class BattleBite : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Play();
    g.ParkBots();
    g.ParkFood();
    g.settings().percentAddDamage = 0;
    g.settings().chanceCriticalDamage = 0;
    g.scene().player->setPosition({0.0f, 0.0f, 0.0f});
    g.scene().playerBody->setRotationZ(0.0f);
  }
  EnemyController& PlaceBot(std::size_t i, Vec3 at, float heading) {
    EnemyController& b = *g.scene().enemies[i];
    b.gameObject().setPosition(at);
    b.bodyTransform->setRotationZ(heading);
    return b;
  }
  PlayerGame g;
};

TEST_F(BattleBite, RoundStartListsEveryBotInPoolOrder) {
  EXPECT_EQ(g.battle().enemies, g.scene().bots);
  g.player().OnPlayerDeath();
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  ASSERT_TRUE(g.Click("butStartGame"));
  EXPECT_EQ(g.battle().enemies, g.scene().bots);
}

TEST_F(BattleBite, EmptyListHasNoBotBeside) {
  g.battle().enemies.clear();
  EXPECT_EQ(g.battle().CheckEnemyBeside(), nullptr);
  const int plays = g.animator().playCount();
  g.battle().BiteEnemy();
  EXPECT_EQ(g.animator().playCount(), plays + 1);
}

TEST_F(BattleBite, ReachIsStrictlyUnderOneAndAHalf) {
  PlaceBot(0, {0.0f, 1.5f, 0.0f}, 0.0f);
  EXPECT_EQ(g.battle().CheckEnemyBeside(), nullptr);
  PlaceBot(0, {0.0f, 1.4999f, 0.0f}, 0.0f);
  EXPECT_EQ(g.battle().CheckEnemyBeside(), g.scene().bots[0]);
}

TEST_F(BattleBite, TiesGoToTheBotAddedEarlier) {
  PlaceBot(3, {1.0f, 0.0f, 0.0f}, 0.0f);
  PlaceBot(1, {-1.0f, 0.0f, 0.0f}, 0.0f);
  EXPECT_EQ(g.battle().CheckEnemyBeside(), g.scene().bots[1]);
}

struct CriticalCase {
  int chance;
  float damage;
};

class BattleBiteCritical : public BattleBite, public ::testing::WithParamInterface<CriticalCase> {};

TEST_P(BattleBiteCritical, ChanceDecidesTheMultiplier) {
  g.settings().chanceCriticalDamage = GetParam().chance;
  EnemyController& bot = PlaceBot(0, {0.0f, 1.0f, 0.0f}, 0.0f);
  bot.enemyHealth = bot.enemyMaxHealth = 1000.0f;
  const float before = bot.enemyHealth;
  // Every draw of 1..99 gives the same multiplier at these chances.
  for (int i = 0; i < 5; ++i) {
    g.battle().delayDamageButton = 0.0f;
    const float h = bot.enemyHealth;
    g.battle().BiteEnemy();
    EXPECT_FLOAT_EQ(h - bot.enemyHealth, GetParam().damage);
  }
  EXPECT_LT(bot.enemyHealth, before);
}

INSTANTIATE_TEST_SUITE_P(BattleBite, BattleBiteCritical,
                         ::testing::Values(CriticalCase{0, 16.0f}, CriticalCase{99, 24.0f}));

TEST_F(BattleBite, DamageGrowsWithTheDamageLevelAndShrinksWithTheRemoteDivisor) {
  g.player().pImprDamage = 5;
  EnemyController& bot = PlaceBot(0, {0.0f, 1.0f, 0.0f}, 0.0f);
  bot.enemyHealth = bot.enemyMaxHealth = 500.0f;
  g.battle().BiteEnemy();
  EXPECT_FLOAT_EQ(bot.enemyHealth, 500.0f - 32.0f);

  g.core.remote.Apply({{"coefToBiteDamage", 2.0}});
  g.battle().delayDamageButton = 0.0f;
  g.battle().BiteEnemy();
  EXPECT_FLOAT_EQ(bot.enemyHealth, 500.0f - 32.0f - 16.0f);
}

// A divisor so small that it passes as a finite number makes the damage infinite or
// NaN: the bitten bot's health stays a number and it can still die.
TEST_F(BattleBite, TinyRemoteDivisorNeverMakesHealthNonFinite) {
  for (const double divisor : {1e-40, 1e-45, -1e-45}) {
    SCOPED_TRACE(divisor);
    EnemyController& bot = PlaceBot(0, {0.0f, 1.0f, 0.0f}, 0.0f);
    bot.enemyHealth = bot.enemyMaxHealth = 500.0f;
    g.core.remote.Apply({{"coefToBiteDamage", divisor}});
    g.battle().delayDamageButton = 0.0f;
    g.battle().BiteEnemy();
    EXPECT_TRUE(std::isfinite(bot.enemyHealth)) << bot.enemyHealth;
    EXPECT_EQ(bot.enemyHealth, 500.0f);
    g.logic().setEnemyHealth(bot, 120.0f);  // an ordinary blow still counts
    EXPECT_EQ(bot.enemyHealth, 120.0f);
  }
}

TEST_F(BattleBite, SpreadStaysWithinTwentyPerCent) {
  g.settings().percentAddDamage = 20;
  EnemyController& bot = PlaceBot(0, {0.0f, 1.0f, 0.0f}, 0.0f);
  bot.enemyHealth = bot.enemyMaxHealth = 10000.0f;
  for (int i = 0; i < 40; ++i) {
    g.battle().delayDamageButton = 0.0f;
    const float h = bot.enemyHealth;
    g.battle().BiteEnemy();
    EXPECT_GE(h - bot.enemyHealth, 12.8f - 1e-3f);
    EXPECT_LE(h - bot.enemyHealth, 19.2f + 1e-3f);
  }
}

struct FacingCase {
  Vec3 bot;
  float botHeading;
  bool hits;
};

class BattleBiteFacing : public BattleBite, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(BattleBiteFacing, HitsInFrontOrFaceToFace) {
  EnemyController& bot = PlaceBot(0, GetParam().bot, GetParam().botHeading);
  const float before = bot.enemyHealth;
  g.battle().BiteEnemy();
  EXPECT_EQ(bot.enemyHealth < before, GetParam().hits);
  // Hit or miss, a bite that found a bot arms the delay.
  EXPECT_GT(g.battle().delayDamageButton, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BattleBite, BattleBiteFacing,
                         ::testing::Values(
                             // In front (the player faces up).
                             FacingCase{{0.0f, 1.0f, 0.0f}, 0.0f, true},
                             FacingCase{{1.0f, 0.0f, 0.0f}, 90.0f, true},
                             // Behind, facing away or sideways beyond 70 degrees.
                             FacingCase{{0.0f, -1.0f, 0.0f}, 0.0f, false},
                             FacingCase{{0.0f, -1.0f, 0.0f}, 109.0f, false},
                             // Behind, face to face within 70 degrees.
                             FacingCase{{0.0f, -1.0f, 0.0f}, 180.0f, true},
                             FacingCase{{0.0f, -1.0f, 0.0f}, 250.0f, true}));

TEST_F(BattleBite, NoBotInReachOnlyPlaysTheClip) {
  const int plays = g.animator().playCount();
  for (int i = 0; i < 3; ++i) g.battle().BiteEnemy();
  EXPECT_EQ(g.animator().playCount(), plays + 3);
  EXPECT_EQ(g.animator().state(), "BiteEnemy");
  EXPECT_LE(g.battle().delayDamageButton, 0.0f);
}

TEST_F(BattleBite, ABiteThatEmptiesTheHealthKillsAtOnce) {
  EnemyController& bot = PlaceBot(0, {0.0f, 1.0f, 0.0f}, 0.0f);
  bot.enemyHealth = 10.0f;
  g.battle().BiteEnemy();
  // It died where it stood: its monster food lies there, and it is back elsewhere.
  bool dropped = false;
  for (GameObject* meat : g.scene().monsterFood)
    dropped = dropped || (meat->activeSelf() && meat->position() == (Vec3{0.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(dropped);
  EXPECT_GT(bot.enemyHealth, 0.0f);
  EXPECT_FALSE(bot.gameObject().position() == (Vec3{0.0f, 1.0f, 0.0f}));
}

TEST_F(BattleBite, HalfSecondDelayAllowsTheNextBiteOnTheThirtiethFrame) {
  g.settings().biteButtonTimer = 0.5f;
  EnemyController& bot = PlaceBot(0, {0.0f, 1.0f, 0.0f}, 0.0f);
  bot.enemyHealth = bot.enemyMaxHealth = 10000.0f;
  g.battle().BiteEnemy();
  ASSERT_FLOAT_EQ(g.battle().delayDamageButton, 0.5f);
  // The frame step subtracts before it reads the key; 0.5 - 30 × (1/60) in single
  // precision is just below 0, so the 30th frame's release bites.
  g.battle().player = nullptr;  // no target from here on: each allowed bite only plays the clip
  const int plays = g.animator().playCount();
  int biteFrame = 0;
  for (int frame = 1; frame <= 40 && biteFrame == 0; ++frame) {
    g.world().input().ReleaseKey("Z");
    g.Frames(1);
    if (g.animator().playCount() > plays) biteFrame = frame;
  }
  EXPECT_EQ(biteFrame, 30);
}

TEST(BattleModes, BiteModeShowsTheBiteButton) {
  PlayerGame g;
  g.Play();
  EXPECT_EQ(g.battle().GameMode, MonstersBattle::gameMode::AddBites);
  GameObject* button = g.world().FindByName("BiteEnemy");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->activeInHierarchy());
  const int plays = g.animator().playCount();
  EXPECT_TRUE(g.Click("BiteEnemy"));
  EXPECT_EQ(g.animator().playCount(), plays + 1);
}

TEST(BattleModes, SimpleModeHidesTheBiteButtonButTheKeyStillBites) {
  PlayerGame g;
  SceneConfig config = test::PlayerScene();
  config.battleMode = MonstersBattle::gameMode::SimpleQuorm;
  g.Play(config);
  EXPECT_EQ(g.world().FindByName("BiteEnemy"), nullptr);
  ASSERT_NE(g.world().FindByName("BiteEnemy", true), nullptr);
  const int plays = g.animator().playCount();
  g.world().input().ReleaseKey("Z");
  g.Frames(1);
  EXPECT_EQ(g.animator().playCount(), plays + 1);
}

TEST(BattleModes, TheKeyBitesOnlyInARunningRound) {
  PlayerGame g;
  g.Open();
  ASSERT_EQ(g.logic().getGameStatus(), 0);
  const int plays = g.animator().playCount();
  g.world().input().ReleaseKey("Z");
  g.Frames(1);
  EXPECT_EQ(g.animator().playCount(), plays);  // the main menu: no bite
  EXPECT_LE(g.battle().delayDamageButton, 0.0f);  // not armed

  ASSERT_TRUE(g.Click("butStartGame"));
  const int inRound = g.animator().playCount();
  g.world().input().ReleaseKey("Z");
  g.Frames(1);
  EXPECT_EQ(g.animator().playCount(), inRound + 1);
}

// The dead player cannot bite from the end-of-round screen.
TEST_F(BattleBite, NoBiteAfterTheRoundEnded) {
  EnemyController& bot = PlaceBot(0, {0.0f, 1.0f, 0.0f}, 0.0f);
  bot.enemyHealth = bot.enemyMaxHealth = 10.0f;
  g.player().OnPlayerDeath();
  ASSERT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
  g.battle().BiteEnemy();
  EXPECT_EQ(bot.enemyHealth, 10.0f);
  EXPECT_LE(g.battle().delayDamageButton, 0.0f);  // not armed
}

TEST(BattleModes, RemoteDivisorOfZeroCountsAsOne) {
  PlayerGame g;
  g.core.remote.Apply({{"coefToBiteDamage", 0}, {"foodHPpercent", 7}, {"foodHPfixed", 3}});
  g.Open();
  EXPECT_EQ(g.battle().coefToBiteDamage, 1.0f);
  EXPECT_EQ(g.battle().foodHPpercent, 7);
  EXPECT_EQ(g.battle().foodHPfixed, 3);
}

}  // namespace
}  // namespace ma
