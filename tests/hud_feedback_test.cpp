// The round's combat feedback: floating damage numbers from their pool of ten, their
// clean-up at a bot's and at the player's death, the health bars, and the end-of-round
// buttons that come after their delay.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "creatures/EnemyController.h"
#include "hud/DamageTxtManager.h"
#include "hud/GI_MenuEndGameButtonsPanel.h"
#include "hud/UIDamageZoneTxtController.h"
#include "hud/hud_rules.h"
#include "player_fixture.h"

namespace ma::test {
namespace {

// A roll at or below the chance is critical: with a chance of 10, rolls 1 and 10 are and 11 is
// not.
TEST(HudRules, DamageTextAndCriticalLook) {
  EXPECT_EQ(DamageText(15), "-15hp");
  EXPECT_EQ(DamageText(0), "-0hp");
  EXPECT_TRUE(IsCriticalRoll(10, 10));
  EXPECT_FALSE(IsCriticalRoll(10, 11));
  EXPECT_TRUE(IsCriticalRoll(10, 1));
}

// The offset is the health's share in percent minus 100, so 10 of 100 gives -90 and a full bar
// gives 0. Health outside 0..max is held at the ends, and a maximum of zero or less, or a health
// that is not a number, gives the empty bar's -100.
TEST(HudRules, HealthBarOffsetIsClampedAndNeverDividesByZero) {
  struct Case {
    float health, max, offset;
  };
  // The comparison below is exact, so 1 of 3 is written as the float expression itself and not as
  // a rounded decimal.
  for (const Case& c : {Case{100, 100, 0}, Case{50, 100, -50}, Case{0, 100, -100}, Case{-30, 100, -100},
                        Case{150, 100, 0}, Case{10, 100, -90}, Case{1, 3, 100.0f / 3 * 1 - 100}, Case{50, 0, -100},
                        Case{50, -5, -100}, Case{std::nanf(""), 100, -100}}) {
    SCOPED_TRACE(testing::Message() << c.health << " of " << c.max);
    EXPECT_EQ(HealthBarRightOffset(c.health, c.max), c.offset);
  }
}

class DamageNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Play();
    g.ParkBots();
    g.ParkFood();
    g.Frames(1);  // the pool is made when its manager starts
  }
  DamageTxtManager& numbers() { return *DamageTxtManager::Link; }
  EnemyController& bot(std::size_t i) { return *g.scene().enemies[i]; }
  // Counts by the hierarchy, so a label whose bot is inactive is not counted even if the label
  // itself is still switched on.
  int Shown() {
    int n = 0;
    for (auto* z : numbers().poolZones) n += z->CheckActiveInHierarchy() ? 1 : 0;
    return n;
  }
  PlayerGame g;
};

TEST_F(DamageNumbers, TenLabelsAreMadeOnceUnderThePool) {
  ASSERT_EQ(numbers().poolZones.size(), 10u);
  for (auto* z : numbers().poolZones) {
    EXPECT_FALSE(z->CheckActiveInHierarchy());
    EXPECT_EQ(z->gameObject().parent(), g.scene().poolDamageTxts);
    EXPECT_EQ(z->poolDamageZonesTxt, g.scene().poolDamageTxts);
    EXPECT_EQ(z->gameObject().tag(), "UIDamageZone");
  }
  // Further frames must not fill the pool a second time.
  g.Frames(5);
  EXPECT_EQ(numbers().poolZones.size(), 10u);
}

TEST_F(DamageNumbers, ANumberFollowsItsBotReadsDamageAndGoesBackAfterASecond) {
  numbers().EnableDamageAnimation(bot(0), 15, 50);
  UIDamageZoneTxtController& z = *numbers().poolZones[0];
  ASSERT_TRUE(z.CheckActiveInHierarchy());
  EXPECT_EQ(z.damageTxt->text(), "-15hp");
  EXPECT_EQ(z.anim->state(), "TakeDamage");
  EXPECT_TRUE(z.gameObject().IsChildOf(bot(0).gameObject()));
  // The label is a child of the bot, so it moves along at once, without a frame in between.
  bot(0).gameObject().setPosition({3.0f, 4.0f, 0.0f});
  EXPECT_FLOAT_EQ(z.gameObject().position().x, 3.0f);
  // The game steps 60 frames a second: after 59 the label is still up, and the 60th completes its
  // second and sends it back to the pool.
  g.Frames(59);
  EXPECT_TRUE(z.CheckActiveInHierarchy());
  g.Frames(1);
  EXPECT_FALSE(z.CheckActiveInHierarchy());
  EXPECT_EQ(z.gameObject().parent(), g.scene().poolDamageTxts);
}

