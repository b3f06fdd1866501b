// The main menu's controls: the sound switch and the stored setting at start-up, start
// over, the social page, and the way back from a finished round with the rating rule;
// and the rating prompt itself.

#include <gtest/gtest.h>

#include <string>

#include "core/All_Variables.h"
#include "core/pref_keys.h"
#include "meta/MarkController.h"
#include "meta/MenuInterfaceController.h"
#include "meta/MonstersManager.h"
#include "meta/SoundManager.h"
#include "meta/store_page.h"
#include "player_fixture.h"
#include "art/generated_sound.h"
#include "services/AdsManager.h"

namespace ma::test {
namespace {

using pref_keys::kDataRateShowCount;
using pref_keys::kNextShow;
using pref_keys::kTempStar;

// The config holds only a pointer to the sound library, so the library is a function-local static:
// it is built once, on the first call, and outlives every game opened with the returned config. A
// plain local would leave that pointer dangling.
SceneConfig WithSounds() {
  static const SoundLibrary lib = GenerateSounds();
  SceneConfig c = PlayerScene();
  c.sounds = &lib;
  return c;
}

std::string Picture(PlayerGame& g, const char* name) {
  GameObject* o = g.world().FindByName(name, true);
  const Image* img = o ? o->GetComponent<Image>() : nullptr;
  return img ? img->picture : std::string("<none>");
}

// Asks for activeInHierarchy, so an object that is itself on but sits under a hidden parent counts
// as not shown. A name that finds nothing also gives false, so a check that something is hidden
// means most when the same name is seen shown elsewhere in the test.
bool Shown(PlayerGame& g, const char* name) {
  GameObject* o = g.world().FindByName(name, true);
  return o && o->activeInHierarchy();
}

TEST(MenuSound, TheStoredSettingIsAppliedAtStartUp) {
  struct Case {
    const char* name;
    // Empty means the key is never written, which is a different start from a stored 0.
    std::optional<std::int64_t> stored;
    bool on;
    bool firstStart = false;  // an empty record: the reset stores sound on
  };
  // Only a stored 1 turns the sound on: 2 is muted just like 0, and so is a missing key once the
  // first start is past. The last row leaves the first-start mark out as well, so the reset runs
  // and the sound ends up on.
  for (const Case& c : {Case{"absent", std::nullopt, false}, Case{"on", 1, true}, Case{"off", 0, false},
                        Case{"other", 2, false}, Case{"first start", std::nullopt, true, true}}) {
    SCOPED_TRACE(c.name);
    // The record is filled before Start because the setting is read at start-up. It is declared
    // before the game, so it is also destroyed after it, and the game's pointer to it stays valid.
    MemoryPreferenceStore record;
    if (!c.firstStart) record.SetInt(pref_keys::kFirstStart, 1);  // no first-start reset
    if (c.stored) record.SetInt(pref_keys::kSettingsSound, *c.stored);
    CoreGame game(&record);
    game.Start();
    const SoundManager& sound = *SoundManager::LinkOnObj;
    EXPECT_EQ(sound.sourceBackground->mute(), !c.on);
    EXPECT_EQ(sound.sourceSound->mute(), !c.on);
    GameObject* button = game.world().FindByName("changeSoundSettings");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponent<Image>()->picture, c.on ? "ui/soundOn" : "ui/soundOff");
  }
}

TEST(MenuSound, TheSwitchFlipsTheSettingAndTheMute) {
  PlayerGame g;
  g.Open(WithSounds());
  // The two presses below only make sense from a known start: the first takes the setting from 1
  // to 0, the second from 0 back to 1.
  ASSERT_EQ(g.core.prefs().GetInt(pref_keys::kSettingsSound), 1);  // the first start stores 1
  SoundManager& sound = *SoundManager::LinkOnObj;
  ASSERT_TRUE(g.Click("changeSoundSettings"));
  EXPECT_EQ(g.core.prefs().GetInt(pref_keys::kSettingsSound), 0);
  EXPECT_TRUE(sound.sourceBackground->mute());
  EXPECT_TRUE(sound.sourceBackground->isPlaying());  // the menu tune runs on, silent
  EXPECT_EQ(Picture(g, "changeSoundSettings"), "ui/soundOff");
  ASSERT_TRUE(g.Click("changeSoundSettings"));
  EXPECT_EQ(g.core.prefs().GetInt(pref_keys::kSettingsSound), 1);
  EXPECT_FALSE(sound.sourceSound->mute());
  EXPECT_EQ(Picture(g, "changeSoundSettings"), "ui/soundOn");
}

// The pause menu's switch is the menu's own: back at the menu, its button shows what
// the setting and the two sources say.
TEST(MenuSound, ThePauseMenusSwitchLeavesTheMenuButtonRight) {
  PlayerGame g;
  g.Open(WithSounds());
  ASSERT_EQ(g.core.prefs().GetInt(pref_keys::kSettingsSound), 1);
  const SoundManager& sound = *SoundManager::LinkOnObj;
  // The order matters. The setting starts at 1 and each pass presses the pause menu's switch
  // exactly once, so the first pass must end switched off and the second switched on. Each pass
  // also ends on the menu, from where the next one can start a round.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "switched on" : "switched off");
    ASSERT_TRUE(g.Click("butStartGame"));
    ASSERT_TRUE(g.Click("btnPause"));
    ASSERT_TRUE(g.Click("btnSwitchSound"));
    ASSERT_TRUE(g.Click("btnPauseToMenu"));
    ASSERT_TRUE(g.scene().objMainMenu->activeSelf());
    EXPECT_EQ(g.core.prefs().GetInt(pref_keys::kSettingsSound), on ? 1 : 0);
    EXPECT_EQ(sound.sourceBackground->mute(), !on);
    EXPECT_EQ(sound.sourceSound->mute(), !on);
    EXPECT_EQ(Picture(g, "changeSoundSettings"), on ? "ui/soundOn" : "ui/soundOff");
  }
}

