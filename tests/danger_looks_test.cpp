// What tells the player of danger at a glance: the dead zones' look by phase, the
// player's health bar colour, its own damage numbers in lanes, the marks at the
// screen's edge toward an attacker out of sight, its ring and winning name label, the
// camera's shake on a hit, the boost's seconds, and the countdown after a pause.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "bots_fixture.h"
#include "core/GameLogic.h"
#include "creatures/PlayerController.h"
#include "hazards/DeadZoneController.h"
#include "hud/DamageTxtManager.h"
#include "hud/Minimap.h"
#include "hud/damage_lanes.h"
#include "hud/danger_rules.h"
#include "meta/PauseMenu.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "hud/boost_seconds.h"
#include "hud/camera_shake.h"
#include "hud/damage_label_look.h"
#include "scene/game_scene.h"
#include "hud/hit_direction_marks.h"
#include "hud/name_declutter.h"
#include "hud/player_hit_numbers.h"
#include "scene/zone_look.h"
#include "support/game_process.h"
#include "headless_options.h"

namespace ma {
namespace {

using test::BotsGame;

// ---------------------------------------------------------------- pure rules

TEST(ZoneLookRule, AWarningGrowsAndPulsesADeadlyZoneIsFilledSaturatedEdgeToEdge) {
  // The arguments are the phase, the seconds spent in it and its length. 0.1 of 3 seconds is the
  // very start, and 2.8 is about 93 % of the way to the turn.
  const ZoneLookPose start = ZoneLookAt(ZonePhase::Warning, 0.1f, 3.0f);
  const ZoneLookPose late = ZoneLookAt(ZonePhase::Warning, 2.8f, 3.0f);
  EXPECT_FALSE(start.deadlyFill);
  EXPECT_LT(start.fillScale, 0.35f) << "the warning's fill starts small";
  EXPECT_GT(late.fillScale, 0.9f) << "and has grown near the turn";
  EXPECT_LT(start.fill.a, late.fill.a);
  EXPECT_LT(late.fill.g, start.fill.g) << "it warms toward red";

  // The warning's outline pulses: over a second its alpha swings widely.
  float lo = 1.0f, hi = 0.0f;
  // Sixty samples a sixtieth apart cover the second that starts at 0.5, well inside the
  // three-second warning. lo and hi begin at the opposite extremes so the first sample sets both.
  for (int k = 0; k < 60; ++k) {
    const float a = ZoneLookAt(ZonePhase::Warning, 0.5f + static_cast<float>(k) / 60.0f, 3.0f).edge.a;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  EXPECT_GT(hi - lo, 0.4f);

  // Deadly at any moment: full size, nearly opaque, a hard saturated red outline, and
  // stripes that move on.
  std::set<int> frames;
  for (int k = 0; k < 40; ++k) {
    const ZoneLookPose d = ZoneLookAt(ZonePhase::Deadly, static_cast<float>(k) * 0.05f, 4.0f);
    EXPECT_TRUE(d.deadlyFill);
    EXPECT_EQ(d.fillScale, 1.0f);
    EXPECT_GE(d.fill.a, 0.75f);
    EXPECT_EQ(d.edge.a, 1.0f);
    EXPECT_GT(d.edge.r, 0.9f);
    EXPECT_LT(d.edge.g, 0.2f);
    // Adding 4 after the first remainder folds a negative frame number into 0 to 3 as well. Forty
    // samples span about two seconds, in which each of the four stripe frames must turn up.
    frames.insert(((d.fillFrame % 4) + 4) % 4);
  }
  EXPECT_EQ(frames.size(), 4u);

  // No length (the keys missing): the warning is as good as over.
  EXPECT_EQ(ZoneLookAt(ZonePhase::Warning, 0.0f, 0.0f).fillScale, 1.0f);
  // An elapsed time that is not a number counts as the start of the warning, so the fill gets its
  // smallest scale, 0.2, and no NaN reaches the drawing.
  EXPECT_EQ(ZoneLookAt(ZonePhase::Warning, NAN, 3.0f).fillScale, 0.2f);
}

// With a maximum of 600 the red limit is 180, so 181 must still be amber and 179 red. The pulse
// starts below 90, which is why 91 is the lowest value in the table.
TEST(HealthBarRule, GreenThroughAmberToRedBelowThirtyPercentPulsingBelowFifteen) {
  struct Case {
    float health;
    const char* look;  // green, amber, red
  };
  const Case cases[] = {{600, "green"}, {400, "green"}, {300, "amber"}, {250, "amber"},
                        {181, "amber"}, {179, "red"},   {100, "red"},   {91, "red"}};
  for (const Case& c : cases) {
    const Color col = HealthBarColor(c.health, 600.0f, 0.0f);
    // The colour is named by its channels: green when green beats red, amber when it doesn't but
    // stays above 0.3, and red for anything less.
    const std::string look = col.g > col.r ? "green" : col.g > 0.3f ? "amber" : "red";
    EXPECT_EQ(look, c.look) << c.health;
  }
  // Above 15 % the colour holds still; below it beats.
  EXPECT_EQ(HealthBarColor(100, 600, 0.0f), HealthBarColor(100, 600, 0.13f));
  float lo = 1.0f, hi = 0.0f;
  // 80 of 600 is about 13 %, inside the pulsing range. Half a second is sampled, long enough for
  // green to swing by more than 0.3.
  for (int k = 0; k < 30; ++k) {
    const float g = HealthBarColor(80, 600, static_cast<float>(k) / 60.0f).g;
    lo = std::min(lo, g);
    hi = std::max(hi, g);
  }
  EXPECT_GT(hi - lo, 0.3f);
  EXPECT_LT(HealthBarColor(80, 600, 0.0f).g, HealthBarColor(80, 600, 0.0f).r);
  // A plain division of 10 by 0 would be infinite and look like full health, so a missing maximum
  // needs its own answer.
  EXPECT_LT(HealthBarColor(10, 0, 0.0f).g, 0.7f) << "no maximum reads as empty, never green";
}

// The argument lists the lanes held by young numbers, in any order and with repeats. {1, 2} gives
// 0 because the lowest gap wins; with all five lanes taken the answer is 0 again, so a new number
// overlaps an old one instead of having no place.
TEST(DamageLaneRule, YoungNumbersOverOneCreatureTakeTheLowestFreeLane) {
  EXPECT_EQ(PickDamageLane({}), 0);
  EXPECT_EQ(PickDamageLane({0}), 1);
  EXPECT_EQ(PickDamageLane({0, 1}), 2);
  EXPECT_EQ(PickDamageLane({1, 2}), 0);
  EXPECT_EQ(PickDamageLane({0, 1, 2, 3, 4}), 0);
  EXPECT_EQ(PickDamageLane({0, 1, 2, 3, 4, 0}), 0);
  // Lanes stand apart: a step up and to alternate sides.
  for (int a = 0; a < kDamageLanes; ++a)
    for (int b = a + 1; b < kDamageLanes; ++b) {
      // Two lanes need to differ enough in only one direction, 0.9 sideways or 0.4 upward, for
      // their numbers to stay readable.
      const Vec2 pa = DamageLaneOffset(a), pb = DamageLaneOffset(b);
      EXPECT_TRUE(std::fabs(pa.x - pb.x) >= 0.9f || std::fabs(pa.y - pb.y) >= 0.4f) << a << " " << b;
    }
}

// The point is relative to the view's centre, and half is half the view's size. A point exactly on
// the corner still counts as in sight and gets no marker.
TEST(EdgeMarkerRule, OnlyForAttackersOutOfSightOnTheEdgeTowardThem) {
  const Vec2 half{10.0f, 5.0f};
  EXPECT_FALSE(EdgeMarkerPoint({3.0f, 2.0f}, half, 0.0f).has_value());
  EXPECT_FALSE(EdgeMarkerPoint({10.0f, 5.0f}, half, 0.0f).has_value());
  auto right = EdgeMarkerPoint({20.0f, 0.0f}, half, 0.0f);
  ASSERT_TRUE(right.has_value());
  EXPECT_FLOAT_EQ(right->x, 10.0f);
  EXPECT_FLOAT_EQ(right->y, 0.0f);
  // The margin of 1 shrinks the half view to 9 by 4. Going toward (4, -20) the bottom is met
  // first, at 4 / 20 = 0.2 of the way, which gives (0.8, -4).
  auto below = EdgeMarkerPoint({4.0f, -20.0f}, half, 1.0f);
  ASSERT_TRUE(below.has_value());
  EXPECT_FLOAT_EQ(below->y, -4.0f);
  EXPECT_FLOAT_EQ(below->x, 0.8f);
  EXPECT_FALSE(EdgeMarkerPoint({NAN, 30.0f}, half, 0.0f).has_value());
  // A view without size has no edge to put a marker on, so the answer is empty however far away
  // the attacker is.
  EXPECT_FALSE(EdgeMarkerPoint({30.0f, 0.0f}, {0.0f, 0.0f}, 0.0f).has_value());
}

// Rounding up keeps a 1 on the button until the cooldown is really over: 0.01 still shows 1, while
// zero or slightly less shows 0.
TEST(BoostSecondsRule, RoundsTheCooldownUp) {
  EXPECT_EQ(BoostSecondsShown(0.0f), 0);
  EXPECT_EQ(BoostSecondsShown(-0.01f), 0);
  EXPECT_EQ(BoostSecondsShown(0.01f), 1);
  EXPECT_EQ(BoostSecondsShown(39.0f), 39);
  EXPECT_EQ(BoostSecondsShown(39.5f), 40);
}

// ---------------------------------------------------------------- in the scene

class DangerLooks : public ::testing::Test {
 protected:
  // The creatures are parked before the first frame runs, so every test starts from the same quiet
  // scene with one frame already done.
  void SetUp() override {
    game.Start();
    game.ParkAll();
    game.world().Step();
  }
  // Collects the visible damage labels among the direct children of an object. The list is a
  // snapshot, so the tests ask again after frames that may show or hide labels.
  std::vector<DamageLabelLook*> ShownLooksUnder(GameObject& o) {
    std::vector<DamageLabelLook*> out;
    for (GameObject* c : o.children())
      if (auto* l = c->GetComponent<DamageLabelLook>(); l && c->activeSelf()) out.push_back(l);
    return out;
  }
  BotsGame game;
};

TEST_F(DangerLooks, ABotsNumbersWithinAMomentSpreadIntoLanesAndALaterOneTakesTheFirstAgain) {
  EnemyController& bot = game.bot(0);
  DamageTxtManager& numbers = *DamageTxtManager::Link;
  // The three numbers come one frame apart, so each finds the earlier ones still young and moves
  // on to the next lane: 0, 1, then 2.
  for (int i = 0; i < 3; ++i) {
    numbers.EnableDamageAnimation(bot, 15, 50);
    game.world().Step();
  }
  std::vector<DamageLabelLook*> shown = ShownLooksUnder(*bot.bodyTransform);
  ASSERT_EQ(shown.size(), 3u);
  std::set<int> lanes;
  for (DamageLabelLook* l : shown) lanes.insert(l->lane());
  EXPECT_EQ(lanes, (std::set<int>{0, 1, 2}));
  // A critical one still looks critical in its lane.
  numbers.EnableDamageAnimation(bot, 30, 1);
  game.world().Step();
  shown = ShownLooksUnder(*bot.bodyTransform);
  ASSERT_EQ(shown.size(), 4u);
  // Counting to exactly one also shows that the three ordinary numbers did not turn critical along
  // with the new one.
  int critical = 0;
  for (DamageLabelLook* l : shown) critical += l->critical() ? 1 : 0;
  EXPECT_EQ(critical, 1);

  // Past the lane's moment the next number starts in the middle again.
  for (int i = 0; i < 70; ++i) game.world().Step();
  numbers.EnableDamageAnimation(bot, 15, 50);
  game.world().Step();
  // Only the newest number is judged. Any label left from before has lived through seventy frames,
  // more than a second, and the age test passes over it.
  for (DamageLabelLook* l : ShownLooksUnder(*bot.bodyTransform))
    if (l->age() < 0.1f) {
      EXPECT_EQ(l->lane(), 0);
    }
}

TEST_F(DangerLooks, EveryHitOnThePlayerShowsOverItHitsTogetherAddUpLaterOnesTakeLanes) {
  GameLogic& logic = game.logic();
  PlayerHitNumbers* numbers = game.scene().playerHitNumbers;
  ASSERT_NE(numbers, nullptr);
  const float h = game.player().pHealth;
  // Looks through the labels again on each call, since hits and passing frames change which of
  // them are showing.
  auto shown = [&] {
    std::vector<const PlayerHitNumbers::Label*> out;
    for (const PlayerHitNumbers::Label& l : numbers->labels)
      if (l.object->activeSelf()) out.push_back(&l);
    return out;
  };
  logic.setPlayerHealth(h - 15.0f);
  game.world().Step();
  // The drops of 15 and 15.5 are added to 30.5 and shown as 31, in one label instead of two.
  logic.setPlayerHealth(h - 30.5f);  // a second bite in the same moment: one number
  game.world().Step();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0]->text->text(), "-31hp");
  EXPECT_EQ(shown()[0]->object->parent(), game.scene().player);

