// The player creature's death sequence and the rating-prompt counter.

#include <optional>

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "meta/GameManager.h"
#include "player_fixture.h"

namespace ma {
namespace {

using test::PlayerGame;

// The boost and two frames of a held stick come first, so that isMoved, the heading and the
// cooldown differ from their resting values and the checks after the death show a real change.
TEST(PlayerDeath, EndsTheRoundAndStopsTheCreature) {
  PlayerGame g;
  g.Play();
  g.world().input().SetAxis("Horizontal", 1.0f);
  g.Frames(2);
  ASSERT_TRUE(g.animator().GetBool("isMoved"));
  g.player().useTempSpeed();

  // The health setter ends the round within the call: the checks below run before another frame
  // does.
  g.logic().setPlayerHealth(0.0f);
  EXPECT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
  EXPECT_TRUE(g.scene().objEndGameMenu->activeSelf());
  EXPECT_FALSE(g.scene().playerPhysics->simulated());
  EXPECT_FALSE(g.animator().GetBool("isMoved"));
  EXPECT_FLOAT_EQ(g.player().oldAngleRoatate, 90.0f);
  EXPECT_EQ(g.player().TempSpeedCoolDown, 0.0f);

  // The creature no longer moves.
  const Vec3 at = g.scene().player->position();
  // The stick is still held to the right. Clearing the target left from the last living frame
  // means that a target found after three more frames could come only from a new request.
  g.scene().playerPhysics->ClearMoveTarget();
  g.Frames(3);
  EXPECT_FALSE(g.scene().playerPhysics->moveTarget().has_value());
  EXPECT_TRUE(g.scene().player->position() == at);
}

TEST(PlayerDeath, CountsOneMorePlayerDeath) {
  PlayerGame g;
  g.Play();
  // An assertion rather than an expectation, because the next line reads through the pointer.
  ASSERT_NE(GameManager::Link, nullptr);
  const std::int32_t deaths = GameManager::Link->amountDeath;
  // Health below zero counts as one death, just as zero would.
  g.logic().setPlayerHealth(-5.0f);
  EXPECT_EQ(GameManager::Link->amountDeath, deaths + 1);
  g.ClickWhenShown("ExitToMenu");
  g.Click("butStartGame");
  // The second death falls in a fresh round and calls OnPlayerDeath directly, so both ways into a
  // death are shown to add one.
  g.player().OnPlayerDeath();
  EXPECT_EQ(GameManager::Link->amountDeath, deaths + 2);
}

// The trigger method is called by hand without physics, so the zone's tag alone decides the
// outcome.
TEST(PlayerDeath, StayingOnADeadlyZoneKills) {
  PlayerGame g;
  g.Play();
  GameObject& zone = g.world().CreateObject("Zone");
  zone.setTag("DeathZone");
  g.player().OnTriggerStay(zone);
  EXPECT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
}

TEST(PlayerDeath, OtherStaysDoNotKill) {
  PlayerGame g;
  g.Play();
  GameObject& zone = g.world().CreateObject("Zone");
  zone.setTag("WarningZone");
  g.player().OnTriggerStay(zone);
  EXPECT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
}

struct RatingCase {
  std::optional<int> nextShow;  // absent: the key is not stored
  int count;
  int after;
};

class PlayerRatingCounter : public ::testing::TestWithParam<RatingCase> {};

TEST_P(PlayerRatingCounter, CountsDeathsUntilTheShowingCountOrRated) {
  const RatingCase& c = GetParam();
  PlayerGame g;
  g.Play();
  // The keys are stored after Play, so nothing that opening the scene or starting the round writes
  // can replace them before the death.
  if (c.nextShow) g.core.prefs().SetInt(pref_keys::kNextShow, *c.nextShow);
  g.core.prefs().SetInt(pref_keys::kDataRateShowCount, c.count);
  g.player().OnPlayerDeath();
  EXPECT_EQ(g.core.prefs().GetInt(pref_keys::kDataRateShowCount), c.after);
}

// Without a stored key the count stops at 15: 14 becomes 15, and 15 stays. A stored 25 moves the
// stop there. The last case has already passed its stop of 15 and still goes from 16 to 17, so the
// comparison is for equality, not for reaching or exceeding. 999 stays under both settings.
INSTANTIATE_TEST_SUITE_P(PlayerDeath, PlayerRatingCounter,
                         ::testing::Values(RatingCase{std::nullopt, 0, 1}, RatingCase{std::nullopt, 14, 15},
                                           RatingCase{std::nullopt, 15, 15}, RatingCase{std::nullopt, 999, 999},
                                           RatingCase{25, 15, 16}, RatingCase{25, 25, 25}, RatingCase{25, 999, 999},
                                           RatingCase{15, 16, 17}));

TEST(PlayerDeath, MissingCounterCountsAsZero) {
  PlayerGame g;
  g.Play();
  g.core.prefs().DeleteKey(pref_keys::kDataRateShowCount);
  g.player().OnPlayerDeath();
  EXPECT_EQ(g.core.prefs().GetInt(pref_keys::kDataRateShowCount), 1);
}

}  // namespace
}  // namespace ma
