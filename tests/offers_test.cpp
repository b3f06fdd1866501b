// What the offers say and do on the game's own scene: the doubling names its amount,
// an offer without a video says so and cannot be pressed, the no-money cap says when
// the next video comes, a skipped video says it paid nothing, and once the no-money
// video has paid the purchase the player asked for is asked again. The round summary:
// the best time and the best DNA on lines of their own, and what a new best beat.

#include <gtest/gtest.h>

#include "core/dna_text.h"
#include "core/pref_keys.h"
#include "hud/RoundSummaryPanel.h"
#include "hud/RoundTally.h"
#include "meta/GameManager.h"
#include "meta/VideoSkippedNotice.h"
#include "player_fixture.h"
#include "services/AdsManager.h"

namespace ma {
namespace {

class Offers : public ::testing::Test {
 protected:
  Offers() { game.Play(); }
  GameManager& manager() { return *game.scene().gameManager; }
  bool Shown(const char* name) {
    GameObject* o = game.world().FindByName(name);
    return o && o->activeInHierarchy();
  }
  bool Clickable(const char* name) {
    GameObject* o = game.world().FindByName(name, true);
    return o && o->GetComponent<Button>() && o->GetComponent<Button>()->clickable();
  }
  // The caption over an offer's countdown.
  std::string Caption(const char* offer) {
    GameObject* o = game.world().FindByName(offer, true);
    GameObject* c = o ? o->FindChild("Caption") : nullptr;
    return c ? c->GetComponent<Text>()->text() : "";
  }
  std::string Label(const char* name) {
    GameObject* o = game.world().FindByName(name, true);
    return o ? o->GetComponent<Text>()->text() : "";
  }
  void Watched() {
    AdsManager::Instance->DidComplete();
    game.Frames(1);
  }
  // A death, a recovery by video, a death again: the doubling is on offer.
  void ToTheDoubling() {
    game.player().OnPlayerDeath();
    ASSERT_TRUE(game.Click("RecoveryClickAds"));
    Watched();
    game.player().OnPlayerDeath();
    ASSERT_TRUE(Shown("DoubleDnaClickAds"));
  }
  test::PlayerGame game;
};

TEST(DnaTextRule, GroupsUpToTheLongestThenAShortForm) {
  struct Case {
    std::int64_t amount;
    const char* text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1332, "1\u00a0332"},
               {412000, "412\u00a0000"},
               {9'999'999, "9\u00a0999\u00a0999"},
               {10'000'000, "10.0M"},
               {12'399'999, "12.3M"},
               {999'999'999, "999.9M"},
               {2'147'483'647, "2.1B"},
               {-5, "-5"}};
  for (const Case& c : cases) EXPECT_EQ(DnaText(c.amount), c.text) << c.amount;
}

TEST_F(Offers, TheDoublingSaysWhatItPaysAndPaysThat) {
  ToTheDoubling();
  manager().DNAPerRaund = 412;
  game.Frames(1);
  EXPECT_EQ(Caption("DoubleDnaClickAds"), "WATCH: +412 DNA");
  const std::int32_t before = game.logic().getPlayerExp();
  ASSERT_TRUE(game.Click("DoubleDnaClickAds"));
  Watched();
  EXPECT_EQ(game.logic().getPlayerExp(), before + 412) << "exactly what the button said";
  // The summary keeps the round's own DNA and shows the bonus on its own line.
  game.Frames(1);
  EXPECT_EQ(game.scene().roundTally->figures().dnaBonus, 412);
  EXPECT_EQ(Label("txtSummaryBonus"), "+412");
  EXPECT_EQ(Label("txtSummaryDna"), "+" + DnaText(game.scene().roundTally->figures().dnaGained));
}

TEST_F(Offers, WithoutAVideoTheOffersSaySoAndCannotBePressed) {
  game.core.networkB().ready = false;
  game.player().OnPlayerDeath();
  game.Frames(1);
  EXPECT_TRUE(Shown("RecoveryClickAds"));
  EXPECT_EQ(Caption("RecoveryClickAds"), GameManager::kNoVideo);
  EXPECT_FALSE(Clickable("RecoveryClickAds"));
  EXPECT_FALSE(game.Click("RecoveryClickAds"));
  EXPECT_FALSE(AdsManager::Instance->hasPendingCallback());
  // A video comes while the offer counts down: it can be taken.
  game.core.networkB().ready = true;
  game.Frames(1);
  EXPECT_EQ(Caption("RecoveryClickAds"), GameManager::kRecoverCaption);
  EXPECT_TRUE(game.Click("RecoveryClickAds"));
}

TEST_F(Offers, TheNoMoneyOfferWithoutAVideoSaysSo) {
  game.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  game.core.networkB().ready = false;
  manager().ShowNoMoneyMenu(GameLogic::IMPROVE_DAMAGE);
  EXPECT_EQ(Label("txtWatchVideo"), GameManager::kNoVideo);
  EXPECT_FALSE(game.Click("ShowRewardAd"));
  EXPECT_EQ(game.core.prefs().GetInt(pref_keys::kAdsShows), 0) << "no video started, none counted";
}

TEST_F(Offers, ASkippedVideoSaysItPaidNothingForAMoment) {
  game.player().OnPlayerDeath();
  ASSERT_TRUE(game.Click("RecoveryClickAds"));
  EXPECT_FALSE(Shown("objVideoSkipped"));
  game.core.networkB().Report(AdNetworkB::ShowResult::Skipped);
  game.Frames(2);  // counted in the service's frame step, seen in the next
  EXPECT_TRUE(Shown("objVideoSkipped"));
  EXPECT_EQ(Label("txtVideoSkipped"), "Video skipped: no reward");
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME) << "nothing paid";
  game.Frames(static_cast<int>(VideoSkippedNotice::kSeconds * 60.0f) + 2);
  EXPECT_FALSE(Shown("objVideoSkipped"));
}

TEST_F(Offers, AfterTheNoMoneyVideoPaysThePurchaseIsAskedAgain) {
  game.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  game.logic().setPlayerExp(30);
  const std::int32_t level = game.logic().getPlayerImprove(GameLogic::IMPROVE_SPEED);
  ASSERT_TRUE(game.Click("buyImpro3"));
  ASSERT_TRUE(Shown("subMenuNoMoney"));
  ASSERT_TRUE(game.Click("ShowRewardAd"));
  EXPECT_FALSE(Shown("subConfirmMenuBuy"));
  Watched();
  game.Frames(1);
  // The question again, with the money now there.
  ASSERT_TRUE(Shown("subConfirmMenuBuy"));
  EXPECT_EQ(Label("subConfirmText"), "Do you really want to improve your <color=green>speed</color>?");
  EXPECT_EQ(Label("subConfirmCost"), std::to_string(game.logic().getPlayerExp()));
  ASSERT_TRUE(game.Click("confirmMenuAccept"));
  EXPECT_EQ(game.logic().getPlayerImprove(GameLogic::IMPROVE_SPEED), level + 1);
  EXPECT_EQ(game.logic().getPlayerExp(), 0);
}

TEST_F(Offers, ANoMoneyVideoThatPaysDuringARoundOnlyPays) {
  game.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  game.logic().setPlayerExp(30);
  ASSERT_TRUE(game.Click("buyImpro1"));
  ASSERT_TRUE(game.Click("ShowRewardAd"));
  ASSERT_TRUE(game.Click("butStartGame"));
  Watched();
  game.Frames(1);
  EXPECT_FALSE(Shown("subConfirmMenuBuy"));
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  EXPECT_GT(game.logic().getPlayerExp(), 30);
}

TEST_F(Offers, FoodEatenInTheFrameOfTheDeathIsTheRoundsNotABonus) {
  const std::int32_t before = game.logic().getPlayerExp();
  game.player().eatFood(*game.scene().food[0]);
  game.player().OnPlayerDeath();
  game.Frames(2);
  const RoundFigures& f = game.scene().roundTally->figures();
  EXPECT_EQ(f.dnaGained, game.logic().getPlayerExp() - before);
  EXPECT_GT(f.dnaGained, 0);
  EXPECT_EQ(f.dnaBonus, 0);
  EXPECT_EQ(Label("txtSummaryBonus"), "\u2014");
}

TEST(RoundSummaryText, NamesWhatANewBestBeatAndKeepsTheLevelWithItsNumber) {
  EXPECT_EQ(RoundSummaryPanel::NewBest(true, false), "New best time!");
  EXPECT_EQ(RoundSummaryPanel::NewBest(false, true), "New best DNA!");
  EXPECT_EQ(RoundSummaryPanel::NewBest(true, true), "New best time and DNA!");
  EXPECT_EQ(RoundSummaryPanel::NewBest(false, false), "");
  RoundEnd end;
  end.kind = RoundEnd::Kind::Bot;
  end.name = "MaxTheGamer";
  end.level = 2;
  EXPECT_EQ(RoundSummaryPanel::EndedBy(end), "MaxTheGamer (level\u00a02)");
}

TEST(RoundSummaryBest, TheBestTimeAndTheBestDnaComeFromDifferentRoundsEachWithItsLabel) {
  test::PlayerGame game;
  // The best so far: a long round with little DNA.
  game.core.prefs().SetInt(pref_keys::kFirstStart, 1);  // a record from earlier runs
  game.core.prefs().SetInt(RoundTally::kBestSecondsKey, 100);
  game.core.prefs().SetInt(RoundTally::kBestDnaKey, 5);
  game.Play();
  game.Frames(60);
  game.logic().addPlayerExp(20, GameLogic::typeofReceivedExp::food);
  game.Frames(1);
  game.player().OnPlayerDeath();
  game.Frames(2);
  auto label = [&](const char* name) { return game.world().FindByName(name, true)->GetComponent<Text>()->text(); };
  EXPECT_EQ(label("txtSummaryBestTime"), "1:40") << "the long round's time";
  EXPECT_EQ(label("txtSummaryBestDna"), "40") << "this round's DNA (20, doubled as food)";
  EXPECT_EQ(label("txtSummaryNewBest"), "New best DNA!");
}

}  // namespace
}  // namespace ma