  // Twenty-five frames are roughly 0.4 seconds: too late for the next hit to join the first
  // number, but early enough for that number to be still on screen.
  for (int i = 0; i < 25; ++i) game.world().Step();
  logic.setPlayerHealth(h - 45.5f);  // later, while the first still shows: a lane of its own
  game.world().Step();
  ASSERT_EQ(shown().size(), 2u);
  std::set<int> lanes;
  std::set<std::string> texts;
  for (const PlayerHitNumbers::Label* l : shown()) {
    lanes.insert(l->look->lane());
    texts.insert(l->text->text());
  }
  EXPECT_EQ(lanes.size(), 2u);
  EXPECT_EQ(texts, (std::set<std::string>{"-31hp", "-15hp"}));
  // A heal shows nothing; the numbers go after their second.
  logic.setPlayerHealth(h);
  // The wait is one frame longer than a second at sixty frames each, so the last number has run
  // out whichever frame it began on.
  for (int i = 0; i < 61; ++i) game.world().Step();
  EXPECT_EQ(numbers->shown(), 0u);
  // The round's end takes them at once.
  logic.setPlayerHealth(game.player().pHealth - 15.0f);
  game.world().Step();
  EXPECT_EQ(numbers->shown(), 1u);
  // Only the status changes here, with health left alone, so the label can go for no other reason
  // than the end of the round.
  logic.setGameStatus(GameLogic::INTERFACE_END_GAME);
  game.world().Step();
  EXPECT_EQ(numbers->shown(), 0u);
}

TEST_F(DangerLooks, AHitFromOutOfSightMarksTheEdgeTowardTheAttackerAndShakesTheCamera) {
  HitDirectionMarks& marks = *game.scene().hitMarks;
  marks.SetView({20.0f, 0.0f}, {10.0f, 5.0f}, 64.0f);  // the camera on the parked player
  // The camera is at x = 20 and sees 10 units to each side. This bot is 25 units to the left and
  // out of sight; the other, at (22, 1), is well inside the view.
  EnemyController& far = game.PlaceBot(0, {-5.0f, 0.0f, 0.0f});
  EnemyController& near = game.PlaceBot(1, {22.0f, 1.0f, 0.0f});
  const float h = game.player().pHealth;
  // The attacker is named before the health drops, because setPlayerHealth receives only a number
  // and cannot tell where the hit came from.
  game.logic().harmedBy = &far.gameObject();
  game.logic().setPlayerHealth(h - 15.0f);
  game.world().Step();
  ASSERT_EQ(marks.shown(), 1u);
  const RectTransform* rt = marks.marks[0]->gameObject().GetComponent<RectTransform>();
  // The mark is placed by its two offsets, so its centre is their midpoint, in pixels: 10 units at
  // 64 pixels each, negative for left.
  const float centreX = (rt->offsetMin.x + rt->offsetMax.x) * 0.5f;
  EXPECT_FLOAT_EQ(centreX, -10.0f * 64.0f) << "on the left edge";
  // The shake is seen but gentle: a tenth to a quarter of a world unit at its peak.
  float peak = 0.0f;
  // The offset is read before each step, so the frame of the hit itself counts toward the peak.
  // hypot gives the length of the shift in whatever direction it points.
  for (int i = 0; i < 20; ++i) {
    const Vec2 o = game.scene().cameraShake->offset();
    peak = std::max(peak, std::hypot(o.x, o.y));
    game.world().Step();
  }
  EXPECT_GT(peak, 0.08f);
  EXPECT_LT(peak, 0.3f);

  // An attacker on screen needs no mark; the mark fades away.
  for (int i = 0; i < 80; ++i) game.world().Step();
  // The first mark has to be gone before the second hit, or the later check for zero marks could
  // not tell an old mark from a new one.
  EXPECT_EQ(marks.shown(), 0u);
  game.logic().harmedBy = &near.gameObject();
  game.logic().setPlayerHealth(game.player().pHealth - 15.0f);
  game.world().Step();
  EXPECT_EQ(marks.shown(), 0u);
}

TEST_F(DangerLooks, TheHealthBarTurnsRedWhenLow) {
  Image* bar = game.scene().trsHPBarUnderPlayer->GetComponent<Image>();
  game.world().Step();
  EXPECT_GT(bar->color.g, bar->color.r);
  // A fifth of the maximum is below the red limit of 30 % but above the 15 % where pulsing starts,
  // so the colour holds still and one frame is enough to judge it.
  game.logic().setPlayerHealth(game.player().pMaxHealth * 0.2f);
  game.world().Step();
  EXPECT_LT(bar->color.g, 0.3f);
  EXPECT_GT(bar->color.r, 0.9f);
}

TEST_F(DangerLooks, ThePlayersNameWinsOverAStrongerBotsAndItsRingIsItsOwnColour) {
  NameDeclutter* declutter = game.scene().objGamePlay->GetComponent<NameDeclutter>();
  game.PlacePlayer({0.0f, 0.0f, 0.0f});
  // Both bots have level 50 and differ only in distance, about 1 unit against 6. Only the near
  // one's label fades, so overlap with the player's name decides and not level.
  game.PlaceBot(0, {1.0f, 0.2f, 0.0f}).botLevel = 50;
  game.PlaceBot(1, {6.0f, 0.0f, 0.0f}).botLevel = 50;
  game.world().Step();
  EXPECT_TRUE(declutter->faded(0));
  EXPECT_FALSE(declutter->faded(1));

  const GameObject* ring = game.scene().player->FindChild("objPlayerRing");
  ASSERT_NE(ring, nullptr);
  const SpriteRenderer* look = ring->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(look && look->enabled());
  EXPECT_EQ(look->color, Minimap::kPlayer);
  EXPECT_EQ(game.scene().minimap->playerDot->color, Minimap::kPlayer);
  // The red, green and blue differences are added up, and alpha is left out because it wouldn't
  // help tell the dots apart. Every bot colour must keep its distance, as any of them can appear
  // beside the player.
  for (Color bot : {Minimap::kWeaker, Minimap::kEqual, Minimap::kStronger, Minimap::kDeadly})
    EXPECT_GT(std::fabs(bot.r - Minimap::kPlayer.r) + std::fabs(bot.g - Minimap::kPlayer.g) +
                  std::fabs(bot.b - Minimap::kPlayer.b),
              0.5f);
}

TEST_F(DangerLooks, TheBoostButtonShowsItsCooldownSeconds) {
  Text* seconds = game.scene().txtBoostSeconds;
  ASSERT_NE(seconds, nullptr);
  game.world().Step();
  EXPECT_FALSE(seconds->gameObject().activeSelf());
  // One frame after the boost the cooldown is already slightly under its full length, and rounding
  // up still shows 40.
  game.player().useTempSpeed();
  game.world().Step();
  // activeInHierarchy also fails when a parent is hidden, so this proves that the seconds can
  // really be seen.
  EXPECT_TRUE(seconds->gameObject().activeInHierarchy());
  EXPECT_EQ(seconds->text(), "40");
}

TEST_F(DangerLooks, AZoneLooksWarningThenDeadly) {
  // The phase lengths must be in place before the zone is made. Without them the warning counts as
  // over at once and its growing fill could not be observed.
  game.core.remote.Offer(nlohmann::json{{"timeWarningPhase", 3.0}, {"timeDeathPhase", 4.0}});
  game.core.remote.Poll();
  GameObject& zone = *game.world().Instantiate(*game.scene().deadZoneTemplate, game.scene().deadZones);
  auto* look = zone.GetComponent<ZoneLook>();
  ASSERT_NE(look, nullptr);
  game.world().Step();
  ASSERT_NE(look->fill, nullptr);
  EXPECT_EQ(look->fill->sprite.name, "hazard/warningFill");
  // Calling the switch directly spares the test the three seconds of warning.
  zone.GetComponent<DeadZoneController>()->ActivateDeadFase();
  game.world().Step();
  // rfind with start 0 matches only at the beginning of the name, so any stripe frame after the
  // prefix is accepted.
  EXPECT_EQ(look->fill->sprite.name.rfind("hazard/deadlyFill/", 0), 0u) << look->fill->sprite.name;
  EXPECT_EQ(look->fill->drawScale, (Vec2{1.0f, 1.0f}));
  EXPECT_EQ(zone.GetComponent<SpriteRenderer>()->color, DeadZoneController::kDeadlyTint) << "the rule's tint stays";
  // Behind the menu the arena is hidden, and the zone's look with it.
  game.scene().objGamePlay->SetActive(false);
  game.world().Step();
  // Fill and outline are switched off on their own renderers during a frame, which is why a step
  // has to follow each change of the arena.
  EXPECT_FALSE(look->fill->enabled());
  EXPECT_FALSE(look->edge->enabled());
  game.scene().objGamePlay->SetActive(true);
  game.world().Step();
  EXPECT_TRUE(look->fill->enabled());
}

// ---------------------------------------------------------------- the countdown

AppOptions HeadlessRun() { return test::HeadlessOptions(5); }

// Starts a round through the menu button, as a player would. A frame runs first so the button can
// be found, and another lets the round settle. A failed ASSERT here leaves only this helper; the
// calling test goes on.
void StartRound(GameHost& host) {
  host.RunFrame();
  GameObject* play = host.world().FindByName("butStartGame");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->GetComponent<Button>()->Click());
  host.RunFrame();
  ASSERT_EQ(GameLogic::LinkOnObj->getGameStatus(), GameLogic::INTERFACE_GAME);
}