TEST(MenuSound, EveryMenuControlClicks) {
  PlayerGame g;
  g.Open(WithSounds());
  AudioSource& effects = *SoundManager::LinkOnObj->sourceSound;
  // The names are in an order that keeps each one pressable: the cancel needs the confirmation
  // that butAgainGame opens, and the star and the close need the prompt that ShowMarkMenu opens.
  // The sound switch is last and mutes the source, yet its click is still counted, because a muted
  // source goes on playing.
  for (const char* name : {"butAgainGame", "newAgainGameCancel", "ShowMarkMenu", "clickOnStar2", "clickOnButClose",
                           "ClickOnSocialButton", "changeSoundSettings"}) {
    SCOPED_TRACE(name);
    const int plays = effects.playCount();
    ASSERT_TRUE(g.Click(name));
    EXPECT_EQ(effects.playCount(), plays + 1);
    EXPECT_EQ(effects.clip->name, "sfx/click");
  }
  // The round's own buttons keep their sounds: the bite's attack is not cut by a click.
  ASSERT_TRUE(g.Click("butStartGame"));
  // Read again after butStartGame, so that whatever starting the round played is not charged to
  // the speed button.
  const int plays = effects.playCount();
  ASSERT_TRUE(g.Click("btnTempSpeed"));
  EXPECT_EQ(effects.playCount(), plays);
}

TEST(MenuStartOver, ConfirmationHidesTheMonsterAndCancelBringsItBack) {
  PlayerGame g;
  g.Open();
  EXPECT_FALSE(Shown(g, "subMenuAgainGame"));
  ASSERT_TRUE(g.Click("butAgainGame"));
  EXPECT_TRUE(Shown(g, "subMenuAgainGame"));
  EXPECT_FALSE(g.scene().objUIMonster->activeSelf());
  ASSERT_TRUE(g.Click("newAgainGameCancel"));
  EXPECT_FALSE(Shown(g, "subMenuAgainGame"));
  EXPECT_TRUE(g.scene().objUIMonster->activeSelf());
}

