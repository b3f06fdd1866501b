// Every menu, offer and end-of-round screen with the longest values it can hold (level
// 52, 9 999 999 DNA, a name of 24 W's, the longest bot name, every offer and
// countdown), drawn by the window's own drawer at the smallest window (480 × 270, where
// small text is raised to its 12-point floor) and at a large one: no text leaves its
// box or the screen, and no two texts overlap. On SDL's dummy video driver with the
// software renderer, in this process.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RemoteSettingHelper.h"
#include "core/pref_keys.h"
#include "hud/RoundSummaryPanel.h"
#include "hud/RoundTally.h"
#include "meta/GameManager.h"
#include "meta/MarkController.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_text.h"
#include "platform/runtime/widgets.h"
#include "player_fixture.h"
#include "hud/level_badge.h"
#include "scene/scene_presentation.h"
#include "sdl_test_env.h"
#include "services/AdsManager.h"
#include "support/text_fit.h"

namespace ma {
namespace {

using pref_keys::kDataExp;

struct FitWindow {
  int width, height;
};

class TextFit : public ::testing::TestWithParam<FitWindow> {
 protected:
  void SetUp() override {
    FrontendOptions o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    o.software = true;
    o.hidden = true;
    o.minTextPoints = ScenePresentation::kMinTextPoints;
    o.minCanvasScale = ScenePresentation::kMinCanvasScale;
    ASSERT_TRUE(fe_.Init(o));
    fe_.SetWindowSize(o.width, o.height);

    PreferenceStore& prefs = game.core.prefs();
    prefs.SetInt(pref_keys::kFirstStart, 1);
    prefs.SetInt(kDataExp, 9'999'999);
    prefs.SetString(pref_keys::kDataName, std::string(24, 'W'));
    prefs.SetInt(pref_keys::kImproDamage, 16);  // level 51: the damage can still be bought
    prefs.SetInt(pref_keys::kImproHealth, 17);
    prefs.SetInt(pref_keys::kImproSpeed, 17);
    prefs.SetInt(pref_keys::kLevel, 52);
    for (const char* key : {pref_keys::kImproDamage2, pref_keys::kImproHealth2, pref_keys::kImproSpeed2})
      prefs.SetInt(key, 17);  // the locked second monster starts at level 52
    prefs.SetInt(RoundTally::kBestSecondsKey, 59'999);
    prefs.SetInt(RoundTally::kBestDnaKey, 9'999'999);
    game.Open();
    // A damage price that leaves 9 999 985 DNA missing from none.
    game.scene().remoteSettings->baseCostDamage[0] = 540'867.0f;
  }

  // The screen as it is now, a few frames on.
  void Check(const std::string& screen) {
    SCOPED_TRACE(screen);
    game.Frames(2);
    fe_.Render(game.world());
    const FrameStats& f = fe_.lastFrame();
    ASSERT_FALSE(f.texts.empty()) << "no text drawn";
    const Vec2 canvas = fe_.canvasSize();
    for (const std::string& fault : test::TextFitFaults(f.texts, canvas.x, canvas.y)) ADD_FAILURE() << fault;
    ++checked_;
  }
  // Only some texts of the screen (the round's interface, whose world labels pass under
  // it): each fits its box and meets no other text.
  void CheckOnly(const std::string& screen, const std::vector<std::string>& objects) {
    SCOPED_TRACE(screen);
    game.Frames(2);
    fe_.Render(game.world());
    const Vec2 canvas = fe_.canvasSize();
    for (const std::string& object : objects) {
      bool drawn = false;
      for (const DrawnText& t : fe_.lastFrame().texts) drawn = drawn || t.object == object;
      EXPECT_TRUE(drawn) << object << " is not drawn";
      for (const std::string& fault : test::TextFitFaults(fe_.lastFrame().texts, canvas.x, canvas.y))
        if (fault.rfind(object + " ", 0) == 0) ADD_FAILURE() << fault;
    }
  }
  bool Click(const char* name) { return game.Click(name); }
  void Watched() {
    AdsManager::Instance->DidComplete();
    game.Frames(1);
  }
  // The round summary with its longest figures, each made by the panel's own wording.
  void LongestSummary() {
    auto* panel = game.world().FindByName("objRoundSummary")->GetComponent<RoundSummaryPanel>();
    panel->SetEnabled(false);
    RoundEnd end;
    end.kind = RoundEnd::Kind::Bot;
    end.name = "HoursTillDawn";  // the longest name of the list
    end.level = 52;
    panel->txtTime->setText(RoundSummaryPanel::Clock(59'999));
    panel->txtFood->setText("99999");
    panel->txtBitten->setText("9999");
    panel->txtDna->setText("+9\u00a0999\u00a0999");
    panel->txtBonus->setText("+9\u00a0999\u00a0999");
    panel->txtBestTime->setText(RoundSummaryPanel::Clock(59'999));
    panel->txtBestDna->setText("9\u00a0999\u00a0999");
    panel->txtEndedBy->setText(RoundSummaryPanel::EndedBy(end));
    panel->txtNewBest->setText(RoundSummaryPanel::NewBest(true, true));
  }

  testing_env::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
  SdlFrontend fe_;
  test::PlayerGame game;
  int checked_ = 0;
};

TEST_P(TextFit, EveryScreenHoldsItsLongestValues) {
  ASSERT_EQ(game.logic().getPlayerExp(), 9'999'999);
  Check("menu");
  // The window is the size asked for: the smallest shows the narrowest canvas, with its
  // small captions raised to the floor.
  const Vec2 canvas = fe_.canvasSize();
  if (GetParam().width == 480) {
    EXPECT_NEAR(canvas.x, 480.0f / ScenePresentation::kMinCanvasScale, 1.0f);
    EXPECT_FALSE(fe_.lastFrame().raisedText.empty());
  } else {
    EXPECT_NEAR(canvas.y, 720.0f, 1.0f);
    EXPECT_TRUE(fe_.lastFrame().raisedText.empty());
  }
  ASSERT_TRUE(Click("buyImpro1"));
  Check("confirm");
  ASSERT_TRUE(Click("confirmMenuCancel"));
  ASSERT_TRUE(Click("ButtonRight"));
  Check("locked");
  ASSERT_TRUE(Click("ButtonRight"));
  Check("unlockable");
  game.core.networkB().ready = false;
  Check("unlockable without a video");
  game.core.networkB().ready = true;
  ASSERT_TRUE(Click("ButtonRight"));
  ASSERT_TRUE(Click("butAgainGame"));
  Check("start over");
  game.core.networkB().ready = false;
  Check("start over without a video");
  game.core.networkB().ready = true;
  game.Frames(1);
  ASSERT_TRUE(Click("newAgainGameCancel"));
  ASSERT_TRUE(Click("ShowMarkMenu"));
  ASSERT_TRUE(Click("clickOnStar4"));
  Check("rate");
  MarkController::Link->clickOnStar(1);
  ASSERT_TRUE(Click("clickOnButMark"));
  Check("feedback");
  ASSERT_TRUE(Click("clickOnButClose"));

  // The no-money offer: 9 999 985 missing, then at its cap, then without a video.
  game.logic().setPlayerExp(0);
  ASSERT_TRUE(Click("buyImpro1"));
  ASSERT_GE(game.scene().gameManager->needMoney, 9'000'000);
  Check("no money");
  PreferenceStore& prefs = game.core.prefs();
  prefs.SetInt(pref_keys::kAdsShows, 3);
  prefs.SetInt(pref_keys::kNowUnixTime, game.world().services().clock->NowUtc() + 3600);
  Check("no money at the cap");
  prefs.SetInt(pref_keys::kAdsShows, 0);
  game.core.networkB().ready = false;
  Check("no money without a video");
  game.core.networkB().ready = true;
  ASSERT_TRUE(Click("CloseShop"));
  game.logic().setPlayerExp(9'999'999);

  // The end of a round over the arena and the round's interface, dimmed.
  ASSERT_TRUE(Click("butStartGame"));
  // The round's interface: the DNA counter, and the leaderboard's captions over its rows.
  CheckOnly("round", {"txtGameExp", "LeaderboardCaption", "LeaderboardLevelCaption", "LeaderboardKillsCaption",
                      "txtName", "txtLevel", "txtKills"});
  game.player().OnPlayerDeath();
  game.Frames(90);
  LongestSummary();
  Check("end: recovery");
  ASSERT_TRUE(Click("RecoveryClickAds"));
  Watched();
  game.scene().gameManager->DNAPerRaund = 9'999'999;
  game.player().OnPlayerDeath();
  game.Frames(90);
  LongestSummary();
  Check("end: doubling");
  ASSERT_TRUE(Click("DoubleDnaClickAds"));
  game.core.networkB().Report(AdNetworkB::ShowResult::Skipped);
  Check("end: video skipped");
  game.core.networkB().ready = false;
  Check("end: no video");
  EXPECT_EQ(checked_, 16);
}

// A bot's level badge is drawn over the arena, outside the interface's record: its
// widest number, "52" in bold, fits the badge on one line at the size it is drawn,
// raised to the 12-point floor on the smallest window (a square badge broke it in two).
TEST_P(TextFit, ABotsLevelBadgeHoldsItsWidestNumber) {
  ASSERT_FALSE(game.scene().levelBadges.empty());
  GameObject* badge = &game.scene().levelBadges.front()->gameObject();
  GameObject* number = badge->FindChild("txtLevel");
  ASSERT_NE(number, nullptr);
  const auto* box = badge->GetComponent<RectTransform>();
  const Text* text = number->GetComponent<Text>();
  ASSERT_TRUE(box && text);
  const float outputPerCanvas = static_cast<float>(GetParam().height) / fe_.canvasSize().y;
  const SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(surface, nullptr);
  const SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_NE(renderer, nullptr);
  {
    SdlText fonts;
    ASSERT_TRUE(fonts.Init(renderer.get()));
    const float drawnPx = SdlText::DrawnPx(text->fontSize * outputPerCanvas, ScenePresentation::kMinTextPoints);
    const float width = (box->offsetMax.x - box->offsetMin.x) * outputPerCanvas;
    EXPECT_LE(fonts.Measure("52", drawnPx, text->bold), width) << "drawn at " << drawnPx << " px";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextFit, ::testing::Values(FitWindow{480, 270}, FitWindow{1920, 1080}),
                         [](const ::testing::TestParamInfo<FitWindow>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ma