// Three seconds are 180 frames. The index starts at 0, so the sixtieth frame is i = 59, where the
// display turns to 2, and i = 119 turns it to 1.
TEST(ResumeCountdown, HoldsTheRoundThreeSecondsAfterTheResumeThenReleasesIt) {
  test::TempDir dir;
  GameHost host(HeadlessRun(), dir.path());
  StartRound(host);
  PauseMenu& menu = *host.scene().pauseMenu;
  menu.Pause();
  menu.Resume();
  EXPECT_EQ(menu.countdownShown(), 3);
  const double time = host.world().time();
  for (int i = 0; i < 180; ++i) {
    host.RunFrame();
    // World time must be exactly equal, not merely close, as a held world adds nothing to it.
    // ASSERT stops at the first frame that moves instead of reporting all the later ones.
    ASSERT_EQ(host.world().time(), time) << "held at step " << i;
    if (i == 59) {
      EXPECT_EQ(menu.countdownShown(), 2);
    }
    if (i == 119) {
      EXPECT_EQ(menu.countdownShown(), 1);
    }
  }
  EXPECT_FALSE(menu.counting());
  EXPECT_FALSE(menu.objCountdown->activeSelf());
  // The frame that ends the countdown is still held, so time moves only with this next one.
  host.RunFrame();
  EXPECT_GT(host.world().time(), time);
}

