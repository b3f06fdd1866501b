// What bots do on contact: eating, the border re-aim, contact damage with its facing
// tests and its one shared countdown, death, respawn and the damage rescaling.

#include <cmath>

#include <gtest/gtest.h>

#include "bots_fixture.h"
#include "core/All_Variables.h"
#include "creatures/bot_rules.h"

namespace ma {
namespace {

using test::BotsGame;

// Checks what a bot does on contact by calling its collision and trigger handlers directly, so one
// call of OnCollisionStay stands for one contact frame. The fixture holds off re-targeting with a
// long findEnemyTimer, so targets set by hand stay in place, and zeroes the damage countdown, so
// the first contact that counts can hurt at once. Damage level 0 makes a bot's hit worth 15, and
// 1000 health keeps the player alive through every test. Contacts with the player and with the
// rival run through the same handler and the same countdown.
class BotsContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.ParkAll();
    for (EnemyController* b : game.scene().enemies) {
      b->findEnemyTimer = 100.0f;
      b->delayDamageTimer = 0.0f;
      b->enemyImprDamage = 0;
    }
    game.player().pMaxHealth = 1000.0f;
    game.player().pHealth = 1000.0f;
  }
  GameObject& BotObject(std::size_t i) { return *game.scene().bots[i]; }
  BotsGame game;
};

// The bot stands at the origin, so playerAt is also the offset from it. Heading 0 looks along +y
// and 90 along -x, so headings grow counter-clockwise.
struct PlayerFacingCase {
  float botHeading;
  Vec3 playerAt;
  float playerHeading;
  bool hurts;
};

// WithParamInterface is used rather than TestWithParam because BotsContacts already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class BotsPlayerFacing : public BotsContacts, public ::testing::WithParamInterface<PlayerFacingCase> {};

TEST_P(BotsPlayerFacing, HurtsWhenFacingEachOtherOrThePlayerIsInFront) {
  const PlayerFacingCase c = GetParam();
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, c.botHeading);
  game.PlacePlayer(c.playerAt, c.playerHeading);
  a.OnCollisionStay(*game.scene().player);
  EXPECT_FLOAT_EQ(game.player().pHealth, c.hurts ? 1000.0f - 15.0f : 1000.0f);
  EXPECT_EQ(a.delayDamageTimer, 0.5f);  // re-armed whether or not it hurt
}

// Facing is judged by the plain difference of the two headings, which must lie within 70 degrees
// of 180: 110 is 70 off and hurts, 109 is 71 off and does not. There is no wrap-around: 10 and 350
// differ by 340, which is 160 off, so they do not face each other. The headings matter only when
// the player is behind the bot.
INSTANTIATE_TEST_SUITE_P(
    Table, BotsPlayerFacing,
    ::testing::Values(PlayerFacingCase{0.0f, {0.0f, 1.0f, 0.0f}, 0.0f, true},     // in front
                      PlayerFacingCase{0.0f, {0.0f, -1.0f, 0.0f}, 0.0f, false},   // behind, same heading
                      PlayerFacingCase{0.0f, {0.0f, -1.0f, 0.0f}, 180.0f, true},  // behind but facing
                      PlayerFacingCase{0.0f, {0.0f, -1.0f, 0.0f}, 110.0f, true},  // 70 degrees: still facing
                      PlayerFacingCase{0.0f, {0.0f, -1.0f, 0.0f}, 109.0f, false},
                      PlayerFacingCase{0.0f, {1.0f, 0.0f, 0.0f}, 0.0f, true},     // beside: y = 0
                      PlayerFacingCase{90.0f, {-1.0f, 0.0f, 0.0f}, 90.0f, true},  // front turned to -x
                      PlayerFacingCase{90.0f, {1.0f, 0.0f, 0.0f}, 90.0f, false},
                      PlayerFacingCase{350.0f, {0.0f, -1.0f, 0.0f}, 170.0f, true},
                      PlayerFacingCase{10.0f, {0.0f, -1.0f, 0.0f}, 350.0f, false}));

