/*
 * Checks how the arena is filled: the level a bot gets, where it is put, which food it picks
 * first, and what a spawn or respawn changes. Some tests feed chosen or seeded draws straight to
 * the level and place functions; the others call Start on a CoreGame, then click butStartGame or
 * call the logic on single objects. Random outcomes are repeated and checked by bounds or by the
 * set of results seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "core/All_Variables.h"
#include "core/arena_placement.h"
#include "core/bot_levels.h"
#include "core/enemy_names.h"
#include "core_fixture.h"
#include "creatures/EnemyController.h"
#include "platform/runtime/game_object.h"
#include "platform/base/random.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

using test::CoreGame;

// The first five levels are fixed by index; the sixth is drawn around the player's level, so only
// a range can be checked. For a player of level 1 it is 1 to 6, as 1 - 5 is raised to 1.
TEST(Population, FirstBotsOfARoundFollowTheFixedRules) {
  CoreGame game;
  SceneConfig config = test::SmallScene();
  config.bots = 6;
  const GameScene& s = game.Start(config);
  const std::int32_t expected[] = {1, 1, 2, 52, 52};
  const float multiply[] = {0.01f, 0.01f, 0.01f, 0.004f, 0.004f, 0.01f};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(s.enemies[i]->botLevel, expected[i]) << i;
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(s.enemies[i]->multiply, multiply[i]) << i;
  const std::int32_t player = game.player().plLevel;
  EXPECT_GE(s.enemies[5]->botLevel, std::max(1, player - 5));
  EXPECT_LE(s.enemies[5]->botLevel, player + 5);
}

struct OffsetCase {
  std::int32_t r;
  std::int32_t k;
};

class LevelOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(LevelOffset, RunningSumOfTheWeightsPicksTheSize) {
  EXPECT_EQ(LevelOffsetSize(GetParam().r, kLevelDistribution), GetParam().k) << "r " << GetParam().r;
}

// Both ends of the first five bands are tested, so a boundary shifted by one fails: draws 0 to 22
// give 0, 23 to 38 give 1, 39 to 49 give 2, and so on up to 59 and 60, which give 5.
INSTANTIATE_TEST_SUITE_P(Boundaries, LevelOffset,
                         ::testing::Values(OffsetCase{0, 0}, OffsetCase{22, 0}, OffsetCase{23, 1}, OffsetCase{38, 1},
                                           OffsetCase{39, 2}, OffsetCase{49, 2}, OffsetCase{50, 3}, OffsetCase{54, 3},
                                           OffsetCase{55, 4}, OffsetCase{58, 4}, OffsetCase{59, 5}, OffsetCase{60, 5}));

TEST(Population, OffsetSignDrawsBelowFiveGoDown) {
  EXPECT_EQ(SignedLevelOffset(3, 0), -3);
  EXPECT_EQ(SignedLevelOffset(3, 4), -3);
  EXPECT_EQ(SignedLevelOffset(3, 5), 3);
  EXPECT_EQ(SignedLevelOffset(3, 9), 3);
}

TEST(Population, LaterBotsAreLevelledAroundThePlayerAndAtLeastOne) {
  // The seed makes the draws repeatable, and 3000 of them bring out even the rarest offsets.
  // Around 52 the extremes are 47 and 57, so a bot may pass level 52; around 1 the low end of -4
  // is raised to 1.
  Random random(11);
  std::set<std::int32_t> atTop, atBottom;
  for (int i = 0; i < 3000; ++i) {
    atTop.insert(DrawBotLevel(5, 52, kLevelDistribution, random));
    atBottom.insert(DrawBotLevel(9, 1, kLevelDistribution, random));
  }
  EXPECT_EQ(*atTop.begin(), 47);
  EXPECT_EQ(*atTop.rbegin(), 57);
  EXPECT_EQ(*atBottom.begin(), 1);
  EXPECT_EQ(*atBottom.rbegin(), 6);
  // An upward offset on the largest 32-bit level must not wrap: a wrapped sum would be negative
  // and fail here.
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  for (int i = 0; i < 200; ++i) ASSERT_GE(DrawBotLevel(7, kTop, kLevelDistribution, random), kTop - 5);
}

TEST(BotPlace, TakesTheFirstDrawFarEnoughFromThePlayer) {
  int draws = 0;
  const Vec3 far{20.0f, 0.0f, 0.0f};
  const Vec3 at = FindBotPlace([&] { return ++draws == 1 ? Vec3{1.0f, 1.0f, 0.0f} : far; }, Vec3{});
  EXPECT_EQ(at, far);
  EXPECT_EQ(draws, 2);
}

TEST(BotPlace, ExactlyTheMinimumDistanceIsFarEnough) {
  // With a strict comparison this point would be refused on each draw and the fallback returned
  // instead.
  const Vec3 edge{6.0f, 0.0f, 0.0f};
  EXPECT_EQ(FindBotPlace([&] { return edge; }, Vec3{}), edge);
}

TEST(BotPlace, AfterTenRefusedDrawsTheFallbackPointIsUsed) {
  int draws = 0;
  const Vec3 at = FindBotPlace([&] {
    ++draws;
    return Vec3{2.0f, 2.0f, 0.0f};
  }, Vec3{1.0f, 1.0f, 0.0f});
  // Inside the walls at ±25, not beyond them.
  EXPECT_EQ(at, (Vec3{24.0f, 24.0f, 0.0f}));
  EXPECT_EQ(draws, kBotPlaceDraws);
}

TEST(BotPlace, AFallbackTooCloseToThePlayerDrawsOn) {
  int draws = 0;
  // The fallback (24, 24) is only about 1.41 from this player, so it is refused as well. Draws 1
  // to 13 return the player's own place, past the limit of ten, and the 14th is far enough.
  const Vec3 player{23.0f, 23.0f, 0.0f};
  const Vec3 at = FindBotPlace([&] { return ++draws <= 13 ? player : Vec3{0.0f, 0.0f, 0.0f}; }, player);
  EXPECT_EQ(at, Vec3{});
  EXPECT_EQ(draws, 14);
}

TEST(Population, RoundStartKeepsBotsAwayFromWhereThePlayerWillStart) {
  CoreGame game;
  SceneConfig config = test::SmallScene();
  config.bots = 60;
  const GameScene& s = game.Start(config);
  // Moved off first to show that the bots keep clear of the origin, where the round starts the
  // player, and not of this place. With 60 bots a mix-up is likely to show.
  s.player->setPosition({20.0f, 20.0f, 0.0f});
  s.butStartGame->Click();
  for (const GameObject* bot : s.bots) EXPECT_GE(Distance(bot->position(), Vec3{}), 6.0f) << bot->name();
}

// The bots' first choice of food is made from the populated arena, not from the foods'
// build positions (where ties sent most bots to the first food).
TEST(Population, BotsFirstFoodIsTheNearestOfThePopulatedArena) {
  CoreGame game;
  SceneConfig config = test::SmallScene();
  config.bots = 12;
  config.food = 20;
  const GameScene& s = game.Start(config);
  std::set<const GameObject*> chosen;
  for (const EnemyController* bot : s.enemies) {
    const Vec3 here = bot->body().position();
    // A full scan gives the answer to compare with. Its strict less-than keeps the earlier food on
    // a tie, so the bot's search must do so too.
    const GameObject* nearest = nullptr;
    for (const GameObject* food : s.food)
      if (food->activeSelf() && (!nearest || PlanarDistance(here, food->position()) < PlanarDistance(here, nearest->position())))
        nearest = food;
    ASSERT_NE(bot->foodFind.obj, nullptr);
    EXPECT_EQ(bot->foodFind.obj, nearest) << bot->gameObject().name();
    EXPECT_EQ(bot->foodFind.position, bot->foodFind.obj->position());
    chosen.insert(bot->foodFind.obj);
  }
  EXPECT_GT(chosen.size(), 3u);
}

TEST(Population, ARespawnKeepsAwayFromThePlayersCurrentPlace) {
  CoreGame game;
  const GameScene& s = game.Start();
  s.butStartGame->Click();
  const Vec3 player{10.0f, -10.0f, 0.0f};
  s.player->setPosition(player);
  GameObject& bot = *s.bots[6];
  for (int i = 0; i < 200; ++i) {
    game.logic().spawnEnemy(bot, 0);
    ASSERT_GE(Distance(bot.position(), player), 6.0f);
  }
}

TEST(Population, InactiveBotsAreNotPlacedButCounted) {
  CoreGame game;
  const GameScene& s = game.Start();
  GameObject& bot = *s.bots[6];
  bot.SetActive(false);
  const Vec3 before = bot.position();
  const std::int32_t level = s.enemies[6]->botLevel;
  s.butStartGame->Click();
  EXPECT_EQ(bot.position(), before);
  EXPECT_EQ(s.enemies[6]->botLevel, level);
  EXPECT_EQ(game.logic().botCount, static_cast<std::int32_t>(s.bots.size()));
}

TEST(Population, FreshBotsGetNamesFromTheList) {
  EXPECT_EQ(kEnemyNames[8], "KoTuk");
  EXPECT_EQ(kEnemyNames[47], "KoTuk");
  EXPECT_EQ(kEnemyNames[79], "He4ayHo");
  CoreGame game;
  const GameScene& s = game.Start();
  // The list has duplicates, such as KoTuk at 8 and 47; the set folds them, so a listed name
  // counts exactly 1.
  const std::set<std::string_view> names(kEnemyNames.begin(), kEnemyNames.end());
  for (const EnemyController* bot : s.enemies) EXPECT_EQ(names.count(bot->txtBarName->text()), 1u);
}

// Gives the logic this sprite list, respawns the first food and collects the looks it took. The
// game must be started first, and the list stays in place afterwards.
std::set<std::string> FoodLooks(CoreGame& game, const std::vector<Sprite>& sprites, int rounds) {
  game.logic().sprEat = sprites;
  std::set<std::string> seen;
  GameObject& food = *game.scene.food[0];
  for (int i = 0; i < rounds; ++i) {
    game.logic().spawnEat(food);
    seen.insert(food.GetComponent<SpriteRenderer>()->sprite.name);
  }
  return seen;
}

TEST(FoodPlacement, TheLastSpriteOfTheListIsNeverChosen) {
  CoreGame game;
  game.Start();
  // The draw leaves out the last index, and 400 rounds make it all but certain that the other
  // three appear. With one sprite that rule would leave nothing to pick, so the one is used.
  EXPECT_EQ(FoodLooks(game, {{"a"}, {"b"}, {"c"}, {"d"}}, 400), (std::set<std::string>{"a", "b", "c"}));
  EXPECT_EQ(FoodLooks(game, {{"only"}}, 20), (std::set<std::string>{"only"}));
}

TEST(FoodPlacement, NoSpritesMovesTheFoodAndKeepsItsLook) {
  CoreGame game;
  game.Start();
  GameObject& food = *game.scene.food[0];
  const Vec3 before = food.localPosition();
  const std::string look = food.GetComponent<SpriteRenderer>()->sprite.name;
  game.logic().sprEat.clear();
  game.logic().spawnEat(food);
  EXPECT_NE(food.localPosition(), before);
  EXPECT_EQ(food.GetComponent<SpriteRenderer>()->sprite.name, look);
}

TEST(FoodPlacement, FoodJumpsInsideTheArenaAndKeepsItsActiveFlag) {
  CoreGame game;
  game.Start();
  GameObject& food = *game.scene.food[1];
  food.SetActive(false);
  for (int i = 0; i < 200; ++i) {
    game.logic().spawnEat(food);
    const Vec3 p = food.localPosition();
    ASSERT_GE(p.x, -25.0f);
    ASSERT_LE(p.x, 25.0f);
    ASSERT_GE(p.y, -25.0f);
    ASSERT_LE(p.y, 25.0f);
    ASSERT_EQ(p.z, 0.1f);
  }
  EXPECT_FALSE(food.activeSelf());
}

TEST(FoodPlacement, MonsterFoodTakesTheFirstFreeObject) {
  CoreGame game;
  const GameScene& s = game.Start();
  s.monsterFood[0]->SetActive(true);
  GameObject& bot = *s.bots[5];
  bot.setPosition({4.0f, 5.0f, 0.0f});
  game.logic().spawnMonsterEat(bot);
  EXPECT_TRUE(s.monsterFood[1]->activeSelf());
  EXPECT_EQ(s.monsterFood[1]->localPosition(), (Vec3{4.0f, 5.0f, 0.0f}));
  EXPECT_FALSE(s.monsterFood[2]->activeSelf());
}

struct EnemyImproveCase {
  std::int32_t kind;
  std::int32_t level;
  std::int32_t damage, health, speed;
};

class EnemyImprove : public ::testing::TestWithParam<EnemyImproveCase> {};

TEST_P(EnemyImprove, SetsKnownKindsWithinZeroToSeventeen) {
  const auto& c = GetParam();
  CoreGame game;
  const GameScene& s = game.Start();
  EnemyController& bot = *s.enemies[5];
  // Starting from 4 keeps the outcomes apart: a level set to 0 reads 0, a refused call leaves the
  // 4.
  bot.enemyImprDamage = bot.enemyImprHealth = bot.enemyImprSpeed = 4;
  game.logic().setEnemyImprove(bot, c.kind, c.level);
  EXPECT_EQ(game.logic().getEnemyImprove(bot, GameLogic::IMPROVE_DAMAGE), c.damage);
  EXPECT_EQ(game.logic().getEnemyImprove(bot, GameLogic::IMPROVE_HEALTH), c.health);
  EXPECT_EQ(game.logic().getEnemyImprove(bot, GameLogic::IMPROVE_SPEED), c.speed);
  EXPECT_EQ(game.logic().getEnemyImprove(bot, GameLogic::IMPROVE_FREQUENCY), -1);
}

// 18 and -1 are refused, not clamped to 17 and 0. Kinds 0 and 4 change nothing either.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyImprove,
                         ::testing::Values(EnemyImproveCase{1, 17, 17, 4, 4}, EnemyImproveCase{2, 0, 4, 0, 4},
                                           EnemyImproveCase{3, 9, 4, 4, 9}, EnemyImproveCase{1, 18, 4, 4, 4},
                                           EnemyImproveCase{2, -1, 4, 4, 4}, EnemyImproveCase{4, 3, 4, 4, 4},
                                           EnemyImproveCase{0, 3, 4, 4, 4}));

struct SpawnCase {
  std::int32_t level;
  std::int32_t minPoints;
  std::int32_t maxPoints;
};

class BotSpawn : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(BotSpawn, SpreadsLevelMinusOnePointsAndStartsWithHalfToFullHealth) {
  const auto& c = GetParam();
  CoreGame game;
  const GameScene& s = game.Start();
  EnemyController& bot = *s.enemies[5];
  for (int round = 0; round < 30; ++round) {
    // Spoiled on purpose: the spawn has to clear the flag, refill the health and deal the points
    // anew rather than add to the last round's.
    bot.botLevel = c.level;
    bot.chanceAttack = true;
    bot.enemyHealth = 0.0f;
    bot.onEnemySpawn();
    const std::int32_t sum = bot.enemyImprDamage + bot.enemyImprHealth + bot.enemyImprSpeed;
    EXPECT_GE(sum, c.minPoints);
    EXPECT_LE(sum, c.maxPoints);
    for (std::int32_t level : {bot.enemyImprDamage, bot.enemyImprHealth, bot.enemyImprSpeed}) {
      EXPECT_GE(level, 0);
      EXPECT_LE(level, 17);
    }
    EXPECT_FALSE(bot.chanceAttack);
    EXPECT_FLOAT_EQ(bot.enemyMaxHealth, MaxHealthForLevel(All_Variables::Monster(game.world()), bot.enemyImprHealth));
    EXPECT_GE(bot.enemyHealth, bot.enemyMaxHealth * 0.5f);
    EXPECT_LT(bot.enemyHealth, bot.enemyMaxHealth);
  }
}

// A bot has its level minus one points to spread: none at level 1, nine at 10. Three levels of at
// most 17 hold 51, so the 56 points of level 57 can't all fit. The lower bound of 40 allows for
// points that stay unplaced.
INSTANTIATE_TEST_SUITE_P(Levels, BotSpawn,
                         ::testing::Values(SpawnCase{1, 0, 0}, SpawnCase{2, 1, 1}, SpawnCase{10, 9, 9},
                                           SpawnCase{52, 40, 51}, SpawnCase{57, 40, 51}));

// A tuned health coefficient near the float limit overflows at a bot's health level,
// and a start health of 0 then makes the maximum NaN: the bot keeps the maximum it had.
TEST(BotSpawn, AMaximumHealthThatIsNotFiniteKeepsTheOneBefore) {
  CoreGame game;
  const GameScene& s = game.Start();
  EnemyController& bot = *s.enemies[5];
  const float before = bot.enemyMaxHealth;
  ASSERT_TRUE(std::isfinite(before));
  All_Variables::ApplyMonsterParameters(game.world(), MonsterParameters{0.2f, 1e38f, 0.05f, 15, 0, 8.0f});
  // At this level at least 40 points are placed and the other two levels hold at most 34, so
  // health gets 6 or more. From 4 up, 1e38 times the level passes the float limit of about 3.4e38.
  bot.botLevel = 52;
  bot.onEnemySpawn();
  ASSERT_GE(bot.enemyImprHealth, 4) << "1e38 times the level overflows";
  EXPECT_EQ(bot.enemyMaxHealth, before);
  EXPECT_TRUE(std::isfinite(bot.enemyHealth));
  EXPECT_GT(bot.enemyHealth, 0.0f);
}

TEST(BotSpawn, ALevelOneBotHasExactlyTheBaseMaximumHealth) {
  CoreGame game;
  const GameScene& s = game.Start();
  // Level 1 has no points, so the health level is 0 and the growth coefficient adds nothing to the
  // base.
  EnemyController& bot = *s.enemies[0];
  ASSERT_EQ(bot.botLevel, 1);
  EXPECT_EQ(bot.enemyMaxHealth, static_cast<float>(All_Variables::Monster(game.world()).standartMaxHp));
}

}  // namespace
}  // namespace ma
