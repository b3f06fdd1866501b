// The round's tally behind the summary and the leaderboard, the leaderboard's order,
// and the hit feedback: on the game's own scene, through the game's own contacts.

#include <gtest/gtest.h>

#include "bots_fixture.h"
#include "hud/Leaderboard.h"
#include "hud/RoundTally.h"
#include "hud/leaderboard_rules.h"
#include "hud/camera_shake.h"
#include "scene/scene_presentation.h"
#include "hud/hit_flash.h"

namespace ma {
namespace {

using test::BotsGame;

// Every test starts from one quiet scene: creatures parked, one step run, each bot's timers set to
// the same values. The hit helpers place two bodies and call OnCollisionStay themselves, so a hit
// lands at once and needs no world step.
class RoundTallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.ParkAll();
    game.world().Step();
    for (EnemyController* b : game.scene().enemies) {
      b->findEnemyTimer = 100.0f;
      b->delayDamageTimer = 0.0f;
    }
  }
  RoundTally& tally() { return *game.scene().roundTally; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.world().Step();
  }
  // Bot `i` hits the player once, face to face, for its contact damage.
  void BotHitsPlayer(std::size_t i) {
    // The bot stands at the origin with rotation 0 and the player one unit up, turned by 180
    // degrees. The damage timer is cleared on each call, so a hit does not depend on an earlier
    // one.
    EnemyController& b = game.PlaceBot(i, {0.0f, 0.0f, 0.0f}, 0.0f);
    b.delayDamageTimer = 0.0f;
    game.PlacePlayer({0.0f, 1.0f, 0.0f}, 180.0f);
    b.OnCollisionStay(*game.scene().player);
  }
  // Bot `by` hits bot `hit` once from behind.
  void BotHitsBot(std::size_t by, std::size_t hit) {
    EnemyController& a = game.PlaceBot(by, {5.0f, 5.0f, 0.0f}, 0.0f);
    game.PlaceBot(hit, {5.0f, 6.0f, 0.0f}, 0.0f);
    // The target is handed to the attacker as a record, so the hit does not wait for the bot's own
    // search.
    a.enemyFind = game.RivalRecord(hit);
    a.delayDamageTimer = 0.0f;
    a.OnCollisionStay(*game.scene().bots[hit]);
  }
  BotsGame game;
};

TEST_F(RoundTallyTest, ABotThatKillsThePlayerIsNamedAndTheBestRoundIsStored) {
  // With one point of health left, a single contact ends the round.
  game.player().pHealth = 1.0f;
  // Name and level are read before the death, to be compared with what the tally kept.
  const std::string name = game.bot(2).txtBarName->text();
  const std::int32_t level = game.bot(2).botLevel;
  Frames(60);
  BotHitsPlayer(2);
  ASSERT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
  game.world().Step();
  const RoundFigures& f = tally().figures();
  EXPECT_TRUE(tally().ended());
  EXPECT_EQ(f.endedBy.kind, RoundEnd::Kind::Bot);
  EXPECT_EQ(f.endedBy.name, name);
  EXPECT_EQ(f.endedBy.level, level);
  // SetUp ran one step, Frames 60, and one followed the hit: 62 steps, of which 61 count as
  // survived. That is about 1.017 s, and the tolerance of 0.001 is tighter than one step.
  EXPECT_NEAR(f.secondsSurvived, 61.0f / 60.0f, 1e-3f);
  EXPECT_EQ(tally().killsOf(game.scene().bots[2]), 1);
  // The best is stored in whole seconds, so 1.017 becomes 1.
  EXPECT_EQ(game.core.prefs().GetInt(RoundTally::kBestSecondsKey), 1);
  EXPECT_TRUE(tally().newBest());

  // The next round starts from nothing and a shorter one keeps the stored best.
  game.logic().showInterface(GameLogic::INTERFACE_GAME);
  game.logic().setGameStatus(GameLogic::INTERFACE_GAME);
  game.logic().startNewGame();
  game.world().Step();
  EXPECT_FALSE(tally().ended());
  EXPECT_EQ(tally().killsOf(game.scene().bots[2]), 0);
  // This death has no bot behind it, so the end is put down to the dead zone. The round lasted
  // only a few steps, far below the stored second.
  game.player().OnPlayerDeath();
  game.world().Step();
  EXPECT_EQ(tally().figures().endedBy.kind, RoundEnd::Kind::DeadZone);
  EXPECT_FALSE(tally().newBest());
  EXPECT_EQ(tally().bestSeconds(), 1);
}

TEST_F(RoundTallyTest, BitesToDeathCountForThePlayerAndABotsKillsEndWithIt) {
  // A bot right in front of the player with one point of health.
  game.PlacePlayer({0.0f, 0.0f, 0.0f}, 0.0f);
  EnemyController& prey = game.PlaceBot(1, {0.0f, 1.0f, 0.0f}, 0.0f);
  prey.enemyHealth = 0.5f;
  // The bite is a kill, and it shows in two places: the round's botsBitten and the player's own
  // kill count.
  MonstersBattle::Link->BiteEnemy();
  EXPECT_EQ(tally().figures().botsBitten, 1);
  EXPECT_EQ(tally().killsOf(game.scene().player), 1);

  // Bot 3 kills bot 4 and is then killed itself: its count goes with it.
  game.bot(4).enemyHealth = 0.5f;
  BotHitsBot(3, 4);
  EXPECT_EQ(tally().killsOf(game.scene().bots[3]), 1);
  // A kill between bots leaves the player's figure at 1.
  EXPECT_EQ(tally().figures().botsBitten, 1);
  game.bot(3).enemyHealth = 0.5f;
  BotHitsBot(5, 3);
  EXPECT_EQ(tally().killsOf(game.scene().bots[3]), 0);
  // The victim's earlier kill is not passed on: bot 5 has 1, not 2.
  EXPECT_EQ(tally().killsOf(game.scene().bots[5]), 1);
}

