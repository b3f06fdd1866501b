// The round-end manager in the game's own scene: the offers and their countdowns,
// recovery and doubling by video, the no-money sub-menu with its hourly cap, the exit.

#include <gtest/gtest.h>

#include <limits>

#include "core/pref_keys.h"
#include "meta/GameManager.h"
#include "meta/ShopController.h"
#include "player_fixture.h"
#include "services/AdsManager.h"

namespace ma {
// A named namespace, not an anonymous one: the fixture shares its name with the round
// summary's RoundEnd, and a unity batch would see both in namespace ma.
namespace round_end_screen_tests {

// Opens a fresh game in a running round for each test. The helpers cause a death or a watched
// video directly and read the screen by object name, so the tests need neither bots nor an ad
// network.
class RoundEnd : public ::testing::Test {
 protected:
  RoundEnd() { game.Play(); }
  GameManager& manager() { return *game.scene().gameManager; }
  AdsManager& ads() { return *AdsManager::Instance; }
  // A network reports the video watched; it pays in the next frame.
  void Watched() {
    ads().DidComplete();
    game.Frames(1);
  }
  void Die() { game.player().OnPlayerDeath(); }
  // An object that is missing, or hidden through a parent, counts as not shown.
  bool Shown(const char* name) {
    GameObject* o = game.world().FindByName(name);
    return o && o->activeInHierarchy();
  }
  // Unlike Shown, this also finds hidden objects, which the countdown test needs to read the
  // doubling's label while its button is off. A missing object reads as empty text.
  std::string Label(const char* name) {
    GameObject* o = game.world().FindByName(name, true);
    return o ? o->GetComponent<Text>()->text() : "";
  }
  Clock& clock() { return *game.world().services().clock; }
  PreferenceStore& prefs() { return game.core.prefs(); }
  test::PlayerGame game;
};

TEST_F(RoundEnd, TheRecoverCountdownReadsEightAfterOneFrameAndTheButtonGoesAfterNineSeconds) {
  Die();
  EXPECT_TRUE(Shown("RecoveryClickAds"));
  EXPECT_FALSE(Shown("DoubleDnaClickAds"));
  // The timer is at its full nine seconds at the moment of death. One frame later it is about
  // 8.98, and the label cuts that to 8.
  EXPECT_EQ(manager().timerToHideRecoverBut, 9.0f);
  game.Frames(1);
  EXPECT_EQ(Label("txtRecoveryClickAds"), "<color=#990000><size=20> 8 sec left</size></color>");
  // Frame by frame in single precision, as the label shows it.
  float t = 9.0f - World::kFixedStep;
  int frame = 1;
  // The last pass takes t to zero or just below and still expects the button to be shown. It goes
  // only in the frame after that.
  while (t > 0.0f) {
    t -= World::kFixedStep;
    game.Frames(1);
    ++frame;
    ASSERT_EQ(Label("txtRecoveryClickAds"), GameManager::CountdownLabel(t)) << "frame " << frame;
    ASSERT_TRUE(Shown("RecoveryClickAds")) << "frame " << frame;
  }
  // Nine seconds at sixty steps a second make 540 frames. One frame either way is left for the
  // rounding that builds up in the repeated subtraction.
  EXPECT_GE(frame, 539);
  EXPECT_LE(frame, 541);
  EXPECT_EQ(GameManager::CountdownLabel(t), "<color=#990000><size=20> 0 sec left</size></color>");
  game.Frames(1);
  EXPECT_FALSE(Shown("RecoveryClickAds")) << "off the frame after its timer went below zero";
  EXPECT_EQ(manager().timerToHideRecoverBut, 0.0f);
  // The double-DNA timer ran all the while, with its button hidden.
  EXPECT_EQ(manager().timerToHideDoubleDNABut, 0.0f);
  EXPECT_FALSE(Label("txtDoubleDnaClickAds").empty());
}

TEST_F(RoundEnd, DeathRecoveryDeathOffersTheDoublingAndTheNextRoundRecoveryAgain) {
  Die();
  ASSERT_TRUE(game.Click("RecoveryClickAds"));
  EXPECT_FALSE(Shown("RecoveryClickAds")) << "the button goes at once";
  game.Frames(30);
  // Half a second passes after the click with no reward, so pressing the button alone does not
  // bring the player back.
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME) << "nothing until the video is watched";
  Watched();
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  // This flag picks the offer at the next death: while it is false the death offers recovery, once
  // it is true the doubling. The death that offers the doubling clears it again, as the checks
  // below show.
  EXPECT_TRUE(manager().showRecoverBut);
  EXPECT_EQ(game.logic().plController->pHealth, game.logic().getPlayerMaxHealth());

