// The menus' choices as a player reads them: starting over is the dangerous button and
// keeping on playing the main one, a locked monster's shop says the level it starts
// at, and the rating prompt's feedback panel has a way to tell the makers.

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "meta/MarkController.h"
#include "meta/VideoOfferButton.h"
#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "player_fixture.h"

namespace ma {
namespace {

const Image& PictureOf(test::PlayerGame& g, const char* name) {
  return *g.world().FindByName(name, true)->GetComponent<Image>();
}
std::string LabelIn(test::PlayerGame& g, const char* name) {
  GameObject* o = g.world().FindByName(name, true);
  GameObject* label = o ? o->FindChild("Label") : nullptr;
  return label ? label->GetComponent<Text>()->text() : "";
}

TEST(MenuChoices, StartOverIsTheWarningButtonAndKeepPlayingTheMainOne) {
  test::PlayerGame g;
  g.Open();
  ASSERT_TRUE(g.Click("butAgainGame"));
  EXPECT_EQ(PictureOf(g, "newAgainGameCancel").picture, "ui/button") << "the green main button";
  EXPECT_EQ(LabelIn(g, "newAgainGameCancel"), "KEEP PLAYING");
  const Image& startOver = PictureOf(g, "newAgainGameOk");
  EXPECT_EQ(startOver.picture, "ui/buttonPlain");
  EXPECT_GT(startOver.color.r, 0.9f);
  EXPECT_LT(startOver.color.g, 0.6f) << "tinted a warning red";
  EXPECT_EQ(LabelIn(g, "newAgainGameOk"), "START OVER");
}

TEST(MenuChoices, ALockedMonstersShopSaysTheLevelItStartsAt) {
  test::PlayerGame g;
  g.Open();
  Text& level = *g.scene().shopController->txtPlayerLevel;
  EXPECT_EQ(level.text(), "Level: " + std::to_string(g.logic().getPlayerLevel()));
  ASSERT_TRUE(g.Click("ButtonRight"));
  ASSERT_FALSE(g.scene().monstersManager->selectedUsable());
  EXPECT_EQ(level.text(), "Starts at level " + std::to_string(g.logic().getPlayerLevel()));
  ASSERT_TRUE(g.Click("ButtonLeft"));
  EXPECT_EQ(level.text().rfind("Level: ", 0), 0u);
}

// The unlock and the start-over buttons ask for a video too: without one they say so.
TEST(MenuChoices, VideoButtonsWithoutAVideoSaySoAndCannotBePressed) {
  test::PlayerGame g;
  g.core.prefs().SetInt(pref_keys::kFirstStart, 1);
  g.core.prefs().SetInt(pref_keys::kLevel, 30);  // the second monster can be unlocked
  g.Open();
  ASSERT_TRUE(g.Click("ButtonRight"));
  ASSERT_TRUE(g.world().FindByName("unlockSecondMonster")->activeInHierarchy());
  g.Frames(1);
  EXPECT_EQ(LabelIn(g, "WatchVideoToUnlockSec"), "UNLOCK");
  g.core.networkB().ready = false;
  g.Frames(1);
  EXPECT_EQ(LabelIn(g, "WatchVideoToUnlockSec"), VideoOfferButton::kNoVideo);
  EXPECT_FALSE(g.Click("WatchVideoToUnlockSec"));
  ASSERT_TRUE(g.Click("ButtonLeft"));
  ASSERT_TRUE(g.Click("butAgainGame"));
  g.Frames(1);
  EXPECT_EQ(LabelIn(g, "newAgainGameOk"), VideoOfferButton::kNoVideo);
  EXPECT_FALSE(g.Click("newAgainGameOk"));
  g.core.networkB().ready = true;
  g.Frames(1);
  EXPECT_EQ(LabelIn(g, "newAgainGameOk"), "START OVER");
  EXPECT_TRUE(g.Click("newAgainGameOk"));
}

TEST(MenuChoices, TheFeedbackPanelOpensTheFeedbackPage) {
  test::PlayerGame g;
  g.Open();
  MarkController::Link->showMarkMenu();
  ASSERT_TRUE(g.Click("clickOnStar1"));
  ASSERT_TRUE(g.Click("clickOnButMark"));
  ASSERT_TRUE(g.world().FindByName("subMenuCallBack")->activeInHierarchy());
  ASSERT_TRUE(g.Click("clickOnFeedback"));
  ASSERT_EQ(g.core.url().opened.size(), 1u);
  EXPECT_EQ(g.core.url().opened[0], g.world().services().app.feedbackPageUrl);
  ASSERT_TRUE(g.Click("clickOnButClose"));
  EXPECT_FALSE(g.world().FindByName("subMenuMark", true)->activeInHierarchy());
}

}  // namespace
}  // namespace ma
