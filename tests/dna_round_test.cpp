// The DNA paid per food in a round: the rate with its rises, the bar, the "+N" label,
// and the floating labels of food and monster food.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hud/DNAAnimationController.h"
#include "player_fixture.h"

namespace ma {
namespace {

using test::PlayerGame;

// The floating labels alive now, oldest first.
std::vector<Text*> FloatingLabels(World& world) {
  std::vector<Text*> labels;
  // Copies keep their template's name, and the walk skips templates and goes in creation order, so
  // back() is the newest label. A label whose dna is still null is left out.
  world.ForEachObject([&labels](GameObject& o) {
    if (o.name() == "plusDNAtemplate" && o.activeSelf())
      if (auto* a = o.GetComponent<DNAAnimationController>(); a && a->dna) labels.push_back(a->dna);
  });
  return labels;
}

// Each test begins inside a running round. Bar() and Rate() read what the widgets show, while the
// tests read g.dna() for the counters behind them.
class DnaRound : public ::testing::Test {
 protected:
  void SetUp() override { g.Play(); }
  // Eats ordinary food n times, one food per frame, as the contacts would.
  void EatFood(int n) {
    for (int i = 0; i < n; ++i) {
      // The same food object serves every time, since the count goes by calls to eatFood.
      g.player().eatFood(*g.scene().food[0]);
      g.Frames(1);
    }
  }
  float Bar() { return g.dna().progressBar->value(); }
  std::string Rate() { return g.dna().dnaTxt->text(); }
  PlayerGame g;
};

TEST_F(DnaRound, FirstFoodOfARound) {
  const std::int32_t exp = g.player().pExp;
  g.player().eatFood(*g.scene().food[0]);
  EXPECT_EQ(g.dna().amountOfFood, 1);
  EXPECT_FLOAT_EQ(Bar(), 0.05f);
  EXPECT_EQ(Rate(), "+1");
  EXPECT_EQ(g.player().pExp, exp + 2);
  g.Frames(1);  // the label starts on the next frame
  const auto labels = FloatingLabels(g.world());
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->text(), "+2");
}

// A rise needs the count to pass the target, not just reach it: food 20 fills the bar at the old
// rate, and food 21 raises it. That food is already paid at the new rate, twice 2, or 4.
TEST_F(DnaRound, RateRisesAtTheTwentyFirstAndFortyFirstFood) {
  EatFood(20);
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
  EXPECT_EQ(Rate(), "+1");
  EXPECT_EQ(FloatingLabels(g.world()).back()->text(), "+2");

  std::int32_t exp = g.player().pExp;
  g.player().eatFood(*g.scene().food[0]);
  EXPECT_EQ(g.dna().dnaPerRaund, 2);
  EXPECT_EQ(Rate(), "+2");
  // The bar restarts from the count at the last rise: (21 - 21) / (40 - 21) = 0. At 40 foods it is
  // 19 / 19, full again.
  EXPECT_EQ(Bar(), 0.0f);
  EXPECT_EQ(g.player().pExp, exp + 4);
  g.Frames(1);
  EXPECT_EQ(FloatingLabels(g.world()).back()->text(), "+4");

  EatFood(19);  // 40 eaten: the second target
  EXPECT_EQ(g.dna().dnaPerRaund, 2);
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
  exp = g.player().pExp;
  g.player().eatFood(*g.scene().food[0]);
  EXPECT_EQ(g.dna().dnaPerRaund, 3);
  EXPECT_EQ(Rate(), "+3");
  EXPECT_EQ(g.player().pExp, exp + 6);
  EXPECT_EQ(g.dna().lastLimit, 41);
  // Two rises have happened, so the next target is 20 × 2^2 = 80.
  EXPECT_EQ(g.dna().GetPurposeDNA(), 80);
}

TEST_F(DnaRound, MonsterFoodFloatsItsDoubledValueOnly) {
  EatFood(3);
  const float bar = Bar();
  GameObject& meat = *g.scene().monsterFood[0];
  meat.SetActive(true);
  g.player().eatFood(meat);
  g.Frames(1);
  EXPECT_EQ(FloatingLabels(g.world()).back()->text(), "+60");
  EXPECT_EQ(Rate(), "+1");
  // Monster food pays out but must leave the count, the rate and the bar alone, or it would bring
  // the next rise closer.
  EXPECT_EQ(g.dna().amountOfFood, 3);
  EXPECT_EQ(Bar(), bar);
}

TEST_F(DnaRound, MonsterFoodAndFoodInOneFrameMakeTwoLabels) {
  GameObject& meat = *g.scene().monsterFood[0];
  meat.SetActive(true);
  g.player().eatFood(meat);
  g.player().eatFood(*g.scene().food[0]);
  g.Frames(1);
  const auto labels = FloatingLabels(g.world());
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text(), "+60");
  EXPECT_EQ(labels[1]->text(), "+2");
}