TEST(MenuStartOver, TheWatchedVideoResetsTheWholeRecord) {
  PlayerGame g;
  g.core.services().app.editor = true;  // the reward runs at once
  g.Open();
  PreferenceStore& prefs = g.core.prefs();
  // The values go straight into the store, and the two calls after them carry them to the player
  // and the nickname label. Without that the player could already hold the starting values, and
  // the checks on pExp and pImprDamage would pass with no reset at all.
  prefs.SetInt(pref_keys::kDataExp, 618);
  prefs.SetInt(pref_keys::kImproDamage, 5);
  prefs.SetString(pref_keys::kDataName, "Rex");
  prefs.SetInt(pref_keys::kSettingsSound, 0);
  g.logic().loadPlayerData();
  g.logic().updateNickName();
  ASSERT_TRUE(g.Click("butAgainGame"));
  ASSERT_TRUE(g.Click("newAgainGameOk"));
  EXPECT_EQ(prefs.GetInt(pref_keys::kDataExp), All_Variables::startValueExp);
  EXPECT_EQ(prefs.GetInt(pref_keys::kImproDamage), 0);
  // The name's key is removed, not set to an empty string, and the label then falls back to
  // "Player".
  EXPECT_FALSE(prefs.HasKey(pref_keys::kDataName));
  EXPECT_EQ(prefs.GetInt(pref_keys::kSettingsSound), 1);
  EXPECT_EQ(g.player().pExp, All_Variables::startValueExp);
  EXPECT_EQ(g.player().pImprDamage, 0);
  EXPECT_EQ(g.scene().txtPlayerNickName->text(), "Player");
  EXPECT_FALSE(SoundManager::LinkOnObj->sourceBackground->mute());
  EXPECT_FALSE(Shown(g, "subMenuAgainGame"));
  EXPECT_TRUE(g.scene().objUIMonster->activeSelf());
}

TEST(MenuStartOver, TheRosterGoesBackToTheFirstMonster) {
  PlayerGame g;
  g.core.services().app.editor = true;
  g.Open();
  ASSERT_NE(MonstersManager::Link, nullptr);
  PreferenceStore& prefs = g.core.prefs();
  prefs.SetInt(pref_keys::kLevel, 30);
  prefs.SetInt(pref_keys::kOpenedSecMonster, 1);
  ASSERT_TRUE(g.Click("ButtonRight"));
  // The second monster has to be the selected one before the reset, otherwise finding 0 afterwards
  // would prove nothing.
  ASSERT_EQ(MonstersManager::Link->currentMonster, 1);
  ASSERT_TRUE(g.Click("butAgainGame"));
  ASSERT_TRUE(g.Click("newAgainGameOk"));
  EXPECT_EQ(MonstersManager::Link->currentMonster, 0);
  EXPECT_EQ(prefs.GetInt(pref_keys::kLastMonster), 0);
  EXPECT_FALSE(prefs.HasKey(pref_keys::kOpenedSecMonster));
}

