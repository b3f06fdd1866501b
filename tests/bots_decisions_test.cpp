// The bots' decision loop in the game's own scene: targets, radii, zones and the
// pursuer slot, dare draws, direction rules, the step and the turn, the growl.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bots_fixture.h"
#include "core/pref_keys.h"
#include "creatures/bot_rules.h"
#include "platform/services/audio.h"
#include "platform/runtime/physics_body.h"

namespace ma {
namespace {

using test::BotsGame;

// Tests how a bot chooses what to chase, flee or eat, and how that choice becomes a direction, a
// turn and a step. The tests place bots, food and player by hand, then call one decision method
// directly or step the world and read the bot's records, flags and move target. The re-targeting
// timer is held far off, so targets change on their own only when a test shortens it. Bots affect
// one another through the player's single pursuer slot, botThatPursuit, so tests that enter the
// player's zone repeatedly must empty it between rounds.
constexpr float kNoDir = EnemyController::kNoDirection;

class BotsDecisions : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.ParkAll();
    // Bots and player all start at level 1, so a test that raises one level knows the exact gap on
    // which the flee, chase and dare rules depend.
    for (EnemyController* b : game.scene().enemies) {
      b->botLevel = 1;
      b->findEnemyTimer = 100.0f;  // no re-targeting unless a test asks for it
    }
    game.player().plLevel = 1;
  }
  // Runs the re-targeting step of bot i in the next frame.
  void Retarget(std::size_t i) {
    // The remaining time is far shorter than a frame, so the single step below uses it up and runs
    // the re-targeting. The timer has to be set again for every further re-targeting.
    game.bot(i).findEnemyTimer = 1e-4f;
    game.world().Step();
  }
  BotsGame game;
};

TEST(BotsFields, InitialValues) {
  const EnemyController c;
  EXPECT_EQ(c.rotationSpeed, 3.0f);
  EXPECT_EQ(c.multiply, 0.01f);
  EXPECT_EQ(c.delayDamageTimer, 0.5f);
  EXPECT_EQ(c.findEnemyTimeLimit, 0.5f);
  EXPECT_EQ(c.findEnemyTimer, 1.0f);
  EXPECT_EQ(c.direction, (Vec3{0.0f, 0.0f, 0.0f}));
  // "No commitment" is the sentinel in all three components, not a zero vector;
  // isNotChangeDirection() is false for it.
  EXPECT_EQ(c.notChangedDir, (Vec3{kNoDir, kNoDir, kNoDir}));
  EXPECT_FALSE(c.isNotChangeDirection());
  EXPECT_FALSE(c.chanceAttack);
  EXPECT_FALSE(c.isPlayerInAttackZone);
  EXPECT_FALSE(c.isBotInAttackZone);
  EXPECT_EQ(c.foodFind.obj, nullptr);
  EXPECT_EQ(c.enemyFind.enemyObj, nullptr);
  EXPECT_EQ(c.enemyHealth, 0.0f);
  EXPECT_EQ(c.enemyMaxHealth, 0.0f);
}

// The contact delay is taken from a document applied before the scene starts, and a later document
// reaches bots already in play.
TEST(BotsFields, SceneStartDrawsTheGrowlDelayAndReadsTheRemoteContactDelay) {
  BotsGame game;
  game.core.remote.Apply({{"delayDamageTimer", 0.25}});
  game.Start();
  for (EnemyController* b : game.scene().enemies) {
    EXPECT_GE(b->delayRandSound, 10.0f);
    EXPECT_LE(b->delayRandSound, 20.0f);
    EXPECT_EQ(b->delayDamageTimer, 0.25f);
  }
  game.core.remote.Apply({{"delayDamageTimer", 2.0}});
  for (EnemyController* b : game.scene().enemies) EXPECT_EQ(b->delayDamageTimer, 2.0f);
  // An empty document sets the delay to 0; it does not bring back the field's initial 0.5.
  game.core.remote.Apply(nlohmann::json::object());
  for (EnemyController* b : game.scene().enemies) EXPECT_EQ(b->delayDamageTimer, 0.0f);
}

