// A bot's death and respawn: what it leaves behind, what it keeps, the kill count and
// the rescaling of the respawned damage level.

#include <gtest/gtest.h>

#include <vector>

#include "bots_fixture.h"
#include "platform/runtime/object_handle.h"
#include "core/All_Variables.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

using test::BotsGame;

// Kills bots and checks what the death leaves behind and what the respawned bot keeps. A death
// through the game logic respawns the bot before the call returns, so the tests read the new state
// at once without stepping the world. The respawn draws new improvement levels from the bot's
// level, and the damage level is then scaled by the manager's coefficient raised to kills minus
// twice the deaths. Tests that care about that level therefore set the coefficient and the counts
// first.
class BotsDeath : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.ParkAll();
    game.PlacePlayer({0.0f, 0.0f, 0.0f});
    for (EnemyController* b : game.scene().enemies) b->findEnemyTimer = 100.0f;
  }
  // Goes through the game logic because writing enemyHealth directly would not run the death.
  void Kill(EnemyController& bot) { game.logic().setEnemyHealth(bot, 0.0f); }
  BotsGame game;
};

TEST_F(BotsDeath, RespawnKeepsNameAndLevelAwayFromThePlayerAndLeavesMonsterFood) {
  EnemyController& a = game.PlaceBot(0, {5.0f, 5.0f, 0.0f});
  a.botLevel = 7;
  a.txtBarName->setText("KoTuk");
  // 1 to any power is 1, so the drawn levels stay as they are. Level 7 hands out 7 - 1 = 6 points,
  // which the sum over damage, health and speed checks below.
  game.manager().coeficientOfBotDamage = 1.0f;  // no rescaling
  const std::int32_t kills = game.manager().amountKills;
  Kill(a);
  EXPECT_EQ(a.txtBarName->text(), "KoTuk");
  EXPECT_EQ(a.botLevel, 7);
  EXPECT_GE(Distance(a.gameObject().position(), game.scene().player->position()), 6.0f);
  EXPECT_GE(a.enemyHealth, a.enemyMaxHealth * 0.5f);
  EXPECT_LT(a.enemyHealth, a.enemyMaxHealth);
  EXPECT_EQ(a.enemyImprDamage + a.enemyImprHealth + a.enemyImprSpeed, 6);
  EXPECT_EQ(game.manager().amountKills, kills + 1);

  // The first monster food of the pool is used, and it appears where the bot died, not where it
  // respawned.
  GameObject& food = *game.scene().monsterFood[0];
  EXPECT_TRUE(food.activeSelf());
  EXPECT_EQ(food.position().x, 5.0f);
  EXPECT_EQ(food.position().y, 5.0f);
}

// The bots keep raw pointers to their food, their rival and (the player) its pursuer:
// they hold only because the pools' objects are moved and switched off, never
// destroyed, through deaths, meals and a new round.
TEST_F(BotsDeath, ThePoolsTheBotsPointIntoAreNeverDestroyed) {
  std::vector<ObjectHandle> pooled;
  for (GameObject* o : game.logic().objPoolEat) pooled.emplace_back(*o);
  for (GameObject* o : game.logic().objPoolMonsterEat) pooled.emplace_back(*o);
  for (GameObject* o : game.logic().objPoolEnemy) pooled.emplace_back(*o);
  ASSERT_FALSE(pooled.empty());
  Kill(game.PlaceBot(0, {5.0f, 5.0f, 0.0f}));
  Kill(game.PlaceBot(1, {-5.0f, 5.0f, 0.0f}));
  game.player().eatFood(*game.scene().food[0]);
  game.player().eatFood(*game.scene().monsterFood[0]);
  for (int i = 0; i < 3; ++i) game.world().Step();
  game.logic().startNewGame();
  for (int i = 0; i < 3; ++i) game.world().Step();
  for (const ObjectHandle& h : pooled) EXPECT_TRUE(h.alive()) << "object " << h.id();
}