// The best level goes with the record: the second monster is locked again at once, as
// it is after a restart.
TEST(MenuStartOver, TheBestLevelGoesWithTheRecord) {
  PlayerGame g;
  g.Open();
  PreferenceStore& prefs = g.core.prefs();
  prefs.SetInt(pref_keys::kLevel, 30);
  prefs.SetInt(pref_keys::kOpenedSecMonster, 1);
  // Loading carries the stored level of 30 into mainLevel, so the test can see the reset lower
  // both the stored value and the one in memory.
  g.logic().loadPlayerData();
  ASSERT_EQ(MonstersManager::Link->mainLevel, 30);
  ASSERT_TRUE(g.Click("butAgainGame"));
  ASSERT_TRUE(g.Click("newAgainGameOk"));
  // The editor flag is not set here, so pressing the button only starts the offer. The test
  // reports the video as completed itself and steps one frame before it looks for the reward.
  AdsManager::Instance->DidComplete();
  g.Frames(1);
  ASSERT_EQ(prefs.GetInt(pref_keys::kDataExp), All_Variables::startValueExp) << "the video paid";
  EXPECT_EQ(MonstersManager::Link->mainLevel, g.logic().getPlayerLevel());
  EXPECT_EQ(prefs.GetInt(pref_keys::kLevel), g.logic().getPlayerLevel());
  ASSERT_TRUE(g.Click("ButtonRight"));
  EXPECT_TRUE(Shown(g, "LockSecondMonster"));
  EXPECT_FALSE(Shown(g, "unlockSecondMonster")) << "not ready to unlock";
}

TEST(MenuStartOver, WithoutAWatchedVideoNothingChanges) {
  PlayerGame g;
  g.Open();
  g.core.prefs().SetInt(pref_keys::kDataExp, 618);
  ASSERT_TRUE(g.Click("butAgainGame"));
  // The result of the press is left unchecked on purpose: what counts is that, with no completed
  // video after it, the record keeps its 618 and the confirmation stays open.
  g.Click("newAgainGameOk");
  EXPECT_EQ(g.core.prefs().GetInt(pref_keys::kDataExp), 618);
  EXPECT_TRUE(Shown(g, "subMenuAgainGame"));
}

TEST(MenuSocial, OpensTheSocialPageThroughTheOpener) {
  PlayerGame g;
  g.Open();
  ASSERT_TRUE(g.Click("ClickOnSocialButton"));
  ASSERT_EQ(g.core.url().opened.size(), 1u);
  EXPECT_EQ(g.core.url().opened[0], g.core.services().app.socialPageUrl);
}

class RatingPrompt : public ::testing::Test {
 protected:
  // Every test of this fixture begins inside a running round, so it can let the player die
  // straight away.
  void SetUp() override { g.Play(); }
  PreferenceStore& prefs() { return g.core.prefs(); }
  // Needs a running round and leaves the game on the menu, so a caller that wants another death
  // must press butStartGame first. The ASSERT inside ends only this helper, not the test that
  // called it, which is why callers check the menu themselves afterwards.
  void DieAndGoBack() {
    g.logic().setPlayerHealth(0.0f);
    ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  }
  std::vector<std::string> Stars() {
    std::vector<std::string> pictures;
    for (int i = 0; i < 5; ++i) pictures.push_back(Picture(g, ("clickOnStar" + std::to_string(i)).c_str()));
    return pictures;
  }
  PlayerGame g;
};

TEST_F(RatingPrompt, ComesOverTheMenuAfterTheFifteenthDeathNeverOverTheGameOverPanel) {
  for (int death = 1; death <= 14; ++death) {
    DieAndGoBack();
    ASSERT_FALSE(Shown(g, "subMenuMark")) << death;
    ASSERT_TRUE(g.scene().objMainMenu->activeSelf());
    ASSERT_TRUE(g.Click("butStartGame"));
  }
  // The fifteenth death is written out instead of using DieAndGoBack because the count has to be
  // read between the death and the way back: it is 15 on the game-over panel, and showing the
  // prompt sets it to 0.
  g.logic().setPlayerHealth(0.0f);
  EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 15);
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  EXPECT_TRUE(Shown(g, "subMenuMark"));
  EXPECT_TRUE(Shown(g, "subMenuGive"));
  EXPECT_FALSE(Shown(g, "subMenuCallBack"));
  // Over the menu: the game-over panel is gone, and so is the menu's figure under it.
  EXPECT_TRUE(g.scene().objMainMenu->activeSelf());
  EXPECT_FALSE(g.scene().objEndGameMenu->activeSelf());
  EXPECT_FALSE(g.scene().objMenuMonster->activeSelf());
  EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 0);
  EXPECT_EQ(Stars(), std::vector<std::string>(5, "ui/starEmpty"));
  // The OK button stays disabled until a star is pressed.
  EXPECT_FALSE(g.world().FindByName("clickOnButMark")->GetComponent<Button>()->interactable);
  // Closing it leaves the player on the menu, the figure back.
  ASSERT_TRUE(g.Click("clickOnButClose"));
  EXPECT_FALSE(Shown(g, "subMenuMark"));
  EXPECT_TRUE(g.scene().objMainMenu->activeSelf());
  EXPECT_TRUE(g.scene().objMenuMonster->activeSelf());
}

