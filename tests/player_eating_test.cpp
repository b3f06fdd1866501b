// The player creature's eating: food moves elsewhere, monster food goes out, the heal,
// and the DNA each brings.

#include <gtest/gtest.h>

#include "player_fixture.h"

namespace ma {
namespace {

using test::PlayerGame;

// The test does not know where the food will go, so it sets a known start and checks just that the
// place changed.
TEST(PlayerEating, FoodMovesElsewhereAndStaysActive) {
  PlayerGame g;
  g.Play();
  GameObject& food = *g.scene().food[0];
  food.setPosition({3.0f, 3.0f, 0.0f});
  const std::int32_t exp = g.player().pExp;
  g.player().eatFood(food);
  EXPECT_TRUE(food.activeSelf());
  EXPECT_FALSE(food.position() == (Vec3{3.0f, 3.0f, 0.0f}));
  EXPECT_EQ(g.dna().amountOfFood, 1);
  EXPECT_EQ(g.player().pExp, exp + 2);
}

// Unlike ordinary food, monster food is switched off instead of moved and does not raise
// amountOfFood. The gain of 60 is twice a value of 30.
TEST(PlayerEating, MonsterFoodGoesOutAndPaysTwiceItsValue) {
  PlayerGame g;
  g.Play();
  GameObject& meat = *g.scene().monsterFood[0];
  meat.SetActive(true);
  const std::int32_t exp = g.player().pExp;
  g.player().eatFood(meat);
  EXPECT_FALSE(meat.activeSelf());
  EXPECT_EQ(g.player().pExp, exp + 60);
  EXPECT_EQ(g.dna().amountOfFood, 0);
}

TEST(PlayerEating, TouchingFoodEatsItThroughThePhysics) {
  PlayerGame g(true);
  g.Play();
  // Parking comes before placing food[2]; the other way round, ParkFood would carry it off with
  // the rest. With the others away from the origin, the count of 1 can come from this food alone.
  g.ParkFood();
  g.ParkBots();
  GameObject& food = *g.scene().food[2];
  food.setPosition({0.3f, 0.0f, 0.0f});
  g.Frames(2);
  EXPECT_EQ(g.dna().amountOfFood, 1);
  EXPECT_GT(Distance(food.position(), Vec3{0.3f, 0.0f, 0.0f}), 0.0f);
  EXPECT_TRUE(food.activeSelf());
}

TEST(PlayerEating, TouchingMonsterFoodDeactivatesIt) {
  PlayerGame g(true);
  g.Play();
  g.ParkFood();
  g.ParkBots();
  // ParkFood leaves monsterFood where it is. The meat gets its place before it is activated, so it
  // first appears already touching the player.
  GameObject& meat = *g.scene().monsterFood[1];
  meat.setPosition({0.0f, 0.3f, 0.0f});
  meat.SetActive(true);
  g.Frames(2);
  EXPECT_FALSE(meat.activeSelf());
}

struct HealCase {
  float health;
  int percent;
  int fixed;
  float expected;
};

class PlayerHealTable : public ::testing::TestWithParam<HealCase> {};

TEST_P(PlayerHealTable, EatingHealsThroughTheSetter) {
  const HealCase& c = GetParam();
  PlayerGame g;
  // The remote values go in before Play, so the scene is built and the round started with them in
  // place.
  g.core.remote.Apply({{"foodHPpercent", c.percent}, {"foodHPfixed", c.fixed}});
  g.Play();
  // The expected figures in the table hold for a maximum of 100, so another maximum stops the test
  // here.
  ASSERT_FLOAT_EQ(g.player().pMaxHealth, 100.0f);
  g.logic().setPlayerHealth(c.health);
  g.player().eatFood(*g.scene().food[0]);
  EXPECT_FLOAT_EQ(g.player().pHealth, c.expected);
}

// The percentage is taken from the current health: 50 with 10 percent and 5 fixed gives 50 + 5 + 5
// = 60, where 10 percent of the maximum would give 65. For 96 with 10 fixed the sum is 106, which
// is cut to 100.
INSTANTIATE_TEST_SUITE_P(PlayerEating, PlayerHealTable,
                         ::testing::Values(
                             // With no remote heal values eating never heals.
                             HealCase{50.0f, 0, 0, 50.0f},
                             HealCase{50.0f, 10, 5, 60.0f},
                             // Capped at the maximum.
                             HealCase{96.0f, 0, 10, 100.0f},
                             // At full health nothing changes.
                             HealCase{100.0f, 10, 10, 100.0f}));

// Open stops at the main menu, before a round starts, so eatFood has to leave place, experience
// and count alone.
TEST(PlayerEating, NothingIsEatenOutsideTheGameStatus) {
  PlayerGame g;
  g.Open();
  GameObject& food = *g.scene().food[0];
  const Vec3 at = food.position();
  const std::int32_t exp = g.player().pExp;
  g.player().eatFood(food);
  EXPECT_TRUE(food.position() == at);
  EXPECT_EQ(g.player().pExp, exp);
  EXPECT_EQ(g.dna().amountOfFood, 0);
}

}  // namespace
}  // namespace ma
