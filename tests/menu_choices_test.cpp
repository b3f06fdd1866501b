// The menus' choices as a player reads them: starting over is the dangerous button and
// keeping on playing the main one, a locked monster's shop says the level it starts
// at, and the rating prompt's feedback panel has a way to tell the makers.

#include <gtest/gtest.h>

#include "meta/MarkController.h"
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