// Bot 1 at 3 units is taken over bot 2 at 1 unit, so reordering the pool changes who fights whom.
TEST_F(BotsDecisions, RivalIsTheFirstInPoolOrderNotTheNearest) {
  EnemyController& me = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  game.PlaceBot(1, {3.0f, 0.0f, 0.0f});
  game.PlaceBot(2, {1.0f, 0.0f, 0.0f});
  me.findNearEnemy();
  EXPECT_EQ(me.enemyFind.enemyObj, game.scene().bots[1]);
  EXPECT_EQ(me.enemyFind.enemyTrs, game.bot(1).bodyTransform);
  EXPECT_EQ(me.enemyFind.enemyController, &game.bot(1));

  // Inactive bots are skipped; the bot never takes itself.
  me.enemyFind = {};
  game.scene().bots[1]->SetActive(false);
  me.findNearEnemy();
  EXPECT_EQ(me.enemyFind.enemyObj, game.scene().bots[2]);

  // Nobody within reach: the rival stays as it was.
  game.PlaceBot(2, {10.0f, 0.0f, 0.0f});
  // The search only replaces a rival when it finds one. Letting go of a distant rival is left to
  // the re-targeting step, as RivalBeyondThePursuitRadiusIsDroppedWithBothFlags shows.
  me.findNearEnemy();
  EXPECT_EQ(me.enemyFind.enemyObj, game.scene().bots[2]);
}

TEST_F(BotsDecisions, FoodTiesGoToTheEarlierAndFoodBeatsMonsterFood) {
  EnemyController& me = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  GameObject* food1 = game.scene().food[1];
  GameObject* food3 = game.scene().food[3];
  GameObject* monster = game.scene().monsterFood[0];
  // All three candidates are 2 units away. The later food is moved first, so the win of food[1]
  // comes from its place in the pool and not from the order of placement.
  food3->setPosition({2.0f, 0.0f, 0.0f});
  food1->setPosition({-2.0f, 0.0f, 0.0f});
  monster->SetActive(true);
  monster->setPosition({0.0f, 2.0f, 0.0f});
  me.findNearFood();
  EXPECT_EQ(me.foodFind.obj, food1);
  EXPECT_EQ(me.foodFind.position, food1->position());

  // The kind of food only breaks ties: at 1.9 against 2.0 the monster food wins.
  monster->setPosition({0.0f, 1.9f, 0.0f});
  me.findNearFood();
  EXPECT_EQ(me.foodFind.obj, monster);
}

// After a search without result the position is stale, so foodFind.obj must be checked before
// foodFind.position is used.
TEST_F(BotsDecisions, NoActiveFoodLeavesTheOldPosition) {
  EnemyController& me = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  me.foodFind.position = {7.0f, 7.0f, 0.0f};
  for (GameObject* f : game.scene().food) f->SetActive(false);
  me.findNearFood();
  EXPECT_EQ(me.foodFind.obj, nullptr);
  EXPECT_EQ(me.foodFind.position, (Vec3{7.0f, 7.0f, 0.0f}));
}

// One row of the noticing table. The inZone flag selects the radius: the attack radius for a
// player not yet noticed, the wider pursuit radius for one already held.
struct RadiusCase {
  std::int32_t level;
  float distance;
  bool inZone;
  bool near;
};

class BotsRadiusTable : public BotsDecisions, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(BotsRadiusTable, PlayerNoticedWithinTheSinglePrecisionRadius) {
  const RadiusCase c = GetParam();
  EnemyController& me = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  me.botLevel = c.level;
  // The flag is set directly instead of through the zone entry, so no dare is drawn and the
  // pursuer slot stays empty; a taken slot could change the answer.
  me.isPlayerInAttackZone = c.inZone;
  game.PlacePlayer({c.distance, 0.0f, 0.0f});
  EXPECT_EQ(me.isPlayerNear(), c.near);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BotsRadiusTable,
    ::testing::Values(RadiusCase{1, 4.9f, false, true}, RadiusCase{1, 4.95f, false, false},
                      RadiusCase{1, 7.85f, true, true}, RadiusCase{1, 7.9f, true, false},
                      RadiusCase{50, 0.0f, false, true},     // attack radius exactly 0
                      RadiusCase{50, 0.001f, false, false},
                      RadiusCase{51, 0.0f, false, false},    // negative radius: nothing
                      RadiusCase{50, 0.4999f, true, true},
                      RadiusCase{50, 0.5f, true, false},     // pursuit radius just below 0.5
                      RadiusCase{53, 0.04f, true, true},
                      RadiusCase{54, 0.0f, true, false}));

