// The F3 overlay's view of the game: what each bot is after, and the outlines and
// counts of the physics shapes.

#include <gtest/gtest.h>

#include <ostream>

#include "scene/debug_overlay.h"
#include "creatures/EnemyController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Checks two functions behind the debug overlay. TargetOf is run on a table of cases that set a
// bot's zone flag and its two target pointers, and must choose one aim and give its end points.
// BuildDebugView is given hand-made shapes or bots, and its strokes and text lines are compared
// with exact expected values. The expected strings repeat the overlay's wording, so a change of
// text there must be made here too.
struct AimCase {
  const char* name;
  bool playerInZone;
  bool rival;
  bool food;
  BotAim expected;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// its raw bytes.
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class DebugOverlayAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(DebugOverlayAim, ThePlayerComesBeforeARivalAndARivalBeforeFood) {
  const AimCase& c = GetParam();
  World world;
  GameObject& botObject = world.CreateObject("bot");
  botObject.setPosition({1, 1, 0});
  GameObject& player = world.CreateObject("player");
  player.setPosition({5, 0, 0});
  GameObject& rival = world.CreateObject("rival");
  rival.setPosition({-3, 2, 0});
  GameObject& food = world.CreateObject("food");
  food.setPosition({0, 7, 0});
  auto* bot = botObject.AddComponent<EnemyController>();
  bot->isPlayerInAttackZone = c.playerInZone;
  // All four objects exist in every case; only the flag and these pointers differ. The player is
  // passed to TargetOf each time as well, so "food only" also shows that a player outside the zone
  // is ignored.
  if (c.rival) bot->enemyFind.enemyObj = &rival;
  if (c.food) bot->foodFind.obj = &food;

  const BotTarget t = TargetOf(*bot, &player);
  EXPECT_EQ(t.aim, c.expected);
  // Positions lose their z here. The start is the bot's own place even when it has no target,
  // while the end is left unchecked for None.
  EXPECT_EQ(t.from, (Vec2{1, 1}));
  switch (c.expected) {
    case BotAim::Player: EXPECT_EQ(t.to, (Vec2{5, 0})); break;
    case BotAim::Rival: EXPECT_EQ(t.to, (Vec2{-3, 2})); break;
    case BotAim::Food: EXPECT_EQ(t.to, (Vec2{0, 7})); break;
    case BotAim::None: break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DebugOverlayAim,
    ::testing::Values(AimCase{"nothing", false, false, false, BotAim::None},
                      AimCase{"food only", false, false, true, BotAim::Food},
                      AimCase{"rival over food", false, true, true, BotAim::Rival},
                      AimCase{"player over everything", true, true, true, BotAim::Player},
                      AimCase{"player in the zone without food", true, false, false, BotAim::Player}));

TEST(DebugOverlayView, OutlinesEveryShapeAndCountsThemByKind) {
  std::vector<DebugShape> shapes(3);
  shapes[0].shape = ShapeKind::Circle;
  shapes[0].radius = 0.5f;
  shapes[0].type = BodyType::Dynamic;
  shapes[1].shape = ShapeKind::Circle;
  shapes[1].radius = 0.35f;
  shapes[1].type = BodyType::Kinematic;
  shapes[1].sensor = true;
  shapes[2].shape = ShapeKind::Box;
  shapes[2].position = {10, 0};
  shapes[2].angleDeg = 90.0f;
  shapes[2].halfExtents = {0.5f, 3.0f};
  shapes[2].type = BodyType::Static;

  const DebugView view = BuildDebugView(shapes, {}, nullptr);
  ASSERT_EQ(view.strokes.size(), 3u);
  for (const DebugStroke& s : view.strokes) EXPECT_TRUE(s.closed);
  // The box turned a quarter: its long side now lies along x.
  float minX = 1e9f, maxX = -1e9f;
  // Strokes are expected in the order of the shapes, so index 2 is the box. Half extents of 0.5 by
  // 3 turned by 90 degrees reach 3 to each side of x = 10, giving 7 to 13; unturned they would
  // give 9.5 to 10.5.
  for (const Vec2& p : view.strokes[2].points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(minX, 7.0f, 1e-4f);
  EXPECT_NEAR(maxX, 13.0f, 1e-4f);
  ASSERT_FALSE(view.lines.empty());
  // Sensors are counted on top of the body types: the kinematic circle appears in both counts, so
  // the three types alone add up to 3.
  EXPECT_EQ(view.lines[0], "physics: 3 bodies (1 dynamic, 1 kinematic, 1 static; 1 sensors)");
}

TEST(DebugOverlayView, DrawsALineFromEachActiveBotToItsTarget) {
  World world;
  GameObject& food = world.CreateObject("food");
  food.setPosition({2, 2, 0});
  std::vector<EnemyController*> bots;
  for (int i = 0; i < 3; ++i) {
    GameObject& o = world.CreateObject("bot" + std::to_string(i));
    auto* bot = o.AddComponent<EnemyController>();
    bot->foodFind.obj = &food;
    bots.push_back(bot);
  }
  // Bot 2 is inactive and drops out of both strokes and counts. Bot 1 is active without a target,
  // so it has no stroke but counts under "nothing". That leaves bot 0's line as the only stroke.
  bots[2]->gameObject().SetActive(false);
  bots[1]->foodFind.obj = nullptr;
  const DebugView view = BuildDebugView({}, bots, nullptr);
  ASSERT_EQ(view.strokes.size(), 1u);
  EXPECT_EQ(view.strokes[0].points.back(), (Vec2{2, 2}));
  ASSERT_EQ(view.lines.size(), 2u);
  EXPECT_EQ(view.lines[1], "bots after: food 1 (green)  rival 0 (orange)  player 0 (red)  nothing 1");
}

}  // namespace
}  // namespace ma