TEST_F(DamageNumbers, TheCriticalLookFollowsTheRollAndTheChance) {
  struct Case {
    std::int32_t chance, roll;
    const char* state;
  };
  for (const Case& c : {Case{10, 10, "TakeCriticalDamage"}, Case{10, 11, "TakeDamage"}, Case{0, 1, "TakeDamage"},
                        Case{100, 99, "TakeCriticalDamage"}}) {
    g.settings().chanceCriticalDamage = c.chance;
    // Frees the label used by the previous case, so that every case can read its state from
    // poolZones[0].
    numbers().DisableAllZones();
    numbers().EnableDamageAnimation(bot(1), 3, c.roll);
    EXPECT_EQ(numbers().poolZones[0]->anim->state(), c.state) << c.chance << " " << c.roll;
  }
}

TEST_F(DamageNumbers, TheEleventhNumberInOneSecondIsDroppedTheFirstFreeLabelIsTakenAgain) {
  // One frame passes after each number, so the labels end one after another. When the loop is done
  // the first has run 10 frames and the last has run 1.
  for (int i = 0; i < 10; ++i) {
    numbers().EnableDamageAnimation(bot(0), i, 50);
    g.Frames(1);
  }
  ASSERT_EQ(Shown(), 10);
  numbers().EnableDamageAnimation(bot(0), 99, 50);
  for (auto* z : numbers().poolZones) EXPECT_NE(z->damageTxt->text(), "-99hp");
  // The first label reaches 10 + 50 = 60 frames and goes, while the second stands at 59; that is
  // why exactly nine remain.
  g.Frames(50);  // the first label's second is over
  ASSERT_EQ(Shown(), 9);
  numbers().EnableDamageAnimation(bot(0), 77, 50);
  EXPECT_EQ(numbers().poolZones[0]->damageTxt->text(), "-77hp");
}

TEST_F(DamageNumbers, ALabelOnAnInactiveBotCountsAsFree) {
  numbers().EnableDamageAnimation(bot(0), 5, 50);
  // The label goes dark with its parent although nothing has handed it back, and being inactive in
  // the hierarchy is enough for the pool to give it out again under another bot.
  bot(0).gameObject().SetActive(false);
  numbers().EnableDamageAnimation(bot(1), 6, 50);
  EXPECT_EQ(numbers().poolZones[0]->damageTxt->text(), "-6hp");
  EXPECT_TRUE(numbers().poolZones[0]->gameObject().IsChildOf(bot(1).gameObject()));
}

TEST_F(DamageNumbers, ADyingBotLeavesOnlyItsOwnNumbersWhereItDied) {
  bot(0).gameObject().setPosition({5.0f, 5.0f, 0.0f});
  numbers().EnableDamageAnimation(bot(0), 1, 50);
  numbers().EnableDamageAnimation(bot(0), 2, 50);
  numbers().EnableDamageAnimation(bot(1), 3, 50);
  UIDamageZoneTxtController& a = *numbers().poolZones[0];
  UIDamageZoneTxtController& b = *numbers().poolZones[1];
  UIDamageZoneTxtController& other = *numbers().poolZones[2];
  // A health below zero kills the bot. Its labels are cut loose with their world position kept,
  // since as its children they would vanish together with it.
  g.logic().setEnemyHealth(bot(0), -1.0f);
  for (auto* z : {&a, &b}) {
    EXPECT_EQ(z->gameObject().parent(), nullptr);
    EXPECT_FLOAT_EQ(z->gameObject().position().x, 5.0f);
    EXPECT_FLOAT_EQ(z->gameObject().position().y, 5.0f);
    EXPECT_TRUE(z->CheckActiveInHierarchy());
  }
  EXPECT_TRUE(other.gameObject().IsChildOf(bot(1).gameObject()));
  // No frame has passed since the three numbers were shown, so all their seconds end here, the
  // living bot's included; the loose labels also return under the pool.
  g.Frames(60);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(a.gameObject().parent(), g.scene().poolDamageTxts);
}