// The tuning document's senses: a level-50 bot that notices nothing with the built-in
// values (radius 0) notices the player 4.9 units away with base 6 and shrink 0.02, and
// holds it to 9 - 0.03 x 50 = 7.5; a document without the keys gives the built-in
// values back, and one that gives a word for a number reads it as 0.
TEST_F(BotsDecisions, TheDocumentsSensesReachEveryBotAndLeaveWithIt) {
  nlohmann::json doc = game.core.remote.Document();
  const nlohmann::json builtIn = doc;
  doc["enemyDistanceAttack"] = 6;
  doc["enemyDistanceCoef"] = 0.02;
  doc["enemyDistanceEat"] = 9;
  doc["enemyDistancePursuitCoef"] = 0.03;
  ASSERT_TRUE(game.core.remote.Apply(doc));
  EnemyController& me = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  me.botLevel = 50;
  // The attack radius is now 6 - 0.02 x 50 = 5, so 4.9 is inside and 5.1 outside.
  game.PlacePlayer({4.9f, 0.0f, 0.0f});
  EXPECT_TRUE(me.isPlayerNear());
  game.PlacePlayer({5.1f, 0.0f, 0.0f});
  EXPECT_FALSE(me.isPlayerNear());
  // From here the pursuit radius of 7.5 applies, which lets 7.4 pass and 7.6 fail.
  me.isPlayerInAttackZone = true;
  game.PlacePlayer({7.4f, 0.0f, 0.0f});
  EXPECT_TRUE(me.isPlayerNear());
  game.PlacePlayer({7.6f, 0.0f, 0.0f});
  EXPECT_FALSE(me.isPlayerNear());

  ASSERT_TRUE(game.core.remote.Apply(builtIn));
  EXPECT_FALSE(me.isPlayerNear());
  EXPECT_EQ(bot_rules::AttackRadius(All_Variables::Senses(game.world()), 50), 0.0f);
  me.isPlayerInAttackZone = false;
  game.PlacePlayer({0.0f, 0.0f, 0.0f});
  // The comparison includes the radius itself, so distance 0 counts at radius 0.
  EXPECT_TRUE(me.isPlayerNear());

  doc = builtIn;
  doc["enemyDistanceCoef"] = "lots";
  ASSERT_TRUE(game.core.remote.Apply(doc));
  // With a shrink of 0 the base of 5 is left whole at level 50. The pursuit radius has its own key
  // and keeps its built-in value, compared loosely because single precision lands just beside 0.5.
  EXPECT_EQ(bot_rules::AttackRadius(All_Variables::Senses(game.world()), 50), 5.0f);
  EXPECT_NEAR(bot_rules::PursuitRadius(All_Variables::Senses(game.world()), 50), 0.5f, 1e-5f);
}

