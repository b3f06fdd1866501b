/*
 * Drives health changes through GameLogic's setters and checks what they store and what they set
 * off. Two tables cover the plain arithmetic for the player and for a bot, and the other tests
 * cover non-finite values and death. The health fields are written directly to lay out a starting
 * state, and then the setter is called. Death is handled inside that same call: for the player it
 * ends the round, for a bot it means a respawn.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core_fixture.h"
#include "creatures/EnemyController.h"
#include "platform/runtime/game_object.h"

namespace ma {
namespace {

using test::CoreGame;

struct PlayerHealthCase {
  const char* name;
  float current;
  float max;
  float set;
  float expected;
  bool dies;
};

class PlayerHealth : public ::testing::TestWithParam<PlayerHealthCase> {};

TEST_P(PlayerHealth, SetterCapsHealsAndDetectsDeath) {
  const auto& c = GetParam();
  CoreGame game;
  game.Start();
  game.logic().setGameStatus(GameLogic::INTERFACE_GAME);
  // Written directly, since the setter would cap 120 at 100 and take -5 as a death.
  game.player().pMaxHealth = c.max;
  game.player().pHealth = c.current;
  game.logic().setPlayerHealth(c.set);
  EXPECT_EQ(game.player().pHealth, c.expected);
  EXPECT_EQ(game.logic().getGameStatus(), c.dies ? GameLogic::INTERFACE_END_GAME : GameLogic::INTERFACE_GAME);
  EXPECT_EQ(game.scene.objEndGameMenu->activeSelf(), c.dies);
}

// From 120 of 100, a rise to 130 is ignored and leaves 120, but a drop to 110 is stored as the
// capped 100. Death goes by the new value: -10 is kept as it is and kills, while -5 raised to 20
// does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerHealth,
    ::testing::Values(PlayerHealthCase{"heal_at_max_changes_nothing", 100, 100, 110, 100, false},
                      PlayerHealthCase{"heal_just_below_max_ends_at_max", 96, 100, 106, 100, false},
                      PlayerHealthCase{"heal_above_max_is_ignored", 120, 100, 130, 120, false},
                      PlayerHealthCase{"damage_above_max_is_capped", 120, 100, 110, 100, false},
                      PlayerHealthCase{"plain_damage", 100, 100, 85, 85, false},
                      PlayerHealthCase{"damage_to_exactly_zero_kills", 20, 100, 0, 0, true},
                      PlayerHealthCase{"damage_below_zero_stays_below", 5, 100, -10, -10, true},
                      PlayerHealthCase{"heal_from_below_zero", -5, 100, 20, 20, false}),
    [](const ::testing::TestParamInfo<PlayerHealthCase>& info) { return std::string(info.param.name); });

// NaN makes every ordered comparison false, so neither a cap nor a death check would catch it, and
// minus infinity would otherwise count as a death.
TEST(NonFiniteHealth, ChangesNothing) {
  CoreGame game;
  game.Start();
  game.logic().setGameStatus(GameLogic::INTERFACE_GAME);
  EnemyController& bot = *game.scene.enemies.front();
  const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (const float v : values) {
    SCOPED_TRACE(v);
    game.player().pMaxHealth = 100.0f;
    game.player().pHealth = 60.0f;
    bot.enemyHealth = 40.0f;
    game.logic().setPlayerHealth(v);
    game.logic().setPlayerMaxHealth(v);
    game.logic().setEnemyHealth(bot, v);
    EXPECT_EQ(game.player().pHealth, 60.0f);
    EXPECT_EQ(game.player().pMaxHealth, 100.0f);
    EXPECT_EQ(bot.enemyHealth, 40.0f);
    EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  }
  // A maximum below 1 would leave the player dead before the round starts.
  game.logic().setPlayerMaxHealth(-250.0f);
  // -250 is finite, so it is raised to 1 instead of being ignored.
  EXPECT_EQ(game.player().pMaxHealth, 1.0f);
}

TEST(PlayerHealthDeath, StopsTheCreatureAndFreezesTheArenaBehindTheEndScreen) {
  CoreGame game;
  game.Start();
  game.scene.butStartGame->Click();
  // These start away from the values a death must leave, 0, 90 and false, so an untouched one
  // fails the test.
  game.player().TempSpeedCoolDown = 12.0f;
  game.player().oldAngleRoatate = 33.0f;
  game.scene.playerAnimator->SetBool("isMoved", true);
  game.logic().setPlayerHealth(-1.0f);
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
  EXPECT_TRUE(game.scene.objGamePlay->activeSelf());
  EXPECT_TRUE(game.scene.objGameInterface->activeSelf());
  EXPECT_FALSE(game.scene.objParticleBubbles->activeSelf());
  EXPECT_FALSE(game.scene.playerPhysics->simulated());
  EXPECT_FALSE(game.scene.playerAnimator->GetBool("isMoved"));
  EXPECT_EQ(game.player().oldAngleRoatate, 90.0f);
  EXPECT_EQ(game.player().TempSpeedCoolDown, 0.0f);
}

struct BotHealthCase {
  const char* name;
  float current;
  float max;
  std::vector<float> sets;
  float expected;
};

class BotHealth : public ::testing::TestWithParam<BotHealthCase> {};

TEST_P(BotHealth, SetterIsNotCappedAndIgnoresGainsAtOrAboveMax) {
  const auto& c = GetParam();
  CoreGame game;
  game.Start();
  EnemyController& bot = *game.scene.enemies[5];
  bot.enemyMaxHealth = c.max;
  bot.enemyHealth = c.current;
  for (float v : c.sets) game.logic().setEnemyHealth(bot, v);
  EXPECT_EQ(game.logic().getEnemyHealth(bot), c.expected);
}

// 95 may rise to 105 because it is below 100; at 105 the next rise to 115 is ignored. A drop from
// 105 to 101 stays 101, where the player would be capped at 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotHealth,
    ::testing::Values(BotHealthCase{"gain_below_max_lifts_above", 95, 100, {105}, 105},
                      BotHealthCase{"a_second_gain_is_ignored", 95, 100, {105, 115}, 105},
                      BotHealthCase{"gain_at_max_is_ignored", 100, 100, {110}, 100},
                      BotHealthCase{"damage", 50, 100, {30}, 30},
                      BotHealthCase{"damage_above_max", 105, 100, {101}, 101}),
    [](const ::testing::TestParamInfo<BotHealthCase>& info) { return std::string(info.param.name); });

TEST(BotDeath, ZeroHealthRespawnsTheSameBotElsewhereAndLeavesMonsterFood) {
  CoreGame game;
  game.Start();
  game.scene.butStartGame->Click();
  EnemyController& bot = *game.scene.enemies[6];
  EnemyController& rival = *game.scene.enemies[7];
  GameObject& botObject = bot.gameObject();
  botObject.setPosition({10.0f, -7.0f, 0.0f});
  // The two bots target each other, so the death has to clear the dead bot's own target and also
  // the rival's, which would otherwise still point at the respawned bot.
  bot.enemyFind = {&rival.gameObject(), rival.bodyTransform, &rival};
  rival.enemyFind = {&botObject, bot.bodyTransform, &bot};
  bot.foodFind.obj = game.scene.food[0];
  bot.notChangedDir = {1.0f, 0.0f, 0.0f};
  GameObject& label = game.world().CreateObject("damage", bot.bodyTransform);
  label.setTag("UIDamageZone");
  // The label ends at the place of death itself, (10, -7), without this offset, and no longer
  // moves with the bot.
  label.setLocalPosition({0.3f, 0.2f, 0.0f});
  const std::string name = bot.txtBarName->text();
  const std::int32_t level = bot.botLevel;
  const float multiply = bot.multiply;

  game.logic().setEnemyHealth(bot, 0.0f);

  GameObject* food = game.scene.monsterFood[0];
  EXPECT_TRUE(food->activeSelf());
  EXPECT_EQ(food->position(), (Vec3{10.0f, -7.0f, 0.0f}));
  EXPECT_FALSE(game.scene.monsterFood[1]->activeSelf());
  EXPECT_GE(Distance(botObject.position(), game.scene.player->position()), 6.0f);
  EXPECT_EQ(bot.txtBarName->text(), name);
  EXPECT_EQ(bot.botLevel, level);
  EXPECT_EQ(bot.multiply, multiply);
  // With a maximum of 100 the new health lies from 50 up to, but not including, 100.
  EXPECT_GE(bot.enemyHealth, bot.enemyMaxHealth * 0.5f);
  EXPECT_LT(bot.enemyHealth, bot.enemyMaxHealth);
  EXPECT_EQ(bot.enemyFind.enemyObj, nullptr);
  EXPECT_EQ(rival.enemyFind.enemyObj, nullptr);
  EXPECT_EQ(bot.foodFind.obj, nullptr);
  EXPECT_FALSE(bot.isNotChangeDirection());
  EXPECT_EQ(label.parent(), nullptr);
  EXPECT_EQ(label.position(), (Vec3{10.0f, -7.0f, 0.0f}));
}

TEST(BotDeath, WithEveryMonsterFoodOutADeathLeavesNoFood) {
  CoreGame game;
  game.Start();
  for (GameObject* f : game.scene.monsterFood) {
    // With every piece already active none is free; reusing one for this death would move it from
    // (1, 1) to (-9, 9).
    f->SetActive(true);
    f->setLocalPosition({1.0f, 1.0f, 0.0f});
  }
  EnemyController& bot = *game.scene.enemies[5];
  bot.gameObject().setPosition({-9.0f, 9.0f, 0.0f});
  game.logic().setEnemyHealth(bot, -3.0f);
  for (GameObject* f : game.scene.monsterFood) EXPECT_EQ(f->localPosition(), (Vec3{1.0f, 1.0f, 0.0f}));
  EXPECT_GT(bot.enemyHealth, 0.0f);
}

TEST(BotDeath, ABotThatCanGetNoHealthDoesNotDieInsideItsOwnRespawn) {
  CoreGame game;
  // The middle number is the base health, so the bot gets a maximum of 0. A respawn can then give
  // it only 0, which must not count as another death, or the respawn would set off itself again.
  game.remote.Apply({{"StartParameters1", "16,0,4"}});
  game.Start();
  EnemyController& bot = *game.scene.enemies[5];
  EXPECT_EQ(bot.enemyMaxHealth, 0.0f);
  const Vec3 before = bot.gameObject().position();
  game.logic().setEnemyHealth(bot, -1.0f);
  EXPECT_GE(bot.enemyHealth, 0.0f);
  EXPECT_NE(bot.gameObject().position(), before);
}

}  // namespace
}  // namespace ma