TEST_F(DamageNumbers, ThePlayersDeathHidesEveryNumberAtOnce) {
  for (int i = 0; i < 4; ++i) numbers().EnableDamageAnimation(bot(static_cast<std::size_t>(i)), i, 50);
  g.logic().setPlayerHealth(0.0f);
  // No frame is run before this count: the labels are taken back within the call that sets the
  // health.
  EXPECT_EQ(Shown(), 0);
  for (auto* z : numbers().poolZones) EXPECT_EQ(z->gameObject().parent(), g.scene().poolDamageTxts);
}

TEST_F(DamageNumbers, ABiteThatHurtsShowsItsDamage) {
  // Without added damage and critical hits, the number shown can be compared directly with the
  // health lost.
  g.settings().percentAddDamage = 0;
  g.settings().chanceCriticalDamage = 0;
  g.scene().player->setPosition({0.0f, 0.0f, 0.0f});
  g.scene().playerBody->setRotationZ(0.0f);
  EnemyController& b = bot(0);
  // One unit straight ahead of the player, who stands at the origin with no rotation, which puts
  // the bot within the bite's reach.
  b.gameObject().setPosition({0.0f, 1.0f, 0.0f});
  b.bodyTransform->setRotationZ(0.0f);
  const float before = b.enemyHealth;
  g.battle().BiteEnemy();
  ASSERT_LT(b.enemyHealth, before);
  UIDamageZoneTxtController& z = *numbers().poolZones[0];
  ASSERT_TRUE(z.CheckActiveInHierarchy());
  const std::string& text = z.damageTxt->text();
  // The shortest text is four characters, such as "-1hp"; anything less would make the cuts below
  // meaningless.
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.substr(text.size() - 2), "hp");
  // Drops the sign and the unit: "-15hp" has 5 characters, so 2 are taken from position 1, giving
  // 15.
  const int shown = std::stoi(text.substr(1, text.size() - 3));
  // The label shows a whole number while health is a float, so the two may differ by up to one.
  EXPECT_NEAR(static_cast<float>(shown), before - b.enemyHealth, 1.0f);
  EXPECT_GT(shown, 0);
  EXPECT_TRUE(z.gameObject().IsChildOf(b.gameObject()));
}

// The bar's right edge, the value that HealthBarRightOffset() works out.
float RightOffset(GameObject* bar) { return bar->GetComponent<RectTransform>()->offsetMax.x; }

TEST(HealthBars, BothSettersRedrawTheirBar) {
  PlayerGame g;
  g.Play();
  g.logic().setPlayerMaxHealth(100.0f);
  for (auto [health, offset] : {std::pair{100.0f, 0.0f}, {50.0f, -50.0f}, {10.0f, -90.0f}}) {
    // Written directly to the field, so each case starts from full health and not from the
    // previous case's value.
    g.player().pHealth = 100.0f;
    g.logic().setPlayerHealth(health);
    EXPECT_FLOAT_EQ(RightOffset(g.scene().trsHPBarUnderPlayer), offset);
    // The left edge stays in place; the bar shrinks from the right alone.
    EXPECT_FLOAT_EQ(g.scene().trsHPBarUnderPlayer->GetComponent<RectTransform>()->offsetMin.x, 0.0f);
  }
  g.logic().setPlayerHealth(-20.0f);
  EXPECT_FLOAT_EQ(RightOffset(g.scene().trsHPBarUnderPlayer), -100.0f);

  EnemyController& bot = *g.scene().enemies[0];
  bot.enemyMaxHealth = 200.0f;
  g.logic().setEnemyHealth(bot, 50.0f);
  // 50 of 200 is 25 percent, hence 25 - 100 = -75: the bar goes by the bot's own maximum, not by a
  // fixed 100.
  EXPECT_FLOAT_EQ(RightOffset(bot.trsHealthBar), -75.0f);
  bot.enemyHealth = 195.0f;
  g.logic().setEnemyHealth(bot, 205.0f);  // above the maximum: a full bar
  EXPECT_FLOAT_EQ(RightOffset(bot.trsHealthBar), 0.0f);
}

