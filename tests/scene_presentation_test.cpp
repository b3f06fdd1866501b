// What every host's display frame presents: the camera on the menu's monster while it
// shows and on the player's creature in a round, the joystick only in a round, the
// listener on the player; and the world's pause above the game's own time scale.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "player_fixture.h"
#include "scene/scene_presentation.h"

namespace ma {
namespace {

using test::PlayerGame;

// A drawn position that differs from the object's own, to see which one the camera takes.
Vec3 DrawnAside(const GameObject& o) { return o.position() + Vec3{0.25f, -0.5f, 0.0f}; }

TEST(ScenePresentation, TheMenuRoundAndReturnToTheMenu) {
  PlayerGame g;
  const GameScene& s = g.Open();
  const ScenePresentation present(s);
  ASSERT_TRUE(s.objUIMonster->activeInHierarchy());

  // The menu: the camera looks at the menu's monster; a press on the left half steers nothing.
  EXPECT_TRUE(present.CameraTarget(DrawnAside) == s.objUIMonster->position());
  EXPECT_FALSE(present.JoystickEnabled());

  // A round: the camera follows the creature as drawn; the stick steers.
  ASSERT_TRUE(g.Click("butStartGame"));
  g.world().input().SetAxis("Horizontal", 1.0f);
  g.Frames(10);
  EXPECT_TRUE(present.JoystickEnabled());
  EXPECT_EQ(present.CameraFollow(), s.playerBody);
  EXPECT_TRUE(present.CameraTarget(DrawnAside) == DrawnAside(*s.playerBody));
  EXPECT_TRUE(present.ListenerPosition() == s.playerBody->position());

  // Death ends the round: no more steering.
  g.logic().setPlayerHealth(0.0f);
  g.Frames(1);
  EXPECT_FALSE(present.JoystickEnabled());

  // Back on the menu, the camera is on its monster again, not where the player died.
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  g.Frames(1);
  ASSERT_TRUE(s.objUIMonster->activeInHierarchy());
  EXPECT_TRUE(present.CameraTarget(DrawnAside) == s.objUIMonster->position());
  EXPECT_FALSE(present.JoystickEnabled());
}

// The one key table of the scene: every button a released key clicks is one the scene
// has, and a key bound on several controls clicks the same buttons on each.
TEST(ScenePresentation, TheKeyTableClicksButtonsTheSceneHas) {
  PlayerGame g;
  const GameScene& s = g.Open();
  ASSERT_FALSE(s.bindings.empty());
  std::map<std::string, std::vector<std::string>> byKey;
  for (const InputBinding& b : s.bindings) {
    if (b.clicks.empty()) continue;
    EXPECT_EQ(b.action, InputBinding::Action::Release) << b.name;
    auto [it, fresh] = byKey.emplace(b.target, b.clicks);
    if (!fresh) {
      EXPECT_EQ(it->second, b.clicks) << b.target;
    }
    for (const std::string& button : b.clicks) {
      const bool found = g.world().FindObject([&button](const GameObject& o) {
        return o.name() == button && o.GetComponent<Button>();
      }) != nullptr;
      EXPECT_TRUE(found) << b.target << " clicks " << button << ", which the scene does not have";
    }
  }
  EXPECT_EQ(byKey.size(), 3u);  // Escape, P and Return
}

// The first round's hints speak of keys, or of fingers on a touch screen.
TEST(ScenePresentation, TheHintsAreWordedForTheScreen) {
  PlayerGame g;
  const GameScene& s = g.Open();
  ScenePresentation present(s);
  ASSERT_EQ(s.hintWordings.size(), 3u);
  present.SetTouchScreen(true);
  for (const GameScene::HintWording& w : s.hintWordings) {
    EXPECT_EQ(w.text->text(), w.touch);
    EXPECT_EQ(w.touch.find('('), std::string::npos) << w.touch << " names a key";
  }
  EXPECT_EQ(s.hintWordings[0].text->text(), "Drag here to steer");
  present.SetTouchScreen(false);
  for (const GameScene::HintWording& w : s.hintWordings) EXPECT_EQ(w.text->text(), w.keys);
  EXPECT_EQ(s.hintWordings[1].text->text(), "Boost (Space) \u2193");
}

TEST(WorldPause, NoFrameTimeWhileThePauseHoldsAndTheGamesScaleStays) {
  World world;
  world.setTimeScale(0.5f);
  world.Step();
  const double before = world.time();
  EXPECT_GT(before, 0.0);

  world.SetPaused(true);
  EXPECT_EQ(world.deltaTime(), 0.0f);
  world.setTimeScale(1.0f);  // the game sets its own scale meanwhile (a focus rule)
  EXPECT_EQ(world.deltaTime(), 0.0f);
  world.Step();
  EXPECT_EQ(world.time(), before);

  world.SetPaused(false);
  EXPECT_EQ(world.timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(world.deltaTime(), World::kFixedStep);
}

}  // namespace
}  // namespace ma