// Bot 0 stands at the origin with heading 0, so rivalY is how far ahead of it the rival is; a
// negative value puts the rival behind.
struct RivalFacingCase {
  float rivalY;
  float rivalHeading;
  bool selfHurt;
  bool rivalHurt;
};

class BotsRivalFacing : public BotsContacts, public ::testing::WithParamInterface<RivalFacingCase> {};

// One call settles the contact from bot 0's side only and hurts at most one of the two. The damage
// levels differ so that the loss shows whose strength was used: bot 0 loses the rival's 18 when
// face to face, the rival loses bot 0's 15 when bitten from behind.
TEST_P(BotsRivalFacing, FaceToFaceHurtsItselfFromBehindHurtsTheRival) {
  const RivalFacingCase c = GetParam();
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 0.0f);
  EnemyController& r = game.PlaceBot(1, {0.0f, c.rivalY, 0.0f}, c.rivalHeading);
  // The handler reacts to a bot only if it is the recorded rival, so without this record the
  // contact would do nothing.
  a.enemyFind = game.RivalRecord(1);
  a.enemyHealth = a.enemyMaxHealth = 500.0f;
  r.enemyHealth = r.enemyMaxHealth = 500.0f;
  a.enemyImprDamage = 0;  // hits for 15
  r.enemyImprDamage = 1;  // hits for 18
  a.OnCollisionStay(BotObject(1));
  EXPECT_FLOAT_EQ(a.enemyHealth, c.selfHurt ? 500.0f - 18.0f : 500.0f);
  EXPECT_FLOAT_EQ(r.enemyHealth, c.rivalHurt ? 500.0f - 15.0f : 500.0f);
  EXPECT_EQ(a.delayDamageTimer, 0.5f);
}

// The rival must be at least 0.5 ahead before headings count at all. Then 160 is the last heading,
// 20 degrees from opposite, that still counts as face to face; at 159 the same contact hurts the
// rival instead.
INSTANTIATE_TEST_SUITE_P(Table, BotsRivalFacing,
                         ::testing::Values(RivalFacingCase{1.0f, 180.0f, true, false},
                                           RivalFacingCase{1.0f, 160.0f, true, false},
                                           RivalFacingCase{1.0f, 159.0f, false, true},
                                           RivalFacingCase{1.0f, 0.0f, false, true},
                                           RivalFacingCase{0.5f, 0.0f, false, true},   // exactly 0.5 ahead
                                           RivalFacingCase{0.49f, 0.0f, false, false}, // not far enough ahead
                                           RivalFacingCase{-1.0f, 180.0f, false, false}));

// Face to face each handler hurts its own bot, so both must be called in every frame for both to
// lose health.
TEST_F(BotsContacts, TwoRivalsFaceToFaceBothLoseEveryHalfSecond) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 0.0f);
  EnemyController& b = game.PlaceBot(1, {0.0f, 1.0f, 0.0f}, 180.0f);
  a.enemyFind = game.RivalRecord(1);
  b.enemyFind = game.RivalRecord(0);
  a.enemyHealth = a.enemyMaxHealth = b.enemyHealth = b.enemyMaxHealth = 500.0f;
  // Hits on contact frames 1, 32 and 63.
  for (int frame = 1; frame <= 63; ++frame) {
    a.OnCollisionStay(BotObject(1));
    b.OnCollisionStay(BotObject(0));
  }
  EXPECT_FLOAT_EQ(a.enemyHealth, 500.0f - 3 * 15.0f);
  EXPECT_FLOAT_EQ(b.enemyHealth, 500.0f - 3 * 15.0f);
  // The third hit has only just re-armed a's countdown, so one more frame from a must cost b
  // nothing.
  a.OnCollisionStay(BotObject(1));
  EXPECT_FLOAT_EQ(b.enemyHealth, 500.0f - 3 * 15.0f);
}