// A free rival is noticed within the same attack radius as the player, 0 at level 50. A held rival
// has a fixed reach of 8, bound included, where the player would be held only to about 0.5.
TEST_F(BotsDecisions, RivalRadiiAtLevelFiftyAndTheFixedReachInTheZone) {
  EnemyController& me = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  me.botLevel = 50;
  me.enemyFind = game.RivalRecord(1);
  game.PlaceBot(1, {0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(me.isBotNear());
  game.PlaceBot(1, {0.001f, 0.0f, 0.0f});
  EXPECT_FALSE(me.isBotNear());
  me.isBotInAttackZone = true;  // held rival: 8 units whatever the level
  game.PlaceBot(1, {8.0f, 0.0f, 0.0f});
  EXPECT_TRUE(me.isBotNear());
  game.PlaceBot(1, {8.01f, 0.0f, 0.0f});
  EXPECT_FALSE(me.isBotNear());
}

TEST_F(BotsDecisions, ABotPursuingThePlayerIsLeftAlone) {
  EnemyController& me = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  me.enemyFind = game.RivalRecord(1);
  game.PlaceBot(1, {1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(me.isBotNear());
  // Filling the slot is enough to change the answer: the distance is still 1 and no flag of either
  // bot was touched.
  game.player().botThatPursuit = &game.bot(1);
  EXPECT_FALSE(me.isBotNear());
}

TEST_F(BotsDecisions, RivalBeyondThePursuitRadiusIsDroppedWithBothFlags) {
  EnemyController& me = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  me.enemyFind = game.RivalRecord(1);
  me.isBotInAttackZone = true;
  me.chanceAttack = true;
  game.PlaceBot(1, {7.8f, 0.0f, 0.0f});
  Retarget(0);
  EXPECT_EQ(me.enemyFind.enemyObj, game.scene().bots[1]);
  EXPECT_TRUE(me.isBotInAttackZone);
  EXPECT_TRUE(me.chanceAttack);

  // isBotNear() would still accept this distance, since a held rival reaches to 8. The drop comes
  // from the pursuit radius, whose bound is exclusive here, unlike in isPlayerNear(), which
  // accepts 7.85.
  game.PlaceBot(1, {7.85f, 0.0f, 0.0f});  // exactly the pursuit radius of level 1
  Retarget(0);
  EXPECT_EQ(me.enemyFind.enemyObj, nullptr);
  EXPECT_FALSE(me.isBotInAttackZone);
  // The dare goes with the rival because the same flag serves encounters with the player too.
  EXPECT_FALSE(me.chanceAttack);
}

// All three bots stand 2 units from the player, well inside their radii of 4.7 and 4.6, so any
// refusal comes from the slot and the levels, not from distance.
TEST_F(BotsDecisions, OneBotHoldsThePursuerSlot) {
  game.player().plLevel = 3;
  game.PlacePlayer({0.0f, 0.0f, 0.0f});
  EnemyController& a = game.PlaceBot(0, {2.0f, 0.0f, 0.0f});
  EnemyController& b = game.PlaceBot(1, {-2.0f, 0.0f, 0.0f});
  EnemyController& c = game.PlaceBot(2, {0.0f, 2.0f, 0.0f});
  a.botLevel = 3;
  b.botLevel = 3;
  c.botLevel = 4;

  ASSERT_TRUE(a.isPlayerNear());
  a.OnPlayerEnterAttackZone();
  EXPECT_EQ(game.player().botThatPursuit, &a);
  EXPECT_FALSE(b.isPlayerNear());  // equal level: ignores a pursued player
  ASSERT_TRUE(c.isPlayerNear());   // higher level: may notice the player...
  c.OnPlayerEnterAttackZone();
  EXPECT_EQ(game.player().botThatPursuit, &a);  // ...but does not take the slot
  c.OnPlayerExitAttackZone();
  EXPECT_EQ(game.player().botThatPursuit, nullptr);  // whichever bot held it
}

TEST_F(BotsDecisions, LeavingTheGameStatusEmptiesThePlayerZone) {
  game.PlacePlayer({0.0f, 0.0f, 0.0f});
  EnemyController& a = game.PlaceBot(0, {2.0f, 0.0f, 0.0f});
  // At equal level the bot enters the zone and takes the slot without needing a dare.
  Retarget(0);
  ASSERT_TRUE(a.isPlayerInAttackZone);
  ASSERT_EQ(game.player().botThatPursuit, &a);
  a.chanceAttack = true;

  // The player still stands 2 units away, so only the game status can empty the zone.
  game.logic().setGameStatus(GameLogic::INTERFACE_END_GAME);
  Retarget(0);
  EXPECT_FALSE(a.isPlayerInAttackZone);
  EXPECT_FALSE(a.chanceAttack);
  EXPECT_EQ(game.player().botThatPursuit, nullptr);
}

TEST_F(BotsDecisions, PlayerZoneEntryDrawsOnceAgainstTheThreshold) {
  game.player().plLevel = 2;  // one level above the bot: dares from a draw of 31
  EnemyController& a = game.PlaceBot(0, {2.0f, 0.0f, 0.0f});
  int dared = 0;
  for (int round = 0; round < 40; ++round) {
    a.chanceAttack = false;
    // An entry does not take over a slot that is already held, so without this reset the slot
    // check below would see the previous round's holder.
    game.player().botThatPursuit = nullptr;
    // A copy of the generator is drawn from, which leaves the game's own sequence untouched and
    // foretells the number the entry will use. An extra draw inside the entry before this one
    // would break the match.
    Random next = game.core.random();
    const int draw = next.Range(0, 100);
    a.OnPlayerEnterAttackZone();
    EXPECT_EQ(a.chanceAttack, draw >= 31) << "draw " << draw;
    // A weaker bot takes the slot only when it dares.
    EXPECT_EQ(game.player().botThatPursuit, a.chanceAttack ? &a : nullptr);
    dared += a.chanceAttack ? 1 : 0;
  }
  // Both outcomes must occur in the 40 rounds, or the comparison above would have tested one side
  // only.
  EXPECT_GT(dared, 0);
  EXPECT_LT(dared, 40);
}

// One level below a rival the bot dares from a draw of 41, against 31 for the player. The
// generator is copied afresh each round, so the prediction holds whether or not the five-level
// entry uses up a draw.
TEST_F(BotsDecisions, RivalZoneEntryDrawsAndFiveLevelsNeverDare) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  EnemyController& rival = game.bot(1);
  for (int round = 0; round < 30; ++round) {
    rival.botLevel = 2;
    a.chanceAttack = false;
    Random next = game.core.random();
    const int draw = next.Range(0, 100);
    a.OnBotEnterAttackZone(game.RivalRecord(1));
    EXPECT_EQ(a.chanceAttack, draw >= 41) << "draw " << draw;

    rival.botLevel = 6;
    a.chanceAttack = false;
    a.OnBotEnterAttackZone(game.RivalRecord(1));
    EXPECT_FALSE(a.chanceAttack);
  }
}

// A commitment left over from walking to food would otherwise keep its old direction instead of
// letting the bot chase or flee.
TEST_F(BotsDecisions, ZoneEntriesClearTheCommitment) {
  EnemyController& a = game.PlaceBot(0, {2.0f, 0.0f, 0.0f});
  a.notChangedDir = {1.0f, 0.0f, 0.0f};
  a.OnPlayerEnterAttackZone();
  EXPECT_FALSE(a.isNotChangeDirection());
  a.notChangedDir = {1.0f, 0.0f, 0.0f};
  a.OnBotEnterAttackZone(game.RivalRecord(1));
  EXPECT_FALSE(a.isNotChangeDirection());
}

TEST_F(BotsDecisions, CommittedFoodStepUsesTheSpeedFactorAndTheTurnTakesTheShortWay) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 0.0f);
  game.scene().food[0]->setPosition({3.0f, 0.0f, 0.0f});
  a.findNearFood();
  game.world().Step();
  EXPECT_EQ(a.direction, (Vec3{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(a.notChangedDir, a.direction);
  // Heading 270 wanted, 0 held: the sum term gives 0.75 of 4 × 0.01.
  ASSERT_TRUE(a.rBody->moveTarget().has_value());
  // This is 4 x 0.01 x 0.75: the step is shortened while the bot is not yet facing its way.
  // Heading 0 looks up and 270 looks along +x.
  EXPECT_FLOAT_EQ(a.rBody->moveTarget()->x, 0.03f);
  EXPECT_FLOAT_EQ(a.rBody->moveTarget()->y, 0.0f);
  // 270 is reached the short way round, through 360.
  const float heading = a.bodyTransform->rotationZ();
  EXPECT_GT(heading, 350.0f);
  EXPECT_LT(heading, 360.0f);

  // Speed level 5: × (0.12 × 5 + 1).
  a.enemyImprSpeed = 5;
  // Already facing the food, the bot takes the full step: 4 x 1.6 x 0.01 = 0.064.
  a.bodyTransform->setRotationZ(270.0f);
  game.world().Step();
  EXPECT_FLOAT_EQ(a.rBody->moveTarget()->x, 4.0f * 1.6f * 0.01f);
}

TEST_F(BotsDecisions, FleesAStrongerPlayerAndChasesWithTheDareFlag) {
  struct Case {
    std::int32_t botLevel;
    bool dare;
    float expectedX;
  };
  // Against a level 5 player, only the weaker bot without the dare runs away; equal level counts
  // as strong enough to chase.
  const Case cases[] = {{1, false, -1.0f}, {1, true, 1.0f}, {9, false, 1.0f}, {5, false, 1.0f}};
  game.player().plLevel = 5;
  for (const Case& c : cases) {
    EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
    a.botLevel = c.botLevel;
    a.chanceAttack = c.dare;
    a.isPlayerInAttackZone = true;
    game.player().botThatPursuit = nullptr;
    game.PlacePlayer({2.0f, 0.0f, 0.0f});
    game.world().Step();
    EXPECT_EQ(a.direction, (Vec3{c.expectedX, 0.0f, 0.0f})) << "level " << c.botLevel << " dare " << c.dare;
    // Chasing and fleeing never commit here, so the direction can follow the player from frame to
    // frame.
    EXPECT_FALSE(a.isNotChangeDirection());
  }
}

TEST_F(BotsDecisions, FleesAStrongerRivalAndChasesAWeakerOne) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  a.enemyFind = game.RivalRecord(1);
  a.isBotInAttackZone = true;
  // Both bots stay on the y axis, so the direction is exactly one unit up or down even if the
  // first step moves the bot.
  game.PlaceBot(1, {0.0f, 2.0f, 0.0f});
  game.bot(1).botLevel = 5;
  game.world().Step();
  EXPECT_EQ(a.direction, (Vec3{0.0f, -1.0f, 0.0f}));
  game.bot(1).botLevel = 1;  // equal: chases
  game.world().Step();
  EXPECT_EQ(a.direction, (Vec3{0.0f, 1.0f, 0.0f}));
}

// No target is recorded, no zone flag is set and the timer holds back any search, so the step has
// nothing to steer by.
TEST_F(BotsDecisions, NothingNoticedKeepsTheDirection) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  a.direction = {0.0f, -1.0f, 0.0f};
  game.world().Step();
  EXPECT_EQ(a.direction, (Vec3{0.0f, -1.0f, 0.0f}));
}

// The bot is 1 from the food and the player 2 from it, so the detour costs the bot no race.
TEST_F(BotsDecisions, PursuitNearFoodNeedsCloseFoodAFacingBotAndAFartherRival) {
  game.PlacePlayer({3.0f, 0.0f, 0.0f});
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f}, 270.0f);
  a.direction = {1.0f, 0.0f, 0.0f};  // heading 270: facing it
  game.scene().food[0]->setPosition({1.0f, 0.0f, 0.0f});
  a.findNearFood();
  ASSERT_TRUE(a.isPlayerNear());
  EXPECT_TRUE(a.isPursuitNearFood());

  // The heading tolerance lies somewhere between the 4 degrees accepted below and the 10 refused
  // here.
  a.bodyTransform->setRotationZ(280.0f);  // 10 degrees off its way
  EXPECT_FALSE(a.isPursuitNearFood());
  a.bodyTransform->setRotationZ(274.0f);
  EXPECT_TRUE(a.isPursuitNearFood());

  // The player is now about 0.71 from the food against the bot's 1, so the food no longer
  // qualifies.
  game.PlacePlayer({1.5f, 0.5f, 0.0f});  // the player is nearer the food
  EXPECT_FALSE(a.isPursuitNearFood());

  game.PlacePlayer({20.0f, 0.0f, 0.0f});  // nobody near
  EXPECT_FALSE(a.isPursuitNearFood());
}

