// Looks the scene adds for the player without touching a game rule: the creature's
// animation cues (wagging while it moves, a snap on a bite), the bots' level badges,
// the rising "+N" labels and the main menu's landscape layout.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "creatures/AnimController.h"
#include "creatures/EnemyController.h"
#include "player_fixture.h"
#include "platform/sdl/ui_layout.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/tween.h"
#include "hud/creature_motion.h"
#include "hud/level_badge.h"

namespace ma {
namespace {

using test::PlayerGame;

// ---------------------------------------------------------------- creature motion

class CreatureMotionLook : public ::testing::Test {
 protected:
  void SetUp() override {
    g_.Play();
    motion_ = g_.scene().player->GetComponent<CreatureMotion>();
    // A fatal failure in SetUp skips the test body, so the tests can use motion_ without checking
    // it again.
    ASSERT_NE(motion_, nullptr);
  }
  // The name must belong to a child of playerBody that carries a SpriteRenderer.
  SpriteRenderer& Part(const char* name) {
    return *g_.scene().playerBody->FindChild(name)->GetComponent<SpriteRenderer>();
  }
  PlayerGame g_;
  CreatureMotion* motion_ = nullptr;
};

TEST_F(CreatureMotionLook, TheTailAndLimbsSwingOnlyWhileTheCreatureMoves) {
  // Ten frames without input set the baseline: a creature at rest holds its tail exactly straight.
  g_.Frames(10);
  EXPECT_FLOAT_EQ(Part("sprTail").drawRotation, 0.0f);

  g_.world().input().SetAxis("Horizontal", 1.0f);
  // Both extremes start at 0, so the checks below pass only if the tail really swings to both
  // sides. One frame alone could catch it near the middle.
  float tailMin = 0.0f, tailMax = 0.0f;
  float limbSum = 0.0f;
  for (int i = 0; i < 40; ++i) {
    g_.Frames(1);
    tailMin = std::min(tailMin, Part("sprTail").drawRotation);
    tailMax = std::max(tailMax, Part("sprTail").drawRotation);
    // The absolute value is taken on every frame, so a mismatch on one frame cannot be cancelled
    // by the opposite one on another.
    limbSum += std::fabs(Part("sprSpeedLeft").drawRotation + Part("sprSpeedRight").drawRotation);
  }
  ASSERT_TRUE(g_.animator().GetBool("isMoved"));
  // The swing must pass half its amplitude on each side; sampling frame by frame need not hit the
  // exact peak.
  EXPECT_GT(tailMax, CreatureMotion::kTailDegrees * 0.5f);
  EXPECT_LT(tailMin, -CreatureMotion::kTailDegrees * 0.5f);
  EXPECT_LE(tailMax, CreatureMotion::kTailDegrees);
  EXPECT_FLOAT_EQ(limbSum, 0.0f);  // the two limbs mirror each other

  g_.world().input().SetAxis("Horizontal", 0.0f);
  // The movement fades out after the input stops, so the test waits 90 frames before it expects
  // exact zeros.
  g_.Frames(90);
  EXPECT_FALSE(g_.animator().GetBool("isMoved"));
  EXPECT_FLOAT_EQ(motion_->movement(), 0.0f);
  EXPECT_FLOAT_EQ(Part("sprTail").drawRotation, 0.0f);
}

TEST_F(CreatureMotionLook, ABiteSnapsTheJawsAndPulsesTheBodyForAQuarterSecond) {
  // The pulse is measured against the body's own scale, which need not be 1.
  const Vec2 scaleBefore = g_.scene().playerBody->localScale();
  AnimController::LinkOnObj->PlayerBiteAnimation();
  // Eight frames at 60 a second are 0.133 s, just past the middle of the quarter second.
  g_.Frames(8);  // near the middle of the bite
  EXPECT_GT(motion_->biteLeft(), 0.0f);
  EXPECT_GT(Part("sprDamageLeft").drawOffset.y, CreatureMotion::kJawLunge * 0.8f);
  // Opposite signs show the jaws turning against each other, not the whole head turning one way.
  EXPECT_LT(Part("sprDamageLeft").drawRotation, 0.0f);
  EXPECT_GT(Part("sprDamageRight").drawRotation, 0.0f);
  EXPECT_GT(g_.scene().playerBody->localScale().x, scaleBefore.x * 1.1f);

  // Eighteen frames in all make 0.3 s, so the bite is over. The jaw is back at exactly zero, while
  // the scale gets a small tolerance for float rounding.
  g_.Frames(10);
  EXPECT_FLOAT_EQ(motion_->biteLeft(), 0.0f);
  EXPECT_FLOAT_EQ(Part("sprDamageLeft").drawOffset.y, 0.0f);
  EXPECT_NEAR(g_.scene().playerBody->localScale().x, scaleBefore.x, 1e-5f);
}

TEST_F(CreatureMotionLook, OtherStatesDoNotSnap) {
  // A state other than the bite is played by name, to show that the snap answers to the bite and
  // not to just any change of state.
  g_.animator().Play("Idle");
  g_.Frames(3);
  EXPECT_FLOAT_EQ(motion_->biteLeft(), 0.0f);
  EXPECT_FLOAT_EQ(Part("sprDamageLeft").drawOffset.y, 0.0f);
}

TEST_F(CreatureMotionLook, ThePoseNeverMovesTheGameTransforms) {
  const Vec3 tailAt = g_.scene().playerBody->FindChild("sprTail")->localPosition();
  // Wagging and biting run together here. The tail's pose goes to the renderer's draw fields, so
  // its local position and rotation must stay as they were.
  g_.world().input().SetAxis("Horizontal", 1.0f);
  AnimController::LinkOnObj->PlayerBiteAnimation();
  g_.Frames(12);
  EXPECT_EQ(g_.scene().playerBody->FindChild("sprTail")->localPosition(), tailAt);
  EXPECT_FLOAT_EQ(g_.scene().playerBody->FindChild("sprTail")->localRotationZ(), 0.0f);
}

// ---------------------------------------------------------------- level badges

struct BadgeCase {
  // Printed by PrintTo, so a failing case is reported by its description.
  const char* name;
  int bot;
  int player;
  Color expected;
};
// GoogleTest finds this overload through the argument's namespace and uses it in place of a dump
// of the struct's bytes.
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class LevelBadgeColour : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(LevelBadgeColour, FollowsWhoIsStronger) {
  const BadgeCase& c = GetParam();
  EXPECT_EQ(LevelBadge::ColorFor(c.bot, c.player), c.expected);
}

// Only the comparison of the two levels counts: a lead of 1 and a lead of 59 give the same colour,
// and a bot at 0 is still stronger than a player at -3.
INSTANTIATE_TEST_SUITE_P(Levels, LevelBadgeColour,
                         ::testing::Values(BadgeCase{"stronger bot is red", 5, 4, LevelBadge::kStronger},
                                           BadgeCase{"weaker bot is green", 3, 4, LevelBadge::kWeaker},
                                           BadgeCase{"equal levels are neutral", 4, 4, LevelBadge::kEqual},
                                           BadgeCase{"far apart", 60, 1, LevelBadge::kStronger},
                                           BadgeCase{"above a negative player level", 0, -3, LevelBadge::kStronger}));

TEST(LevelBadgeWiring, EveryBotShowsItsLevelBesideItsNameInItsColour) {
  PlayerGame g;
  g.Play();
  g.Frames(1);
  const int playerLevel = g.player().plLevel;
  ASSERT_EQ(g.scene().levelBadges.size(), g.scene().enemies.size());
  for (std::size_t i = 0; i < g.scene().enemies.size(); ++i) {
    EnemyController& bot = *g.scene().enemies[i];
    // The badge is looked up under the bot's own name label and not by index in levelBadges, so a
    // badge hung on the wrong bot would show.
    GameObject* badge = bot.txtBarName->gameObject().FindChild("objLevelBadge");
    ASSERT_NE(badge, nullptr);
    const Text* level = badge->GetComponentInChildren<Text>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text(), std::to_string(bot.botLevel));
    EXPECT_EQ(badge->GetComponent<Image>()->color, LevelBadge::ColorFor(bot.botLevel, playerLevel));
    EXPECT_NE(bot.txtBarName->text(), level->text());  // the name label keeps the nickname
  }