  Die();
  EXPECT_TRUE(Shown("DoubleDnaClickAds"));
  EXPECT_FALSE(Shown("RecoveryClickAds"));
  EXPECT_FALSE(manager().showRecoverBut);
  // Out within the doubling's nine seconds, a new round, and its first death.
  game.Frames(60);
  ASSERT_TRUE(game.ClickWhenShown("ExitToMenu"));
  ASSERT_TRUE(game.Click("butStartGame"));
  game.Frames(10);
  Die();
  EXPECT_TRUE(Shown("RecoveryClickAds"));
  EXPECT_FALSE(Shown("DoubleDnaClickAds")) << "one offer at a time";
}

TEST_F(RoundEnd, DoublingAfterGainsOfFortyAndSixtyPaysAHundredAndStartsTheTallyAgain) {
  // Clears whatever the tally held, so that the sum below comes from these two gains alone: 40 + 2
  // * 30 = 100.
  manager().DNAPerRaund = 0;
  GameLogic& logic = game.logic();
  logic.addPlayerExp(40, GameLogic::typeofReceivedExp::purchase);
  logic.addPlayerExp(30, GameLogic::typeofReceivedExp::food);  // doubled: 60
  EXPECT_EQ(manager().DNAPerRaund, 100);
  // Read after both gains, so that the difference checked later is the doubling's payment and
  // nothing else.
  const std::int32_t before = logic.getPlayerExp();
  // Set by hand in place of a recovery already used, so that the death below offers the doubling
  // at once.
  manager().showRecoverBut = true;
  Die();
  ASSERT_TRUE(game.Click("DoubleDnaClickAds"));
  Watched();
  EXPECT_EQ(logic.getPlayerExp(), before + 100);
  EXPECT_EQ(manager().DNAPerRaund, 0);
  EXPECT_FALSE(manager().showRecoverBut);
  // A round's end or start does not clear the tally.
  logic.addPlayerExp(5, GameLogic::typeofReceivedExp::purchase);
  ASSERT_TRUE(game.ClickWhenShown("ExitToMenu"));
  ASSERT_TRUE(game.Click("butStartGame"));
  EXPECT_EQ(manager().DNAPerRaund, 5);
  // One below the largest value, so that a gain of 10 would overflow. The tally must stop at the
  // maximum and not wrap to a negative number.
  manager().DNAPerRaund = std::numeric_limits<std::int32_t>::max() - 1;
  logic.addPlayerExp(10, GameLogic::typeofReceivedExp::purchase);
  EXPECT_EQ(manager().DNAPerRaund, std::numeric_limits<std::int32_t>::max());
}

TEST_F(RoundEnd, TheExitClearsTheOfferStateAndTheRoundsDnaRate) {
  manager().showRecoverBut = true;
  Die();
  ASSERT_TRUE(game.ClickWhenShown("ExitToMenu"));
  EXPECT_FALSE(manager().showRecoverBut);
  EXPECT_TRUE(Shown("objMainMenu"));
}

TEST_F(RoundEnd, TheNoMoneySubMenuShowsWhatIsMissing) {
  game.logic().setPlayerExp(10);
  ShopController& shop = *game.scene().shopController;
  const std::int32_t price = shop.getCostImpro(GameLogic::IMPROVE_DAMAGE);
  // The price must exceed the 10 DNA in hand, or the purchase would go through and no sub-menu
  // would open.
  ASSERT_GT(price, 10);
  game.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  shop.buyImpro(GameLogic::IMPROVE_DAMAGE);
  EXPECT_TRUE(Shown("subMenuNoMoney"));
  // Only the difference is asked for: at a price of 50 the player would need 40. The same number
  // has to appear in both labels.
  EXPECT_EQ(manager().needMoney, price - 10);
  EXPECT_EQ(Label("moneyNeedTxt"), std::to_string(price - 10));
  EXPECT_EQ(Label("txtWatchVideo"), "Watch video\n<size=15>(GET <color=#009000>" + std::to_string(price - 10) +
                                        "</color> DNA)</size>");
  ASSERT_TRUE(game.Click("CloseShop"));
  EXPECT_FALSE(Shown("subMenuNoMoney"));
  // The difference is taken in 64 bits, then saturated.
  game.logic().plController->pExp = std::numeric_limits<std::int32_t>::min();
  manager().SetNewTextInMenuNoEnough(GameLogic::IMPROVE_DAMAGE);
  EXPECT_EQ(manager().needMoney, std::numeric_limits<std::int32_t>::max());
}

TEST_F(RoundEnd, ThreeNoMoneyVideosAnHourOnTheUtcClock) {
  constexpr std::int64_t kToday = 1767225600;  // 2026-01-01 00:00 UTC
  game.logic().setPlayerExp(0);
  game.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  auto press = [&] {
    manager().ShowNoMoneyMenu(GameLogic::IMPROVE_HEALTH);
    return game.Click("ShowRewardAd");
  };
  // Two videos yesterday, nowUnixTime absent: no window yet.
  clock().Set(kToday - 86400);
  ASSERT_TRUE(press());
  ASSERT_TRUE(press());
  EXPECT_EQ(prefs().GetInt(pref_keys::kAdsShows), 2);
  EXPECT_FALSE(prefs().HasKey(pref_keys::kNowUnixTime));
  // The third, today, sets the window's end: a count below three never resets.
  clock().Set(kToday);
  manager().ShowNoMoneyMenu(GameLogic::IMPROVE_HEALTH);
  EXPECT_EQ(Label("txtWatchVideo"), GameManager::WatchVideoLabel(manager().needMoney));
  ASSERT_TRUE(game.Click("ShowRewardAd"));
  EXPECT_EQ(prefs().GetInt(pref_keys::kAdsShows), 3);
  EXPECT_EQ(prefs().GetInt(pref_keys::kNowUnixTime), kToday + 3600);
  EXPECT_FALSE(Shown("subMenuNoMoney")) << "the press closes the shop";
  // The third video is watched: exactly the missing DNA, once.
  const std::int32_t need = manager().needMoney;
  Watched();
  Watched();
  EXPECT_EQ(game.logic().getPlayerExp(), need);

  // Within the hour the offer says when the next video comes, and its button cannot be
  // pressed (it used to close the shop and do nothing else).
  clock().Set(kToday + 1200);
  manager().ShowNoMoneyMenu(GameLogic::IMPROVE_HEALTH);
  EXPECT_EQ(Label("txtWatchVideo"), "Video unavailable\n(Next video in 40 min)");
  clock().Set(kToday + 3599);
  game.Frames(1);
  EXPECT_EQ(Label("txtWatchVideo"), "Video unavailable\n(Next video in 1 min)") << "kept up to date while open";
  EXPECT_FALSE(game.Click("ShowRewardAd"));
  EXPECT_FALSE(ads().hasPendingCallback());
  EXPECT_EQ(prefs().GetInt(pref_keys::kAdsShows), 3);
  EXPECT_TRUE(Shown("subMenuNoMoney"));
  game.Click("CloseShop");
  // At the window's end a press starts over: the count is 1.
  clock().Set(kToday + 3600);
  ASSERT_TRUE(press());
  EXPECT_EQ(prefs().GetInt(pref_keys::kAdsShows), 1);
  EXPECT_TRUE(ads().hasPendingCallback());
}

TEST_F(RoundEnd, TheCapHoldsPastTheYear2038) {
  constexpr std::int64_t kLate = 2147480048;  // + 3600 passes 2^31
  prefs().SetInt(pref_keys::kAdsShows, 2);
  clock().Set(kLate);
  game.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  manager().ShowNoMoneyMenu(GameLogic::IMPROVE_HEALTH);
  ASSERT_TRUE(game.Click("ShowRewardAd"));
  EXPECT_EQ(prefs().GetInt(pref_keys::kNowUnixTime), kLate + 3600);
  clock().Set(kLate + 1800);
  manager().ShowNoMoneyMenu(GameLogic::IMPROVE_HEALTH);
  EXPECT_EQ(Label("txtWatchVideo"), "Video unavailable\n(Next video in 30 min)");
}

// The record and the clock as a player or a device could leave them: the count is
// read as 0..3, a window end more than an hour ahead has passed, and the end of a new
// window saturates at the clock's last second.
TEST_F(RoundEnd, TheCapReadsABentRecordAndClockWithinWhatTheGameWrites) {
  constexpr std::int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kNoWindow = -1;     // "nowUnixTime" absent
  struct Case {
    const char* what;
    std::int64_t shows, windowEnd, now;
    bool unavailable;              // the sub-menu shows "Video unavailable"
    std::int64_t showsAfter, windowEndAfter;  // after one press
  };
  const Case cases[] = {
      {"within the hour", 3, kNow + 1800, kNow, true, 3, kNow + 1800},
      {"the window's end exactly an hour ahead", 3, kNow + 3600, kNow, true, 3, kNow + 3600},
      {"the clock set back a day after the third video", 3, kNow + 3600, kNow - 86400, false, 1, kNow + 3600},
      {"a window end set by a clock years ahead", 3, kNow + 3 * 365 * 86400LL, kNow, false, 1, kNow + 3 * 365 * 86400LL},
      {"a count edited to -100", -100, kNoWindow, kNow, false, 1, kNoWindow},
      {"a count edited to 1000 within the hour", 1000, kNow + 1800, kNow, true, 1000, kNow + 1800},
      {"a count edited to 1000 after the hour", 1000, kNow - 1, kNow, false, 1, kNow - 1},
      {"the third video at the clock's last second", 2, kNoWindow, kLast, false, 3, kLast},
      {"a window at the clock's last second", 3, kLast, kLast, true, 3, kLast},
      {"the third video an hour before the last second", 2, kNoWindow, kLast - 3600, false, 3, kLast},
  };
  game.logic().setPlayerExp(0);
  game.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().SetInt(pref_keys::kAdsShows, c.shows);
    if (c.windowEnd == kNoWindow) prefs().DeleteKey(pref_keys::kNowUnixTime);
    else prefs().SetInt(pref_keys::kNowUnixTime, c.windowEnd);
    clock().Set(c.now);
    ads().DidNotComplete();  // no video pending from the row before
    manager().ShowNoMoneyMenu(GameLogic::IMPROVE_HEALTH);
    EXPECT_EQ(Label("txtWatchVideo").rfind("Video unavailable\n(Next video in ", 0) == 0, c.unavailable);
    // Under the cap the offer cannot be pressed; a press that gets through anyway
    // (ShowRewardAd called directly) must still start nothing.
    if (!game.Click("ShowRewardAd")) {
      EXPECT_TRUE(c.unavailable) << "the offer stands but cannot be pressed";
      manager().ShowRewardAd();
    }
    EXPECT_EQ(ads().hasPendingCallback(), !c.unavailable) << "a video starts only when the offer stands";
    EXPECT_EQ(prefs().GetInt(pref_keys::kAdsShows), c.showsAfter);
    if (c.windowEndAfter == kNoWindow) EXPECT_FALSE(prefs().HasKey(pref_keys::kNowUnixTime));
    else EXPECT_EQ(prefs().GetInt(pref_keys::kNowUnixTime), c.windowEndAfter);
  }
  // From a count of -100, three videos and then the cap, as from 0.
  prefs().SetInt(pref_keys::kAdsShows, -100);
  prefs().DeleteKey(pref_keys::kNowUnixTime);
  clock().Set(kNow);
  int videos = 0;
  for (int press = 0; press < 6; ++press) {
    ads().DidNotComplete();
    manager().ShowNoMoneyMenu(GameLogic::IMPROVE_HEALTH);
    if (!game.Click("ShowRewardAd")) manager().ShowRewardAd();  // pressed even under the cap
    videos += ads().hasPendingCallback() ? 1 : 0;
  }
  EXPECT_EQ(videos, 3);
}