// Playing again is not a way back to the menu: a due prompt waits for the next one,
// and the menu button is one.
TEST_F(RatingPrompt, WaitsThroughPlayAgainAndComesWithTheMenuButton) {
  // A stored 14 stands for fourteen earlier deaths, so the next one makes the prompt due.
  prefs().SetInt(kDataRateShowCount, 14);
  g.logic().setPlayerHealth(0.0f);
  EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 15);
  ASSERT_TRUE(g.ClickWhenShown("TryAgain"));
  EXPECT_FALSE(Shown(g, "subMenuMark"));
  EXPECT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  // The count is neither shown nor cleared by playing again; staying at 15 is what keeps the
  // prompt due for the next return to the menu.
  EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 15);
  g.logic().setPlayerHealth(0.0f);
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  EXPECT_TRUE(Shown(g, "subMenuMark"));
  EXPECT_TRUE(g.scene().objMainMenu->activeSelf());
  EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 0);
}

TEST_F(RatingPrompt, ThreeStarsShowTheFeedbackPanelFourOpenTheStore) {
  struct Case {
    // A zero-based index: 2 is the third star and leads to the feedback panel, 3 is the fourth and
    // leads to the store page.
    int star;
    bool store;
  };
  for (const Case& c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.star);
    // Addresses pile up in the opener over the test, so the list is emptied for each case to count
    // on its own.
    g.core.url().opened.clear();
    g.scene().markController->showMarkMenu();
    ASSERT_TRUE(g.Click(("clickOnStar" + std::to_string(c.star)).c_str()));
    std::vector<std::string> expected(5, "ui/starEmpty");
    // Pressing a star fills it and all before it: for index 2, stars 0, 1 and 2 are full while 3
    // and 4 stay empty.
    for (int i = 0; i <= c.star; ++i) expected[static_cast<std::size_t>(i)] = "ui/starFull";
    EXPECT_EQ(Stars(), expected);
    EXPECT_EQ(prefs().GetInt(kTempStar), c.star);
    ASSERT_TRUE(g.Click("clickOnButMark"));
    EXPECT_FALSE(prefs().HasKey(kTempStar));
    EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 999);
    // Checked before the feedback panel is closed, because closing stores 15 under the same key.
    EXPECT_EQ(prefs().GetInt(kNextShow), 25);
    if (c.store) {
      ASSERT_EQ(g.core.url().opened.size(), 1u);
      EXPECT_EQ(g.core.url().opened[0],
                StorePageUrl(g.core.services().app.storePagePrefix, g.core.services().app.identifier));
      EXPECT_FALSE(Shown(g, "subMenuMark"));
    } else {
      EXPECT_TRUE(g.core.url().opened.empty());
      EXPECT_TRUE(Shown(g, "subMenuMark"));
      EXPECT_FALSE(Shown(g, "subMenuGive"));
      EXPECT_TRUE(Shown(g, "subMenuCallBack"));
      ASSERT_TRUE(g.Click("clickOnButClose"));
    }
  }
}

