// Keys and gamepad buttons do what the scene's table says and nothing else: the window
// names no game object, and a paused game's window passes no input on.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/runtime/game_object.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/game_bindings.h"
#include "sdl_test_env.h"

namespace ma {
namespace {

// A hidden window with one button, butJump, whose clicks are counted. Key events go through SDL's
// real queue, so PumpEvents handles them as it would a keyboard's. No binding table is set here;
// each test brings its own.
class SdlBindings : public ::testing::Test {
 protected:
  void SetUp() override {
    FrontendOptions o;
    o.width = 640;
    o.height = 360;
    o.software = true;
    o.hidden = true;
    ASSERT_TRUE(fe_.Init(o));
    GameObject& button = world_.CreateObject("butJump");
    button.AddComponent<RectTransform>();
    jump_ = button.AddComponent<Button>();
    jump_->AddListener([this] { ++clicks_; });
    world_.FinishLoading();
    world_.Step();
    fe_.PumpEvents(world_);  // whatever the window said on opening
  }

  // Queues the event only; nothing reacts until PumpEvents runs. SDL_PushEvent returns 1 when the
  // event was queued and 0 when a filter dropped it.
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.windowID = 0;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Press and release are handled in one pump, so a test sees the effects of both straight after
  // the call.
  void Tap(SDL_Keycode key) {
    Key(key, true);
    Key(key, false);
    fe_.PumpEvents(world_);
  }

  // Declared before the frontend: the dummy driver is chosen before Init starts SDL, and the
  // variable is restored only after the frontend is gone.
  testing_env::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
  SdlFrontend fe_;
  World world_;
  Button* jump_ = nullptr;
  int clicks_ = 0;
};

TEST_F(SdlBindings, WithoutATableKeysDoNothing) {
  Tap(SDLK_SPACE);
  Tap(SDLK_z);
  Tap(SDLK_F3);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(world_.input().GetKeyUp("Z"));
  EXPECT_FALSE(world_.input().GetKeyUp("Space"));
  EXPECT_FALSE(fe_.debugOverlay());
}

TEST_F(SdlBindings, TheTableSaysWhatAPressClicksAndWhichReleaseIsReported) {
  using C = InputBinding::Control;
  using A = InputBinding::Action;
  // J has two rows, one for its press and one for its release. The last two rows name controls SDL
  // does not know; they must be skipped without spoiling the valid ones.
  fe_.SetBindings({{C::Key, "J", A::Click, "butJump"},
                   {C::Key, "J", A::Release, "Jump"},
                   {C::Key, "F5", A::ToggleOverlay, ""},
                   {C::Key, "NoSuchKey", A::Click, "butJump"},
                   {C::PadButton, "nosuchbutton", A::Click, "butJump"}});
  Tap(SDLK_j);
  EXPECT_EQ(clicks_, 1);
  // The release is reported under the row's target, Jump, not under the key's name.
  EXPECT_TRUE(world_.input().GetKeyUp("Jump"));
  Tap(SDLK_SPACE);  // not in this table
  EXPECT_EQ(clicks_, 1);
  Tap(SDLK_F5);
  EXPECT_TRUE(fe_.debugOverlay());
  // F3 is not in this table. Were it still a toggle, this second press would switch the overlay
  // off again.
  Tap(SDLK_F3);
  EXPECT_TRUE(fe_.debugOverlay());
}

TEST_F(SdlBindings, TheGamesTableNamesOnlyKeysAndButtonsTheWindowKnows) {
  fe_.SetBindings(GameBindings());
  Tap(SDLK_z);
  EXPECT_TRUE(world_.input().GetKeyUp("Z"));
  Tap(SDLK_F3);
  EXPECT_TRUE(fe_.debugOverlay());
  for (const InputBinding& b : GameBindings()) {
    // SDL answers an unknown name with a special value, so a misspelt row would otherwise just do
    // nothing in the game.
    if (b.control == InputBinding::Control::Key) EXPECT_NE(SDL_GetKeyFromName(b.name.c_str()), SDLK_UNKNOWN) << b.name;
    else EXPECT_NE(SDL_GameControllerGetButtonFromString(b.name.c_str()), SDL_CONTROLLER_BUTTON_INVALID) << b.name;
  }
}

TEST_F(SdlBindings, BlockedInputPassesNothingOn) {
  using C = InputBinding::Control;
  using A = InputBinding::Action;
  fe_.SetBindings({{C::Key, "J", A::Click, "butJump"}, {C::Key, "J", A::Release, "Jump"}});
  fe_.SetInputBlocked(world_, true);
  Tap(SDLK_j);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(world_.input().GetKeyUp("Jump"));
  fe_.SetInputBlocked(world_, false);
  // The same key works again once the block is lifted, which shows that the zero above came from
  // the block and not from a broken table.
  Tap(SDLK_j);
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace ma