TEST(EndGameButtons, ComeAfterTheDelayAndNeverWhenHiddenBefore) {
  PlayerGame g;
  g.Play();
  // Half a second is 30 frames, so the buttons are still missing after 29 and all four are there
  // after one more.
  g.settings().delayShowEndGameButtons = 0.5f;
  auto shown = [&] {
    int n = 0;
    for (GameObject* b : g.scene().endGameButtons->buttons) n += b->activeInHierarchy() ? 1 : 0;
    return n;
  };
  // Menu, the social page, play again and watch replay: one way back to the menu, not two.
  ASSERT_EQ(g.scene().endGameButtons->buttons.size(), 4u);
  EXPECT_EQ(g.world().FindByName("butDontTryAgain", true), nullptr);
  g.logic().setPlayerHealth(0.0f);
  EXPECT_FLOAT_EQ(g.scene().endGameButtons->delay, 0.5f);
  g.Frames(29);
  EXPECT_EQ(shown(), 0);
  g.Frames(1);
  EXPECT_EQ(shown(), 4);

  // Shown and hidden again before the delay: the buttons never appear.
  g.logic().showInterface(GameLogic::INTERFACE_GAME);
  EXPECT_EQ(shown(), 0);
  g.logic().showInterface(GameLogic::INTERFACE_END_GAME);
  // Well inside the 30 frames of the delay, so the countdown is still running when the screen is
  // hidden.
  g.Frames(10);
  g.logic().showInterface(GameLogic::INTERFACE_GAME);
  // Twice the delay, so a countdown that had survived the hiding would have ended by now.
  g.Frames(60);
  // Asks for each button's own switch: under a hidden screen activeInHierarchy() would be false
  // even for a button that had been turned on.
  for (GameObject* b : g.scene().endGameButtons->buttons) EXPECT_FALSE(b->activeSelf());
}

TEST(EndGameButtons, ATuningThatWouldHideThemForGoodShowsThemAfterThirtySeconds) {
  PlayerGame g;
  g.Play();
  // 1e38 still fits a float, so it is a finite delay that would in practice not run out.
  ASSERT_TRUE(g.core.remote.Apply({{"baseCostMaxHealth", "100,150,200"}, {"delayShowEndGameButtons", 1e38}}));
  auto shown = [&] {
    int n = 0;
    for (GameObject* b : g.scene().endGameButtons->buttons) n += b->activeInHierarchy() ? 1 : 0;
    return n;
  };
  g.logic().setPlayerHealth(0.0f);
  // 1799 frames, one short of 30 seconds at 60 frames a second.
  g.Frames(30 * 60 - 1);
  EXPECT_EQ(shown(), 0);
  g.Frames(1);
  EXPECT_EQ(shown(), static_cast<int>(g.scene().endGameButtons->buttons.size()))
      << "the buttons come 30 s after the end of the round";
  // With no buttons at all the comparison above would hold as 0 == 0, so this rules out an empty
  // list.
  EXPECT_GT(shown(), 0);
}

TEST(EndGameButtons, TryAgainStartsAFreshRoundMenuGoesToTheMenu) {
  PlayerGame g;
  g.Play();
  g.logic().setPlayerHealth(0.0f);
  ASSERT_TRUE(g.ClickWhenShown("TryAgain"));
  EXPECT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  EXPECT_TRUE(g.scene().objGameInterface->activeSelf());
  // The new round starts at full health, though the last one ended at zero.
  EXPECT_FLOAT_EQ(g.player().pHealth, g.player().pMaxHealth);
  g.logic().setPlayerHealth(0.0f);
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  EXPECT_TRUE(g.scene().objMainMenu->activeSelf());
  // Going to the menu switches the screens but leaves the game status at the end of the round, so
  // the status alone does not tell that the menu is showing.
  EXPECT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
}

}  // namespace
}  // namespace ma::test