  // The player grows past a bot: its badge turns green on the next frame.
  EnemyController& bot = *g.scene().enemies[0];
  // One level above the bot is the smallest lead that makes it the weaker one.
  g.player().plLevel = bot.botLevel + 1;
  g.Frames(1);
  EXPECT_EQ(bot.txtBarName->gameObject().FindChild("objLevelBadge")->GetComponent<Image>()->color,
            LevelBadge::kWeaker);
}

// ---------------------------------------------------------------- floating labels

TEST(FloatingDnaLabel, SinksAwayFromTheRateLabelAndFadesOverItsSecond) {
  PlayerGame g;
  g.Play();
  g.dna().SpawnPlusDNAobj();
  GameObject* spawner = g.dna().spawnerPlusDNAobj;
  ASSERT_NE(spawner, nullptr);
  // The spawner holds the template as well as the spawned label, so the label is the child that is
  // not the template.
  GameObject* label = nullptr;
  for (GameObject* child : spawner->children())
    if (child != g.dna().plusDNAtemplate) label = child;
  ASSERT_NE(label, nullptr);
  const float startY = label->GetComponent<RectTransform>()->offsetMin.y;
  // Forty-five frames are 0.75 s of the label's second: far enough to have sunk and faded, yet
  // early enough that it still exists. The alpha bounds leave the exact shape of the fade open.
  g.Frames(45);
  const auto* rt = label->GetComponent<RectTransform>();
  EXPECT_LT(rt->offsetMin.y, startY - 40.0f);
  const float alpha = label->GetComponent<Text>()->color.a;
  EXPECT_LT(alpha, 0.7f);
  EXPECT_GT(alpha, 0.0f);
  // The template is untouched.
  EXPECT_FLOAT_EQ(g.dna().plusDNAtemplate->GetComponent<Text>()->color.a, 1.0f);
}

TEST(FloatingDnaLabel, LabelsInFlightTogetherTakeLanesSideBySide) {
  PlayerGame g;
  g.Play();
  g.dna().SpawnPlusDNAobj();
  g.Frames(1);
  // The second label comes one frame after the first, which is still in flight and holds its lane.
  g.dna().SpawnPlusDNAobj();
  g.Frames(1);
  std::vector<float> lefts;
  for (GameObject* child : g.dna().spawnerPlusDNAobj->children())
    if (child != g.dna().plusDNAtemplate && child->activeSelf())
      lefts.push_back(child->GetComponent<RectTransform>()->offsetMin.x);
  ASSERT_EQ(lefts.size(), 2u);
  // The order of the children is not assumed, so only the distance between the two lanes is
  // compared.
  EXPECT_FLOAT_EQ(std::fabs(lefts[1] - lefts[0]), DNAProgressBarController::kLabelLaneWidth);
  // Once they are gone, the next one starts in the first lane again.
  g.Frames(90);
  // Ninety frames are 1.5 s, longer than a label lives, so both lanes are free again.
  g.dna().SpawnPlusDNAobj();
  for (GameObject* child : g.dna().spawnerPlusDNAobj->children())
    if (child != g.dna().plusDNAtemplate && child->activeSelf() && !child->destroyed()) {
      // The smaller left edge of the earlier pair stands for the first lane.
      EXPECT_FLOAT_EQ(child->GetComponent<RectTransform>()->offsetMin.x, std::min(lefts[0], lefts[1]));
    }
}

// ---------------------------------------------------------------- menu layout

// The main menu's corner buttons, two to a corner.
constexpr const char* kCornerButtons[] = {"changeSoundSettings", "butAgainGame", "ShowMarkMenu",
                                          "ClickOnSocialButton"};

// Where a widget lies on the 1280 × 720 reference canvas: its rectangle resolved through
// its parents', as the layout does.
RectTransform::Box CanvasBox(const GameObject* o) {
  // Holds the rectangles from the outermost parent down to the widget: the walk goes upwards and
  // inserts at the front. Objects without a RectTransform are passed over.
  std::vector<const RectTransform*> chain;
  for (const GameObject* p = o; p != nullptr; p = p->parent())
    if (const auto* rt = p->GetComponent<RectTransform>()) chain.insert(chain.begin(), rt);
  // Starts from the whole canvas and narrows it parent by parent. A null object leaves the chain
  // empty and gives back the whole canvas.
  RectTransform::Box b{0.0f, 0.0f, 1280.0f, 720.0f};
  for (const RectTransform* rt : chain) b = rt->Resolve(b);
  return b;
}

bool Overlap(const RectTransform::Box& a, const RectTransform::Box& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at 100
  // and one starting at 100 are apart.
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TEST(MainMenuLayout, NamePanelOnTheLeftMonsterBetweenTheArrowsShopOnTheRightNothingOverlaps) {
  PlayerGame g;
  g.Open();
  auto box = [&](const char* name) {
    GameObject* o = g.world().FindByName(name, true);
    // This check does not stop the test. For a missing widget CanvasBox returns the full canvas,
    // and the checks go on.
    EXPECT_NE(o, nullptr) << name;
    return CanvasBox(o);
  };
  const char* names[] = {"Title", "txtPlayerNickName", "txtPlayerNickNameField", "butStartGame",
                         "objShop", "ButtonLeft", "ButtonRight"};
  // Both loops run over the same array, so comparing the pointers is enough to skip a widget
  // paired with itself.
  for (const char* a : names)
    for (const char* b : names)
      if (a != b) {
        EXPECT_FALSE(Overlap(box(a), box(b))) << a << " overlaps " << b;
      }
  for (const char* name : {"txtPlayerNickName", "txtPlayerNickNameField", "butStartGame"})
    EXPECT_LT(box(name).right, box("ButtonLeft").left) << name;
  EXPECT_GT(box("objShop").left, box("ButtonRight").right);
  for (const char* name : {"objShop", "buyImpro1", "buyImpro2", "buyImpro3", "txtPlayerLevel", "txtPlayerExp"})
    EXPECT_LE(box(name).right, 1280.0f) << name;
  // The monster stands in the middle, as seen by a camera on its display, between the
  // arrows (64 canvas pixels per world unit).
  const float monsterX = 640.0f + 64.0f * (g.scene().objMenuMonster->position().x - g.scene().objUIMonster->position().x);
  // The canvas middle is 640, so a monster one unit to the right of its display would stand at
  // 704. Its centre must keep more than 100 pixels from either arrow.
  EXPECT_GT(monsterX, box("ButtonLeft").right + 100.0f);
  EXPECT_LT(monsterX, box("ButtonRight").left - 100.0f);
  EXPECT_EQ(g.world().FindByName("txtPlayerNickNameField", true)->GetComponent<Image>()->picture,
            "ui/buttonPlain");
}

// The corner buttons, two to a corner, with the captions under them: none meets another
// or the title between them.
TEST(MainMenuLayout, CornerButtonsAndTheirCaptionsLeaveEachOtherAndTheTitleRoom) {
  PlayerGame g;
  g.Open();
  // Each box carries a label, so a failure names the two widgets that meet.
  std::vector<std::pair<std::string, RectTransform::Box>> boxes;
  GameObject* title = g.scene().objMainMenu->FindChild("Title");
  ASSERT_NE(title, nullptr);
  boxes.emplace_back("Title", CanvasBox(title));
  for (const char* name : kCornerButtons) {
    // The menu's own (the end-of-round screen has a social button too).
    GameObject* button = g.scene().objMainMenu->FindChild(name);
    ASSERT_NE(button, nullptr) << name;
    boxes.emplace_back(name, CanvasBox(button));
    GameObject* caption = button->FindChild("Caption");
    ASSERT_NE(caption, nullptr) << name;
    boxes.emplace_back(std::string(name) + " caption", CanvasBox(caption));
    // The caption has a box of its own, so it is held to the canvas edges separately from its
    // button.
    EXPECT_GE(CanvasBox(caption).left, 0.0f) << name;
    EXPECT_LE(CanvasBox(caption).right, 1280.0f) << name;
  }
  // Starting j after i takes each pair once: the title, four buttons and four captions make 9
  // boxes and 36 pairs. A caption must also stay clear of its own button.
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(Overlap(boxes[i].second, boxes[j].second)) << boxes[i].first << " / " << boxes[j].first;
    }
}

// A sub-menu over the main menu covers the corner buttons too: a press on one of them
// reaches the dim, not the button, so no second panel opens over the first.
TEST(MainMenuLayout, AnOpenSubMenuCoversTheCornerButtons) {
  PlayerGame g;
  g.Open();
  // A press on the middle of each corner button, with `modal` open (or none): what it reaches.
  auto press = [&](const char* modal) {
    std::vector<std::pair<std::string, PointerTarget>> hits;
    // The layout is built anew on each call, so it reflects the panel that is open at that moment.
    // The modal argument itself opens nothing; it only labels the messages.
    const std::vector<LayoutNode> layout = LayoutWidgets(g.world(), CanvasView{});
    for (const char* name : kCornerButtons) {
      GameObject* button = g.scene().objMainMenu->FindChild(name);
      // The lambda returns a value, so the fatal ASSERT macros cannot be used in it.
      EXPECT_NE(button, nullptr) << name;
      const LayoutNode* node = nullptr;
      for (const LayoutNode& n : layout)
        if (n.object == button) node = &n;
      EXPECT_NE(node, nullptr) << modal << " / " << name;
      // A button without a layout node adds no hit, which the count check below then notices.
      if (!node) continue;
      const Vec2 centre{(node->box.left + node->box.right) / 2, (node->box.bottom + node->box.top) / 2};
      hits.emplace_back(name, PickPointerTarget(layout, centre));
    }
    return hits;
  };
  // With nothing open, each press reaches its button.
  for (const auto& [name, hit] : press("nothing")) {
    // This is the control case: it proves that the chosen points reach the buttons, so a blocked
    // press further down is the panel's doing.
    EXPECT_EQ(hit.object, g.scene().objMainMenu->FindChild(name)) << name;
    EXPECT_EQ(hit.kind, PointerTargetKind::Button) << name;
  }
  for (const char* modal : {"subConfirmMenuBuy", "subMenuNoMoney", "subMenuAgainGame"}) {
    GameObject* panel = g.scene().objMainMenu->FindChild(modal);
    ASSERT_NE(panel, nullptr) << modal;
    // The panels are opened one at a time and closed again at the end of the pass, so each must
    // cover the buttons by itself.
    panel->SetActive(true);
    const auto hits = press(modal);
    // Without this count, an empty list would pass the loop below unchecked.
    EXPECT_EQ(hits.size(), std::size(kCornerButtons)) << modal;
    for (const auto& [name, hit] : hits) {
      EXPECT_NE(hit.object, g.scene().objMainMenu->FindChild(name)) << modal << " leaves " << name << " open to a press";
      // The press must be stopped by a blocker, not merely land on some other widget.
      EXPECT_EQ(hit.kind, PointerTargetKind::Blocker) << modal << " / " << name;
    }
    panel->SetActive(false);
  }
}

TEST(GameInterfaceLook, TheBoostReadinessSweepIsRound) {
  PlayerGame g;
  g.Open();
  // A radial fill uncovers its picture by angle and keeps the picture's outline, so a round sweep
  // needs both the circle and the radial method.
  EXPECT_EQ(g.scene().objTmpSpeedAvailable->picture, "ui/circle");
  EXPECT_EQ(g.scene().objTmpSpeedAvailable->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(g.scene().objRecommendGame->GetComponent<Image>()->picture, "ui/panel");
}

}  // namespace
}  // namespace ma