TEST_F(DnaRound, FloatingLabelGoesAfterOneSecond) {
  g.player().eatFood(*g.scene().food[0]);
  g.Frames(1);  // the label starts here
  ASSERT_EQ(FloatingLabels(g.world()).size(), 1u);
  g.Frames(59);
  EXPECT_EQ(FloatingLabels(g.world()).size(), 1u);
  g.Frames(1);  // 60 frames of 1/60 after the one it started in
  EXPECT_TRUE(FloatingLabels(g.world()).empty());
}

TEST_F(DnaRound, LabelHiddenWithTheScreenStillGoes) {
  g.player().eatFood(*g.scene().food[0]);
  g.Frames(10);
  ASSERT_EQ(FloatingLabels(g.world()).size(), 1u);
  // The death switches the screens off and on again.
  g.player().OnPlayerDeath();
  // 10 + 50 frames is the last frame with the label alive, as in the test above, so the death
  // neither pauses nor restarts its second.
  g.Frames(50);
  EXPECT_EQ(FloatingLabels(g.world()).size(), 1u);
  g.Frames(1);
  EXPECT_TRUE(FloatingLabels(g.world()).empty());
}

TEST_F(DnaRound, RateSurvivesDeathAndRoundStartUntilTheExit) {
  EatFood(21);
  ASSERT_EQ(g.dna().dnaPerRaund, 2);
  g.player().OnPlayerDeath();
  EXPECT_EQ(g.dna().dnaPerRaund, 2);
  g.logic().startNewGame();
  EXPECT_EQ(g.dna().dnaPerRaund, 2);
  EXPECT_EQ(g.dna().amountOfFood, 21);

  g.player().OnPlayerDeath();
  // Neither the death nor the new round resets the rate; leaving for the menu clears all of it,
  // the shown bar and text included.
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  EXPECT_EQ(g.dna().dnaPerRaund, 1);
  EXPECT_EQ(g.dna().amountOfFood, 0);
  EXPECT_EQ(g.dna().n, 0);
  EXPECT_EQ(g.dna().lastLimit, 0);
  EXPECT_EQ(Bar(), 0.0f);
  EXPECT_EQ(Rate(), "+1");
}

TEST_F(DnaRound, MultiplierOfOneRaisesEveryFoodUpToTheLimitPlusOne) {
  g.settings().foodMultiply = 1.0f;
  EatFood(20);
  ASSERT_EQ(g.dna().dnaPerRaund, 1);
  for (int food = 21; food <= 35; ++food) {
    g.player().eatFood(*g.scene().food[0]);
    // The target stays at 20, so each food from 21 on raises the rate: food 21 gives 2 and food 30
    // gives 11. A rate equal to the limit may still rise once, which is why it ends one above.
    const int expected = food - 19 < 11 ? food - 19 : 11;
    EXPECT_EQ(g.dna().dnaPerRaund, expected) << "food " << food;
    // From food 31 on the progress is negative, (31 - 30) / (20 - 30) = -0.1, and the bar shows it
    // as 0.
    EXPECT_EQ(Bar(), 0.0f) << "food " << food;
  }
  EXPECT_EQ(Rate(), "+11");
}

TEST_F(DnaRound, TargetOfZeroRaisesOnTheFirstFood) {
  // Set after the round has begun, yet it takes effect on the next food. With a target of 0, a
  // count of 1 is already past it.
  g.settings().foodAmountToIncreaseDna = 0;
  g.player().eatFood(*g.scene().food[0]);
  EXPECT_EQ(g.dna().dnaPerRaund, 2);
  EXPECT_EQ(Rate(), "+2");
}

TEST_F(DnaRound, RateStopsAtTheLimitPlusOne) {
  g.settings().limitOfDNAIncreasing = 2;
  EatFood(200);
  // Rises come at foods 21 and 41; at 81 the rate of 3 is over the limit of 2. The target then
  // stays at 80, so progress runs to (200 - 41) / (80 - 41), about 4, and the bar holds at 1.
  EXPECT_EQ(g.dna().dnaPerRaund, 3);
  EXPECT_EQ(g.dna().n, 2);
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

}  // namespace
}  // namespace ma