// The respawn place is drawn at random, so one death would prove little. The player moves along x
// from -20 to 9, and each time the bot dies one unit away from it.
TEST_F(BotsDeath, EveryRespawnIsAtLeastSixFromThePlayer) {
  EnemyController& a = game.bot(0);
  for (int i = 0; i < 30; ++i) {
    game.PlacePlayer({-20.0f + static_cast<float>(i), 10.0f, 0.0f});
    a.gameObject().setPosition({-20.0f + static_cast<float>(i), 11.0f, 0.0f});
    Kill(a);
    EXPECT_GE(Distance(a.gameObject().position(), game.scene().player->position()), 6.0f) << "death " << i;
  }
}

// Each monster food gets its own position, so reusing any of them for the drop would show up as a
// changed place.
TEST_F(BotsDeath, WithEveryMonsterFoodActiveADeathLeavesNone) {
  for (std::size_t i = 0; i < game.scene().monsterFood.size(); ++i) {
    GameObject* m = game.scene().monsterFood[i];
    m->SetActive(true);
    m->setPosition({-10.0f - static_cast<float>(i), 20.0f, 0.0f});
  }
  EnemyController& a = game.PlaceBot(0, {5.0f, 5.0f, 0.0f});
  Kill(a);
  for (std::size_t i = 0; i < game.scene().monsterFood.size(); ++i) {
    GameObject* m = game.scene().monsterFood[i];
    EXPECT_TRUE(m->activeSelf());
    EXPECT_EQ(m->position(), (Vec3{-10.0f - static_cast<float>(i), 20.0f, 0.0f}));
  }
}

// The rival's record is cleared even though it points at a third bot, so b loses a target that had
// nothing to do with this death. No food is searched for during the respawn either, which leaves
// the food target null.
TEST_F(BotsDeath, DeathClearsTargetsAndTheRivalsRival) {
  EnemyController& a = game.PlaceBot(0, {5.0f, 5.0f, 0.0f});
  EnemyController& b = game.bot(1);
  a.enemyFind = game.RivalRecord(1);
  b.enemyFind = game.RivalRecord(2);  // the rival's rival is a third bot
  a.foodFind.obj = game.scene().food[0];
  a.notChangedDir = {1.0f, 0.0f, 0.0f};
  Kill(a);
  EXPECT_EQ(a.enemyFind.enemyObj, nullptr);
  EXPECT_EQ(b.enemyFind.enemyObj, nullptr);
  EXPECT_EQ(a.foodFind.obj, nullptr);
  EXPECT_FALSE(a.isNotChangeDirection());
  EXPECT_FALSE(a.chanceAttack);
}

// The label is a child of the bot and would travel with it to the respawn place. It has to be
// detached before the move and keep its world position.
TEST_F(BotsDeath, DamageTextsStayWhereTheBotDied) {
  EnemyController& a = game.PlaceBot(0, {5.0f, 5.0f, 0.0f});
  GameObject& label = game.world().CreateObject("DamageText", &a.gameObject());
  label.setTag("UIDamageZone");
  Kill(a);
  EXPECT_EQ(label.parent(), nullptr);
  EXPECT_EQ(label.position().x, 5.0f);
  EXPECT_EQ(label.position().y, 5.0f);
}

TEST_F(BotsDeath, ABiteDeathRescalesTheDamageLevelADeadZoneDeathDoesNot) {
  GameManager& manager = game.manager();
  manager.coeficientOfBotDamage = 0.0f;  // 0^(kills - 2 × deaths) = 0 once a bot has died
  manager.amountDeath = 0;
  EnemyController& a = game.bot(0);
  a.botLevel = 52;  // 51 points over the three kinds

  GameObject& zone = game.world().CreateObject("DeadZone");
  zone.setTag("DeathZone");
  const std::int32_t kills = manager.amountKills;
  a.OnTriggerStay(zone);
  // A death in the zone counts as a kill like any other but leaves the drawn damage level
  // unscaled, so it stays above 0.
  EXPECT_EQ(manager.amountKills, kills + 1);
  EXPECT_GT(a.enemyImprDamage, 0);

  Kill(a);
  EXPECT_EQ(manager.amountKills, kills + 2);
  // The kill count is positive and the deaths are 0, so the factor is 0 to a positive power and
  // wipes out the level. The health and speed levels are not scaled.
  EXPECT_EQ(a.enemyImprDamage, 0);
  EXPECT_GT(a.enemyImprHealth + a.enemyImprSpeed, 17);
}

