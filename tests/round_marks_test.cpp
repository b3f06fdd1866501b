// What tells the player which bots to flee: the threat rule, the ring under a deadly
// bot, and the minimap's dots and zone patches.

#include <gtest/gtest.h>

#include <limits>

#include "bots_fixture.h"
#include "hud/FirstRoundHints.h"
#include "hud/Minimap.h"
#include "hud/threat_rules.h"
#include "platform/runtime/widgets.h"
#include "hud/name_declutter.h"
#include "hud/threat_mark.h"

namespace ma {
namespace {

using test::BotsGame;

TEST(ThreatRules, HitsToKillAndTheThreatTable) {
  // The quotient is rounded up: 100 / 15 is 6.67 and gives 7, 45 / 15 is exactly 3, and 45.1 needs
  // a fourth hit.
  EXPECT_EQ(HitsToKill(100.0f, 15.0f), 7);
  EXPECT_EQ(HitsToKill(45.0f, 15.0f), 3);
  EXPECT_EQ(HitsToKill(45.1f, 15.0f), 4);
  // One hit is the least, even at zero health. Zero damage, NaN damage and infinite health give
  // the largest integer, so a harmless bot counts as needing endless hits and does not come out as
  // deadly.
  EXPECT_EQ(HitsToKill(0.0f, 15.0f), 1);
  EXPECT_EQ(HitsToKill(100.0f, 0.0f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(HitsToKill(100.0f, std::numeric_limits<float>::quiet_NaN()), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(HitsToKill(std::numeric_limits<float>::infinity(), 1.0f), std::numeric_limits<std::int32_t>::max());

  struct Case {
    int bot, player;
    float damage, health;
    Threat threat;
  };
  // Levels are compared first, and the hits matter for a bot of higher level. Three hits are
  // deadly here and seven are not.
  const Case cases[] = {
      {1, 2, 100.0f, 10.0f, Threat::Weaker},   // weaker bots flee, however hard they hit
      {2, 2, 100.0f, 10.0f, Threat::Equal},
      {3, 2, 15.0f, 100.0f, Threat::Stronger},  // seven hits
      {3, 2, 15.0f, 45.0f, Threat::Deadly},     // three hits
      {3, 2, 0.0f, 1.0f, Threat::Stronger},     // harmless
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThreatOf(c.bot, c.player, c.damage, c.health), c.threat) << c.bot << " vs " << c.player;
}

class RoundMarks : public ::testing::Test {
 protected:
  // The step after parking lets the marks, map and hints run once on the parked scene before a
  // test changes it.
  void SetUp() override {
    game.Start();
    game.ParkAll();
    game.world().Step();
  }
  BotsGame game;
};

TEST_F(RoundMarks, ARingMarksAStrongBotOnlyWhileItWouldKillInAFewHits) {
  EnemyController& bot = game.bot(1);
  ThreatMark* mark = nullptr;
  // The mark sits on a child object of the bot, so it is found by its component and not by a name.
  for (GameObject* child : bot.gameObject().children())
    if (auto* m = child->GetComponent<ThreatMark>()) mark = m;
  ASSERT_NE(mark, nullptr);
  bot.botLevel = game.player().plLevel + 5;
  // The bot is five levels up, but this much health takes too many of its hits, so a higher level
  // alone draws no ring.
  game.player().pHealth = 1000.0f;
  game.world().Step();
  EXPECT_FALSE(mark->marked());
  // Two and a half contact hits round up to three, which is deadly. The damage is read after the
  // level is set and the health derived from it, so the test does not depend on the actual damage
  // figure.
  game.player().pHealth = bot.contactDamage() * 2.5f;
  game.world().Step();
  EXPECT_TRUE(mark->marked());
  // The health stays low and the level alone changes: a bot of equal level gets no ring however
  // close it is to killing.
  bot.botLevel = game.player().plLevel;
  game.world().Step();
  EXPECT_FALSE(mark->marked());
}

TEST_F(RoundMarks, TheMinimapPlacesAndColoursEveryCreature) {
  Minimap& map = *game.scene().minimap;
  // World coordinate 25 lands on the map's edge at half its size. Points further out, such as 400,
  // are held at the edge, and a NaN coordinate falls to the centre.
  EXPECT_EQ(map.MapPoint({25.0f, -25.0f}), (Vec2{map.mapSize / 2, -map.mapSize / 2}));
  EXPECT_EQ(map.MapPoint({0.0f, 0.0f}), (Vec2{0.0f, 0.0f}));
  EXPECT_EQ(map.MapPoint({400.0f, std::numeric_limits<float>::quiet_NaN()}), (Vec2{map.mapSize / 2, 0.0f}));

  game.PlacePlayer({12.5f, 0.0f, 0.0f});
  game.bot(0).botLevel = game.player().plLevel - 1;
  game.bot(1).botLevel = game.player().plLevel + 3;
  // High health keeps bot 1 in the stronger colour, since few hits to kill would make it deadly.
  game.player().pHealth = 1000.0f;
  game.scene().bots[2]->SetActive(false);
  game.world().Step();
  // Dots match bots by index, so an inactive bot keeps its dot, merely hidden.
  ASSERT_EQ(map.botDots.size(), game.scene().bots.size());
  EXPECT_EQ(map.botDots[0]->color, Minimap::kWeaker);
  EXPECT_EQ(map.botDots[1]->color, Minimap::kStronger);
  EXPECT_FALSE(map.botDots[2]->gameObject().activeSelf());
  const auto* rt = map.playerDot->gameObject().GetComponent<RectTransform>();
  // The midpoint of the two offsets is the dot's centre whatever its width. The player at 12.5 is
  // halfway to the edge at 25, hence a quarter of the map size.
  EXPECT_FLOAT_EQ((rt->offsetMin.x + rt->offsetMax.x) / 2, map.mapSize / 4);

  // A dead zone and a warning show as patches, and go when the zones go. The round's
  // own zones are out of the way.
  if (game.scene().deadZones) game.scene().deadZones->SetActive(false);
  GameObject& zone = game.world().CreateObject("zone");
  zone.setTag("DeathZone");
  zone.setPosition({-10.0f, 10.0f, 0.0f});
  zone.AddComponent<SpriteRenderer>()->size = {5.0f, 5.0f};
  // The warning is given no sprite or position, and still counts as a patch through its tag.
  GameObject& warning = game.world().CreateObject("warning");
  warning.setTag("WarningZone");
  game.world().Step();
  EXPECT_EQ(map.zonesShown(), 2u);
  zone.SetActive(false);
  warning.SetActive(false);
  game.world().Step();
  EXPECT_EQ(map.zonesShown(), 0u);
}

}  // namespace
}  // namespace ma

namespace ma {
namespace {

TEST_F(RoundMarks, FirstRoundHintsGoOnceFollowedAndNeverComeBack) {
  GameObject* steer = game.world().FindByName("hintSteer", true);
  GameObject* boost = game.world().FindByName("hintBoost", true);
  GameObject* bite = game.world().FindByName("hintBite", true);
  ASSERT_TRUE(steer && boost && bite);
  game.world().Step();
  EXPECT_TRUE(steer->activeSelf());
  EXPECT_TRUE(boost->activeSelf());
  EXPECT_TRUE(bite->activeSelf());

  // Each hint goes by its own action: steering here, the speed boost next. The bite is left
  // untried on purpose.
  game.world().input().SetAxis("Horizontal", 1.0f);
  game.world().Step();
  EXPECT_FALSE(steer->activeSelf());
  EXPECT_TRUE(boost->activeSelf());
  game.player().useTempSpeed();
  game.world().Step();
  EXPECT_FALSE(boost->activeSelf());
  EXPECT_TRUE(bite->activeSelf());
  // Two hints followed out of three store nothing yet.
  EXPECT_EQ(game.core.prefs().GetInt(FirstRoundHints::kDoneKey), 0);

  // The round ends before the bite was tried: the flag is stored all the same, and the
  // next round shows no hint.
  game.player().OnPlayerDeath();
  // The hints notice the end of the round in a frame, so the flag is read after this step.
  game.world().Step();
  EXPECT_EQ(game.core.prefs().GetInt(FirstRoundHints::kDoneKey), 1);
  game.logic().showInterface(GameLogic::INTERFACE_GAME);
  game.logic().setGameStatus(GameLogic::INTERFACE_GAME);
  game.logic().startNewGame();
  // The steering is released so that it cannot be what hides the steer hint in the new round.
  game.world().input().SetAxis("Horizontal", 0.0f);
  game.world().Step();
  EXPECT_FALSE(steer->activeSelf());
  EXPECT_FALSE(boost->activeSelf());
  EXPECT_FALSE(bite->activeSelf());
}

}  // namespace
}  // namespace ma

namespace ma {
namespace {

TEST_F(RoundMarks, BunchedBotsFadeTheWeakerNamesAndFarOnesStayClear) {
  NameDeclutter* declutter = game.scene().objGamePlay->GetComponent<NameDeclutter>();
  ASSERT_NE(declutter, nullptr);
  // Bots 0, 1 and 2 stand within about two units of one another and bot 3 ten units off. In a
  // bunch the higher level keeps its name clear, and equal levels go by pool order.
  game.PlaceBot(0, {0.0f, 0.0f, 0.0f}).botLevel = 3;
  game.PlaceBot(1, {1.0f, 0.2f, 0.0f}).botLevel = 5;
  game.PlaceBot(2, {-1.0f, -0.1f, 0.0f}).botLevel = 3;
  game.PlaceBot(3, {10.0f, 0.0f, 0.0f}).botLevel = 1;
  game.world().Step();
  EXPECT_TRUE(declutter->faded(0));   // under the stronger bot 1
  EXPECT_FALSE(declutter->faded(1));  // the strongest of the bunch
  EXPECT_TRUE(declutter->faded(2));   // as strong as bot 0, and later in the pool
  EXPECT_FALSE(declutter->faded(3));  // alone
  EXPECT_FLOAT_EQ(game.bot(0).txtBarName->color.a, NameDeclutter::kFadedAlpha);
  EXPECT_EQ(game.bot(0).txtBarName->gameObject().localScale(),
            (Vec2{NameDeclutter::kFadedScale, NameDeclutter::kFadedScale}));
  EXPECT_FLOAT_EQ(game.bot(1).txtBarName->color.a, 1.0f);

  // The levels stay as they were and distance alone changes. Bot 0 must get its full alpha and
  // scale back, so the values have to be written when a name clears as well as when it fades.
  game.PlaceBot(1, {0.0f, 8.0f, 0.0f});
  game.PlaceBot(2, {-8.0f, 0.0f, 0.0f});
  game.world().Step();
  EXPECT_FALSE(declutter->faded(0));
  EXPECT_FLOAT_EQ(game.bot(0).txtBarName->color.a, 1.0f);
  EXPECT_EQ(game.bot(0).txtBarName->gameObject().localScale(), (Vec2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace ma