// The two causes differ once they clear: a hidden tab leaves the pause panel open until the player
// resumes, while the rotate prompt goes straight to a countdown.
TEST(ResumeCountdown, AHiddenTabOpensThePanelAndTheRotatePromptCountsDownAfterwards) {
  test::TempDir dir;
  GameHost host(HeadlessRun(), dir.path());
  StartRound(host);
  PauseMenu& menu = *host.scene().pauseMenu;
  host.SetPaused(PauseReason::TabHidden, true);
  host.SetPaused(PauseReason::TabHidden, false);
  EXPECT_TRUE(menu.paused()) << "back to the pause panel";
  EXPECT_TRUE(menu.objPausePanel->activeSelf());
  EXPECT_FALSE(menu.counting());
  menu.Resume();
  EXPECT_TRUE(menu.counting());

  // The prompt cancels the running countdown without opening the panel. When it clears, the count
  // starts again from a full 3 and doesn't go on from where it was.
  host.SetPaused(PauseReason::RotatePrompt, true);
  EXPECT_FALSE(menu.counting());
  EXPECT_FALSE(menu.paused());
  host.SetPaused(PauseReason::RotatePrompt, false);
  EXPECT_EQ(menu.countdownShown(), 3);
  EXPECT_TRUE(menu.objCountdown->activeSelf());

  // Leaving the round for the menu ends a countdown.
  menu.Pause();
  menu.LeaveRound();
  EXPECT_FALSE(menu.counting());
}

// StartRound is left out on purpose, so the main menu is showing. There is no round to hold, and
// losing and regaining focus must leave the pause menu untouched.
TEST(ResumeCountdown, OutsideARoundNoPauseOpensThePanelNorCounts) {
  test::TempDir dir;
  GameHost host(HeadlessRun(), dir.path());
  host.RunFrame();
  PauseMenu& menu = *host.scene().pauseMenu;
  host.SetPaused(PauseReason::WindowUnfocused, true);
  host.SetPaused(PauseReason::WindowUnfocused, false);
  EXPECT_FALSE(menu.paused());
  EXPECT_FALSE(menu.counting());
}

}  // namespace
}  // namespace ma