TEST_F(RatingPrompt, CloseKeepsTheStarAndPostponesByFifteenDeaths) {
  g.scene().markController->showMarkMenu();
  ASSERT_TRUE(g.Click("clickOnStar0"));
  ASSERT_TRUE(g.Click("clickOnButClose"));
  EXPECT_FALSE(Shown(g, "subMenuMark"));
  EXPECT_EQ(prefs().GetInt(kNextShow), 15);
  EXPECT_TRUE(prefs().HasKey(kTempStar));
}

TEST_F(RatingPrompt, OkWithoutAStoredStarOnlyCloses) {
  g.scene().markController->showMarkMenu();
  prefs().DeleteKey(kTempStar);
  // Called directly because the OK button cannot be pressed without a star. With no star stored it
  // must not count as a rating, so kNextShow stays unwritten and no page opens.
  g.scene().markController->clickOnButMark();
  EXPECT_FALSE(Shown(g, "subMenuMark"));
  EXPECT_FALSE(prefs().HasKey(kNextShow));
  EXPECT_TRUE(g.core.url().opened.empty());
}

TEST_F(RatingPrompt, AfterARatingTheCountStopsAndTheMenuComesStraightBack) {
  prefs().SetInt(kDataRateShowCount, 999);
  prefs().SetInt(kNextShow, 25);
  // Thirty deaths go past both the usual 15 and the stored 25, so a count that still moved, or a
  // prompt still waiting for either number, would have its chance to show up.
  for (int death = 0; death < 30; ++death) {
    DieAndGoBack();
    ASSERT_TRUE(g.scene().objMainMenu->activeSelf());
    ASSERT_TRUE(g.Click("butStartGame"));
  }
  EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 999);
}

// Once rated, the rate-us control still opens the prompt, but closing it does not
// bring the automatic prompt back.
TEST_F(RatingPrompt, TheRateUsControlAfterARatingDoesNotArmTheAutomaticPrompt) {
  g.scene().markController->showMarkMenu();
  ASSERT_TRUE(g.Click("clickOnStar4"));
  ASSERT_TRUE(g.Click("clickOnButMark"));
  ASSERT_EQ(prefs().GetInt(kDataRateShowCount), 999);
  // The prompt was opened from inside the round, so the game is taken to the menu first, where the
  // rate-us control can be pressed.
  g.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  ASSERT_TRUE(g.Click("ShowMarkMenu"));
  EXPECT_TRUE(Shown(g, "subMenuMark"));
  EXPECT_TRUE(Shown(g, "subMenuGive"));
  ASSERT_TRUE(g.Click("clickOnButClose"));
  EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 999);
  // Sixteen deaths run one past the fifteen that closing the prompt sets as the next showing. The
  // round is started first in each pass because the game is already on the menu.
  for (int death = 1; death <= 16; ++death) {
    ASSERT_TRUE(g.Click("butStartGame")) << death;
    DieAndGoBack();
    ASSERT_FALSE(Shown(g, "subMenuMark")) << death;
    ASSERT_TRUE(g.scene().objMainMenu->activeSelf()) << death;
  }
}

// Before a rating the control starts the count over, as the automatic prompt does.
TEST_F(RatingPrompt, TheRateUsControlBeforeARatingStartsTheCountOver) {
  prefs().SetInt(kDataRateShowCount, 7);
  g.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  ASSERT_TRUE(g.Click("ShowMarkMenu"));
  EXPECT_TRUE(Shown(g, "subMenuMark"));
  EXPECT_EQ(prefs().GetInt(kDataRateShowCount), 0);
}