TEST_F(RoundTallyTest, FoodAndDnaOfTheRoundAreCounted) {
  const std::int32_t exp = game.player().pExp;
  GameObject& food = *game.scene().food[0];
  // The same food object is eaten twice on purpose: the tally counts meals, not distinct objects.
  game.player().eatFood(food);
  game.player().eatFood(food);
  game.world().Step();
  EXPECT_EQ(tally().figures().foodEaten, 2);
  EXPECT_EQ(tally().figures().dnaGained, game.player().pExp - exp);
  EXPECT_GT(tally().figures().dnaGained, 0);
}

TEST_F(RoundTallyTest, AHitFlashesTheCreatureAndOnlyThePlayersShakesTheCamera) {
  CameraShake& shake = *game.scene().cameraShake;
  // Plenty of health keeps the bot alive through the hit, so the flash is read on a living
  // creature.
  game.bot(4).enemyHealth = game.bot(4).enemyMaxHealth = 1000.0f;
  BotHitsBot(3, 4);
  EXPECT_GT(game.bot(4).gameObject().GetComponent<HitFlash>()->remaining(), 0.0f);
  EXPECT_EQ(game.bot(3).gameObject().GetComponent<HitFlash>()->remaining(), 0.0f);
  EXPECT_EQ(shake.trauma(), 0.0f);

  game.player().pHealth = game.player().pMaxHealth = 1000.0f;
  BotHitsPlayer(2);
  HitFlash& flash = *game.scene().player->GetComponent<HitFlash>();
  EXPECT_GT(flash.remaining(), 0.0f);
  EXPECT_GT(shake.trauma(), 0.0f);
  // The timer and the trauma rise with the hit itself; the sprite's flash and the camera's offset
  // are read after a step.
  game.world().Step();
  EXPECT_GT(game.player().sprBody->flash, 0.0f);
  // Absolute values keep opposite signs on the two axes from cancelling out.
  EXPECT_GT(std::abs(shake.offset().x) + std::abs(shake.offset().y), 0.0f);
  // Every host's display frame takes the push from the scene's presentation.
  const ScenePresentation presentation(game.scene());
  EXPECT_TRUE(presentation.CameraShake() == shake.offset());
  Frames(60);
  EXPECT_EQ(game.player().sprBody->flash, 0.0f);
  EXPECT_EQ(shake.trauma(), 0.0f);
  EXPECT_TRUE(presentation.CameraShake() == Vec2{});

  // Healing by food is no hit.
  game.player().pHealth = 10.0f;
  // Health of 10 out of 1000 leaves room to heal, and the earlier flash has run out, so only the
  // meal could start a new one.
  game.player().eatFood(*game.scene().food[0]);
  EXPECT_EQ(flash.remaining(), 0.0f);
}

TEST_F(RoundTallyTest, TheBoardShowsTheTopFiveAndThePlayersRankBelow) {
  // Bot 0 gets level 10 and bot 5 level 15, the highest. The player at level 1 ranks behind them
  // all.
  for (std::size_t i = 0; i < game.scene().enemies.size(); ++i) game.bot(i).botLevel = 10 + static_cast<int>(i);
  game.player().plLevel = 1;
  game.world().Step();
  Leaderboard& board = *game.scene().leaderboard;
  EXPECT_EQ(board.playerRank(), game.scene().enemies.size() + 1);
  // The row holds the rank and the name, cut after 12 bytes with an ellipsis only if something was
  // cut.
  EXPECT_EQ(board.rows[0].name->text(), "1. " + game.bot(5).txtBarName->text().substr(0, 12) +
                                            (game.bot(5).txtBarName->text().size() > 12 ? "\u2026" : ""));
  EXPECT_EQ(board.rows[0].level->text(), "15");
  EXPECT_FALSE(board.playerRow.name->text().empty());
  EXPECT_EQ(board.playerRow.name->color, Leaderboard::kPlayerColor);

  // Level 99 lifts the player into the first row, so the extra row below must go blank.
  game.player().plLevel = 99;
  game.world().Step();
  EXPECT_EQ(board.playerRank(), 1u);
  EXPECT_EQ(board.rows[0].name->color, Leaderboard::kPlayerColor);
  EXPECT_TRUE(board.playerRow.name->text().empty());
}

TEST(LeaderboardRules, LevelFirstThenKillsAndTiesKeepTheirOrder) {
  const std::vector<Standing> s = {
      {"me", 3, 0, true}, {"a", 5, 0, false}, {"b", 3, 2, false}, {"c", 3, 0, false}, {"d", 5, 1, false},
  };
  // The result holds indices into s: d (5, 1 kill), a (5, 0), b (3, 2), then me and c, equal at
  // level 3 without kills and left in input order.
  const std::vector<std::size_t> order = RankStandings(s);
  EXPECT_EQ(order, (std::vector<std::size_t>{4, 1, 2, 0, 3}));
  // Ranks count from 1, so index 0 in the fourth place gives 4; 0 means there is no player in the
  // list.
  EXPECT_EQ(PlayerRank(s, order), 4u);
  EXPECT_EQ(PlayerRank({}, {}), 0u);
}

}  // namespace
}  // namespace ma