TEST_F(BotsDecisions, FoodEatenElsewhereIsReplannedAtTheNextRetargeting) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  GameObject* food = game.scene().food[0];
  food->setPosition({3.0f, 0.0f, 0.0f});
  a.findNearFood();
  game.world().Step();
  ASSERT_EQ(a.notChangedDir, (Vec3{1.0f, 0.0f, 0.0f}));

  food->setPosition({0.0f, -3.0f, 0.0f});  // eaten and placed elsewhere
  game.world().Step();
  EXPECT_EQ(a.notChangedDir, (Vec3{1.0f, 0.0f, 0.0f}));  // still committed
  Retarget(0);
  // It is the same object as before, so comparing pointers would not reveal the change; the
  // position kept in foodFind no longer matches the food's own.
  EXPECT_EQ(a.foodFind.obj, food);
  EXPECT_EQ(a.notChangedDir, (Vec3{0.0f, -1.0f, 0.0f}));
}

// A monster food is switched off where it stands when it is eaten: the bot committed to
// it re-plans at its next re-targeting instead of walking on toward the empty spot.
TEST_F(BotsDecisions, MonsterFoodEatenInPlaceIsReplannedAtTheNextRetargeting) {
  EnemyController& a = game.PlaceBot(0, {0.0f, 0.0f, 0.0f});
  GameObject* drop = game.scene().monsterFood[0];
  drop->SetActive(true);
  drop->setPosition({3.0f, 0.0f, 0.0f});
  a.findNearFood();
  game.world().Step();
  ASSERT_EQ(a.foodFind.obj, drop);
  ASSERT_EQ(a.notChangedDir, (Vec3{1.0f, 0.0f, 0.0f}));

  // Here the position stays valid and only the active flag tells that the food is gone, the
  // reverse of the moved food in the test above.
  drop->SetActive(false);  // eaten by someone else, left where it was
  Retarget(0);
  EXPECT_NE(a.foodFind.obj, drop);
  ASSERT_NE(a.foodFind.obj, nullptr);
  // The food left is on the row at y = 24.
  EXPECT_GT(a.notChangedDir.y, 0.5f) << a.notChangedDir.x << ", " << a.notChangedDir.y;
}