TEST(StorePage, PrefixAndEncodedIdentifier) {
  EXPECT_EQ(StorePageUrl("https://s.example/app/", "com.monsterarena.game"), "https://s.example/app/com.monsterarena.game");
  // Only the identifier is percent-encoded, byte by byte in UTF-8, so é becomes %C3%A9 and its
  // slash becomes %2F; the prefix goes in unchanged.
  EXPECT_EQ(StorePageUrl("https://s.example/?id=", "a b&c=d/é"), "https://s.example/?id=a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(StorePageUrl("http://s.example/", "x"), "");
  EXPECT_EQ(StorePageUrl("javascript:alert(1)//", "x"), "");
  EXPECT_EQ(StorePageUrl("https://", "x"), "https://x");
  EXPECT_EQ(StorePageUrl("https:///", "x"), "");
}

// The rate-us control hides the menu's figure; the store page and the prompt's close
// bring the selected monster back with its lock state (a locked one stays a lock).
TEST(MenuRatingMonster, TheFigureComesBackWithItsLockStateAfterThePrompt) {
  struct Case {
    const char* name;
    int monster;
    const char* finish;  // the star pressed before OK, or nothing: closed
    int star;
  };
  // The star is a zero-based index, so 1 means two stars and ends in the feedback panel, while 3
  // and 4 open the store page. The locked row moves to the second monster first, to see that the
  // lock returns and not the figure or the play button.
  for (const Case& c : {Case{"store page", 0, "clickOnButMark", 4}, Case{"closed", 0, "clickOnButClose", 0},
                        Case{"feedback closed", 0, "clickOnButMark", 1}, Case{"locked, store page", 1, "clickOnButMark", 3}}) {
    SCOPED_TRACE(c.name);
    PlayerGame g;
    g.Open();
    if (c.monster == 1) {
      ASSERT_TRUE(g.Click("ButtonRight"));
    }
    ASSERT_EQ(Shown(g, "objMenuMonster"), c.monster == 0);
    ASSERT_TRUE(g.Click("ShowMarkMenu"));
    EXPECT_FALSE(Shown(g, "objMenuMonster"));
    ASSERT_TRUE(g.Click(("clickOnStar" + std::to_string(c.star)).c_str()));
    ASSERT_TRUE(g.Click(c.finish));
    // OK under three stars thanks the player; from three on it opens the store page.
    const bool rated = std::string(c.finish) == "clickOnButMark";
    const bool feedback = rated && c.star < 3;
    ASSERT_EQ(Shown(g, "subMenuCallBack"), feedback);
    if (feedback) {
      ASSERT_TRUE(g.Click("clickOnButClose"));
    }
    // Exactly one page for a rating that goes to the store, and none after a plain close or the
    // feedback panel.
    EXPECT_EQ(g.core.url().opened.size(), rated && !feedback ? 1u : 0u);
    EXPECT_FALSE(Shown(g, "subMenuMark"));
    EXPECT_EQ(Shown(g, "objMenuMonster"), c.monster == 0);
    EXPECT_EQ(Shown(g, "LockSecondMonster"), c.monster == 1);
    EXPECT_EQ(Shown(g, "butStartGame"), c.monster == 0);
  }
}

// Back from a round, the menu shows the selected monster with values that a remote
// update brought in during the round.
TEST(MenuRatingMonster, BackFromARoundTheRosterAppliesWhatChangedDuringIt) {
  PlayerGame g;
  g.Play();
  const float before = All_Variables::Monster(g.world()).standartPlayerDamage;
  // A copy of the whole current document is changed in one key and applied again, so all other
  // remote values stay as they were. The first number of the list is the damage, hence the 33
  // expected once the return to the menu selects the monster again.
  nlohmann::json doc = g.core.remote.Document();
  doc["StartParameters1"] = "33,100,8";
  g.core.remote.Apply(doc);
  EXPECT_EQ(All_Variables::Monster(g.world()).standartPlayerDamage, before);  // not before the next selection
  g.logic().setPlayerHealth(0.0f);
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  ASSERT_TRUE(g.scene().objMainMenu->activeSelf());
  EXPECT_EQ(All_Variables::Monster(g.world()).standartPlayerDamage, 33.0f);
  EXPECT_TRUE(Shown(g, "objMenuMonster"));
}

}  // namespace
}  // namespace ma::test