// Bot 2 stands where a recorded rival would be bitten from behind, so only the missing record
// protects it. The zero countdown shows that the handler leaves before it re-arms anything.
TEST_F(BotsContacts, OtherBotsAndOtherTagsAreIgnored) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 0.0f);
  EnemyController& c = game.PlaceBot(2, {0.0f, 1.0f, 0.0f}, 0.0f);
  a.enemyFind = game.RivalRecord(1);
  c.enemyHealth = c.enemyMaxHealth = 500.0f;
  a.OnCollisionStay(BotObject(2));
  EXPECT_EQ(c.enemyHealth, 500.0f);
  EXPECT_EQ(a.delayDamageTimer, 0.0f);  // the countdown is not touched either
  a.OnCollisionStay(*game.scene().levelBorders[0]);
  EXPECT_EQ(a.delayDamageTimer, 0.0f);
}

// The player is straight ahead and the countdown has run out, so the status alone prevents the
// hit. It is checked before the countdown, which therefore stays at 0.
TEST_F(BotsContacts, ThePlayerIsNotHurtOutsideTheGameStatus) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 0.0f);
  game.PlacePlayer({0.0f, 1.0f, 0.0f});
  game.logic().setGameStatus(GameLogic::INTERFACE_END_GAME);
  a.OnCollisionStay(*game.scene().player);
  EXPECT_EQ(game.player().pHealth, 1000.0f);
  EXPECT_EQ(a.delayDamageTimer, 0.0f);
}

// Contact frames from a hit to the next hit.
int FramesToNextHit(EnemyController& a, GameObject& other, PlayerController& player) {
  const float before = player.pHealth;
  for (int frame = 1; frame <= 100; ++frame) {
    a.OnCollisionStay(other);
    if (player.pHealth != before) return frame;
  }
  // Returning -1 makes the caller's comparison fail when no hit comes within 100 frames.
  return -1;
}

TEST_F(BotsContacts, FirstHitAtOnceThenTheHalfSecondRunsOutOnThe31stFrame) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 0.0f);
  game.PlacePlayer({0.0f, 1.0f, 0.0f});
  // "delayDamageTimer" is absent from the remote document: 0, so the first hit lands at once.
  ASSERT_EQ(a.delayDamageTimer, 0.0f);
  EXPECT_EQ(FramesToNextHit(a, *game.scene().player, game.player()), 1);
  // Counting starts on the frame after the previous hit, so this is the full period between two
  // hits. Half a second is 30 frames of a sixtieth, and the hit falls on the one after them.
  EXPECT_EQ(FramesToNextHit(a, *game.scene().player, game.player()), 31);
  EXPECT_EQ(FramesToNextHit(a, *game.scene().player, game.player()), 31);
}

// Contact frames spend the countdown, not game time. A bot that breaks off and touches again later
// still has to wait out what was left.
TEST_F(BotsContacts, TheCountdownRunsOnlyWhileAContactContinues) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 0.0f);
  game.PlacePlayer({0.0f, 1.0f, 0.0f});
  a.OnCollisionStay(*game.scene().player);
  ASSERT_EQ(a.delayDamageTimer, 0.5f);
  for (int i = 0; i < 120; ++i) game.world().Step();  // two seconds without contact
  EXPECT_EQ(a.delayDamageTimer, 0.5f);
}