class BotsGrowl : public BotsDecisions {
 protected:
  std::shared_ptr<const AudioClip> Clip(const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = 1.0f;
    return clip;
  }
};

TEST_F(BotsGrowl, PlaysARandomCallAndRearmsTenToTwentySeconds) {
  // The growl depends on the sound preference, so each test here sets it explicitly.
  game.core.prefs().SetInt(pref_keys::kSettingsSound, 1);
  EnemyController& a = game.bot(0);
  a.audioRandMonster = {Clip("call/0"), Clip("call/1")};
  a.delayRandSound = 0.0f;
  game.world().Step();
  EXPECT_EQ(a.audioSound->playCount(), 1);
  ASSERT_NE(a.audioSound->clip, nullptr);
  EXPECT_TRUE(a.audioSound->clip == a.audioRandMonster[0] || a.audioSound->clip == a.audioRandMonster[1]);
  EXPECT_GE(a.delayRandSound, 10.0f);
  EXPECT_LE(a.delayRandSound, 20.0f);

  const float before = a.delayRandSound;
  game.world().Step();
  // The second step only takes one frame off the new delay; the call is not repeated while it
  // runs.
  EXPECT_FLOAT_EQ(a.delayRandSound, before - game.world().deltaTime());
  EXPECT_EQ(a.audioSound->playCount(), 1);
}

TEST_F(BotsGrowl, SoundOffPausesTheCountdown) {
  game.core.prefs().SetInt(pref_keys::kSettingsSound, 0);
  EnemyController& a = game.bot(0);
  a.audioRandMonster = {Clip("call/0")};
  a.delayRandSound = 3.0f;
  for (int i = 0; i < 10; ++i) game.world().Step();
  EXPECT_EQ(a.delayRandSound, 3.0f);
  // Even a countdown that is already due stays silent while the sound is off.
  a.delayRandSound = 0.0f;
  game.world().Step();
  EXPECT_EQ(a.audioSound->playCount(), 0);
}

TEST_F(BotsGrowl, NoCallsLoadedPlaysNothing) {
  game.core.prefs().SetInt(pref_keys::kSettingsSound, 1);
  EnemyController& a = game.bot(0);
  a.audioRandMonster.clear();
  a.delayRandSound = 0.0f;
  game.world().Step();
  EXPECT_EQ(a.audioSound->playCount(), 0);
  // The delay is drawn again although there was nothing to play, so an empty list does not leave
  // the growl due on every frame.
  EXPECT_GE(a.delayRandSound, 10.0f);
}

}  // namespace
}  // namespace ma