// A coefficient of 0 while the player dies more than the bots makes the factor infinite:
// the respawned bot keeps the damage level it drew, not the strongest one.
TEST_F(BotsDeath, AnInfiniteScaleKeepsTheDrawnLevel) {
  GameManager& manager = game.manager();
  manager.coeficientOfBotDamage = 0.0f;
  manager.amountKills = 0;
  manager.amountDeath = 5;  // 0^(1 - 10): infinite
  // Kills rise from 1 to 8 against 5 deaths, so the exponent runs from -9 to -2 and the factor
  // stays infinite in every round.
  for (int i = 0; i < 8; ++i) {
    EnemyController& bot = game.bot(0);
    bot.botLevel = 4;  // three points over damage, health and speed
    Kill(bot);
    EXPECT_LE(bot.enemyImprDamage, 3);
    EXPECT_EQ(bot.enemyImprDamage + bot.enemyImprHealth + bot.enemyImprSpeed, 3);
  }

  // This is the ninth kill, exponent -1, so the factor is still infinite. Zero times infinity is
  // not a number, and the level must still come out as 0.
  EnemyController& weak = game.bot(1);
  weak.botLevel = 1;  // damage level 0
  Kill(weak);
  EXPECT_EQ(weak.enemyImprDamage, 0);
}

TEST_F(BotsDeath, RecalculateDamageReadsTheManagersCountsAndBase) {
  struct Case {
    float coefficient;
    std::int32_t kills;
    std::int32_t deaths;
    std::int32_t level;
    std::int32_t scaled;
  };
  const Case cases[] = {
      {0.5f, 2, 1, 10, 10},  // equal weight: factor 1
      {0.5f, 3, 1, 10, 5},
      {2.0f, 3, 1, 4, 8},
      {0.0f, 0, 0, 10, 10},  // no remote base and nothing counted yet
      {0.0f, 0, 3, 9, 9},    // infinite factor: the drawn level stays
      {2.0f, 1, 0, 17, 34},  // a finite result stands beyond 17
  };
  GameManager& manager = game.manager();
  EnemyController& a = game.bot(0);
  for (const Case& c : cases) {
    manager.coeficientOfBotDamage = c.coefficient;
    manager.amountKills = c.kills;
    manager.amountDeath = c.deaths;
    a.enemyImprDamage = c.level;
    a.RecalculateDamage();
    EXPECT_EQ(a.enemyImprDamage, c.scaled) << c.coefficient << " " << c.kills << " " << c.deaths;
  }
}

TEST_F(BotsDeath, NoMaximumHealthDoesNotKillTheRespawnAgain) {
  MonsterParameters p = All_Variables::BuiltInMonsterParameters();
  p.standartMaxHp = 0;
  All_Variables::ApplyMonsterParameters(game.world(), p);
  GameManager& manager = game.manager();
  manager.coeficientOfBotDamage = 2.0f;
  manager.amountKills = 0;
  manager.amountDeath = 0;
  EnemyController& a = game.bot(0);
  a.botLevel = 1;
  a.enemyHealth = 10.0f;
  game.logic().setEnemyHealth(a, -5.0f);
  EXPECT_EQ(manager.amountKills, 1);  // one death, no death inside the respawn
  EXPECT_EQ(a.enemyMaxHealth, 0.0f);
  EXPECT_EQ(a.enemyHealth, 1.0f);
}

}  // namespace
}  // namespace ma