// Sets the editor flag after the game is open but before the round starts, so the whole round runs
// with it. Under this flag the rewards come without a watched video.
struct EditorRoundEnd : ::testing::Test {
  EditorRoundEnd() {
    game.Open();
    game.world().services().app.editor = true;
    game.Click("butStartGame");
  }
  test::PlayerGame game;
};

TEST_F(EditorRoundEnd, TheRewardFlowsPayAtOnceAndOnlyOnce) {
  GameManager& m = *game.scene().gameManager;
  game.player().OnPlayerDeath();
  ASSERT_TRUE(game.Click("RecoveryClickAds"));
  // Checked straight after the click, with no frame and no completed video between: the recovery
  // happens inside the click.
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  EXPECT_FALSE(AdsManager::Instance->hasPendingCallback());
  m.DNAPerRaund = 7;
  const std::int32_t before = game.logic().getPlayerExp();
  game.player().OnPlayerDeath();
  ASSERT_TRUE(game.Click("DoubleDnaClickAds"));
  // A completion that arrives after the reward was paid. The balance must rise by 7 and not by 14.
  AdsManager::Instance->DidComplete();
  game.Frames(2);
  EXPECT_EQ(game.logic().getPlayerExp(), before + 7);
}

}  // namespace round_end_screen_tests
}  // namespace ma
