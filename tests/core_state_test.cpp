/*
 * Reads the running game through its JSON report and checks that screens, player and tuning values
 * come out under the expected keys. CoreStateJson takes the scene as it stands, so each test first
 * brings the game to a state and then asks for a new report. Numbers are compared through dump()
 * where their written form matters.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "app/reports/core_state.h"

namespace ma {
namespace {

TEST(CoreState, ReportsTheMainMenuAfterStartUp) {
  test::CoreGame game;
  const GameScene& s = game.Start();
  const auto state = CoreStateJson(s);
  EXPECT_EQ(state["gameStatus"], 0);
  EXPECT_EQ(state["screens"]["objMainMenu"], true);
  EXPECT_EQ(state["screens"]["objUIMonster"], true);
  EXPECT_EQ(state["screens"]["objGamePlay"], false);
  EXPECT_EQ(state["screens"]["objGameInterface"], false);
  EXPECT_EQ(state["screens"]["objEndGameMenu"], false);
  EXPECT_EQ(state["screens"]["objRecommendGame"], false);
  EXPECT_EQ(state["player"]["pHealth"], 100.0);
  EXPECT_EQ(state["player"]["pMaxHealth"], 100.0);
  EXPECT_EQ(state["player"]["pExp"], 0);
  EXPECT_EQ(state["player"]["plLevel"], 1);
  for (const char* k : {"pImprDamage", "pImprHealth", "pImprSpeed", "pImprFreq"}) EXPECT_EQ(state["player"][k], 0) << k;
  EXPECT_EQ(state["txtPlayerNickName"], "Player");
  // Floats read as the designer wrote them.
  EXPECT_EQ(state["RemoteSettingHelper"]["biteButtonTimer"].dump(), "0.01");
  EXPECT_EQ(state["RemoteSettingHelper"]["coefficientsGrowthSpeed"].dump(), "[1.17,1.17,1.17]");
  // The first monster's values, written by the roster at start.
  EXPECT_EQ(state["All_Variables"]["improHealthCoef"].dump(), "0.12");
  EXPECT_EQ(state["All_Variables"]["standartMaxHp"], 100);
  // The exact sizes make a field added to or dropped from either group fail here, even if no other
  // check names it.
  EXPECT_EQ(state["All_Variables"].size(), 19u);
  EXPECT_EQ(state["RemoteSettingHelper"].size(), 21u);
}

// A document replaces the whole remote group: what it names is taken over, and biteButtonTimer,
// which it leaves out, falls from 0.01 to 0.
TEST(CoreState, ARemoteDocumentShowsOnTheNextFrame) {
  test::CoreGame game;
  const GameScene& s = game.Start();
  game.remote.Offer({{"baseCostMaxHealth", "100,150,200"},
                     {"baseCostDamage", "120,160,220"},
                     {"baseCostSpeed", "1,2,3"},
                     {"coefficientsGrowthMaxHealth", "1.1,1.1,1.1"},
                     {"coefficientsGrowthDamage", "1.1,1.1,1.1"},
                     {"coefficientsGrowthSpeed", "1.1,1.1,1.1"},
                     {"DNAforFoodMonster", 50},
                     {"foodMultiplierToIncreaseDna", "2.5"}});
  // Polling is hung on the end of a frame, so the single Step below both runs the frame and
  // applies the offered document.
  game.world().AddAfterFrame([&] { game.remote.Poll(); });
  game.world().Step();
  const auto state = CoreStateJson(s);
  const auto& r = state["RemoteSettingHelper"];
  EXPECT_EQ(r["DNAforFoodMonster"], 50);
  EXPECT_EQ(r["foodMultiply"], 2.5);
  // The text "120,160,220" is kept as it came under sBaseCostDamage and also parsed into floats
  // here, hence the 120.0 form.
  EXPECT_EQ(r["baseCostDamage"].dump(), "[120.0,160.0,220.0]");
  EXPECT_EQ(r["sBaseCostDamage"], "120,160,220");
  EXPECT_EQ(r["coefficientsGrowthSpeed"].dump(), "[1.1,1.1,1.1]");
  EXPECT_EQ(r["biteButtonTimer"], 0.0);
  EXPECT_EQ(state["All_Variables"]["standartSpeed"], 8.0);
}

// The report is taken right after the click, without a frame between, because the click itself
// changes status and screens.
TEST(CoreState, ThePlayButtonShowsStatusTwo) {
  test::CoreGame game;
  const GameScene& s = game.Start();
  s.butStartGame->Click();
  const auto state = CoreStateJson(s);
  EXPECT_EQ(state["gameStatus"], 2);
  EXPECT_EQ(state["screens"]["objGamePlay"], true);
  EXPECT_EQ(state["screens"]["objParticleBubbles"], true);
  EXPECT_EQ(state["screens"]["objMainMenu"], false);
}

}  // namespace
}  // namespace ma