TEST_F(BotsContacts, PlayerAndRivalShareOneCountdown) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 0.0f);
  EnemyController& r = game.PlaceBot(1, {0.0f, 1.0f, 0.0f}, 0.0f);
  a.enemyFind = game.RivalRecord(1);
  r.enemyHealth = r.enemyMaxHealth = 500.0f;
  game.PlacePlayer({1.0f, 0.0f, 0.0f});
  a.OnCollisionStay(*game.scene().player);  // hit: the countdown starts
  ASSERT_EQ(game.player().pHealth, 1000.0f - 15.0f);
  // The 15 frames with the rival and the 15 with the player add up to the 30 that pass without a
  // hit. With separate countdowns the next contact would not yet be due.
  for (int i = 0; i < 15; ++i) a.OnCollisionStay(BotObject(1));
  for (int i = 0; i < 15; ++i) a.OnCollisionStay(*game.scene().player);
  EXPECT_EQ(r.enemyHealth, 500.0f);
  EXPECT_EQ(game.player().pHealth, 1000.0f - 15.0f);
  a.OnCollisionStay(BotObject(1));  // the 31st contact frame: the rival is hit
  EXPECT_EQ(r.enemyHealth, 500.0f - 15.0f);
}

// The healing percentage is taken of the current health, not of the maximum: 10 percent of 50 is
// 5, plus the fixed 5 gives 60. The second meal then adds 6 and 5, which makes 71. Ordinary food
// is moved and stays active, while monster food is switched off.
TEST_F(BotsContacts, EatingMovesFoodDeactivatesMonsterFoodAndHeals) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  MonstersBattle& battle = game.battle();
  battle.foodHPpercent = 10;
  battle.foodHPfixed = 5;
  a.enemyMaxHealth = 100.0f;
  a.enemyHealth = 50.0f;
  GameObject& food = *game.scene().food[0];
  food.setPosition({0.5f, 0.0f, 0.0f});
  // A committed direction is set first so that the test can see eating release it.
  a.notChangedDir = {1.0f, 0.0f, 0.0f};
  a.OnTriggerEnter(food);
  EXPECT_NE(food.position(), (Vec3{0.5f, 0.0f, 0.0f}));
  EXPECT_TRUE(food.activeSelf());
  EXPECT_FLOAT_EQ(a.enemyHealth, 50.0f + 5.0f + 5.0f);
  EXPECT_FALSE(a.isNotChangeDirection());
  EXPECT_NE(a.foodFind.obj, nullptr);

  GameObject& monster = *game.scene().monsterFood[0];
  monster.SetActive(true);
  a.OnTriggerEnter(monster);
  EXPECT_FALSE(monster.activeSelf());
  EXPECT_FLOAT_EQ(a.enemyHealth, 60.0f + 6.0f + 5.0f);
}

// Health starts well below the maximum, so a cap could not hide an unwanted heal.
TEST_F(BotsContacts, EatingWithoutHealValuesKeepsTheHealth) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  MonstersBattle& battle = game.battle();
  battle.foodHPpercent = 0;
  battle.foodHPfixed = 0;
  a.enemyMaxHealth = 100.0f;
  a.enemyHealth = 40.0f;
  a.OnTriggerEnter(*game.scene().food[0]);
  EXPECT_EQ(a.enemyHealth, 40.0f);
}

// The food is 5 units away at (3, 4), which gives the unit direction (0.6, 0.8).
TEST_F(BotsContacts, TheBorderReAimsAtTheNearestFood) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  game.scene().food[2]->setPosition({3.0f, 4.0f, 0.0f});
  a.OnCollisionEnter(*game.scene().levelBorders[0]);
  EXPECT_EQ(a.foodFind.obj, game.scene().food[2]);
  EXPECT_NEAR(a.notChangedDir.x, 0.6f, 1e-6f);
  EXPECT_NEAR(a.notChangedDir.y, 0.8f, 1e-6f);

  // No food active: the last position found is kept and aimed at.
  for (GameObject* f : game.scene().food) f->SetActive(false);
  // From here the remembered position (3, 4) lies straight up, so the result (0, 1) proves that
  // the aim was worked out again and not just kept.
  game.PlaceBot(0, {3.0f, 0.0f, 0.0f});
  a.OnCollisionEnter(*game.scene().levelBorders[1]);
  EXPECT_EQ(a.foodFind.obj, nullptr);
  EXPECT_NEAR(a.notChangedDir.x, 0.0f, 1e-6f);
  EXPECT_NEAR(a.notChangedDir.y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace ma
