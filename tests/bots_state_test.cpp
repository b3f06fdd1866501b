// The bots' part of the automation state.

#include <gtest/gtest.h>

#include "bots_fixture.h"
#include "platform/runtime/widgets.h"
#include "app/reports/bot_state.h"

namespace ma {
namespace {

TEST(BotsState, ReportsEveryBotWithRivalPursuerAndCounters) {
  test::BotsGame game;
  game.Start();
  // The rival and the pursuer are given to different bots, so a report that mixed up the two
  // relations or their indices would fail.
  game.bot(0).enemyFind = game.RivalRecord(1);
  game.player().botThatPursuit = &game.bot(2);
  game.manager().amountKills = 4;
  game.manager().amountDeath = 2;

  const nlohmann::json state = BotsStateJson(game.scene());
  ASSERT_EQ(state["bots"].size(), game.scene().enemies.size());
  EXPECT_EQ(state["amountKills"], 4);
  EXPECT_EQ(state["amountDeath"], 2);

  const nlohmann::json& first = state["bots"][0];
  EXPECT_EQ(first["nickname"], game.bot(0).txtBarName->text());
  EXPECT_EQ(first["botLevel"], game.bot(0).botLevel);
  EXPECT_EQ(first["enemyImprDamage"], game.bot(0).enemyImprDamage);
  EXPECT_EQ(first["rival"], game.bot(1).txtBarName->text());
  EXPECT_EQ(first["rivalIndex"], 1);
  EXPECT_FALSE(first["pursuesPlayer"].get<bool>());
  // JSON holds the coordinate as a double; casting it back to float recovers the original value,
  // so exact equality is right here.
  EXPECT_EQ(static_cast<float>(first["position"][0].get<double>()), game.bot(0).bodyTransform->position().x);

  // Being the rival of bot 0 gives bot 1 no rival of its own, and an empty record is reported as
  // null.
  EXPECT_TRUE(state["bots"][1]["rival"].is_null());
  EXPECT_TRUE(state["bots"][2]["pursuesPlayer"].get<bool>());
  // The fourth and fifth bots of a round are the slow ones of the top level.
  EXPECT_EQ(state["bots"][3]["botLevel"], 52);
  // This compares doubles: 0.004f widened to double would not equal 0.004.
  EXPECT_EQ(state["bots"][3]["multiply"], 0.004);
}

}  // namespace
}  // namespace ma
