// The player creature's frame step: the stick, the heading, the movement flag and the
// clocks of the speed boost.

#include <cmath>

#include <gtest/gtest.h>

#include "player_fixture.h"

namespace ma {
namespace {

using test::PlayerGame;

// Where the frame step asked the body to go, relative to where it is.
Vec2 AskedStep(PlayerGame& g) {
  // The move target is an absolute position, so the body's own position is subtracted to get the
  // step.
  const auto& target = g.scene().playerPhysics->moveTarget();
  EXPECT_TRUE(target.has_value());
  // EXPECT_TRUE records the failure but lets the function run on, so an empty target must be
  // caught before it is dereferenced.
  if (!target) return {};
  return *target - g.scene().playerBody->position().xy();
}

// The body's rotation is the heading minus 90 degrees: a heading of 90, straight up, is drawn with
// rotation 0.
TEST(PlayerMovement, RoundStartsFacingUp) {
  PlayerGame g;
  g.Play();
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.player().oldAngleRoatate, 90.0f);
  EXPECT_NEAR(g.scene().playerBody->rotationZ(), 0.0f, 1e-4f);
  EXPECT_FALSE(g.animator().GetBool("isMoved"));
}

TEST(PlayerMovement, ReleasedStickKeepsTheLastHeadingAndStopsTheFlagOnce) {
  PlayerGame g;
  g.Play();
  g.world().input().SetAxis("Horizontal", -1.0f);
  g.world().input().SetAxis("Vertical", 0.0f);
  g.Frames(2);
  EXPECT_FLOAT_EQ(g.player().oldAngleRoatate, 180.0f);
  EXPECT_NEAR(g.scene().playerBody->rotationZ(), 90.0f, 1e-4f);
  EXPECT_TRUE(g.animator().GetBool("isMoved"));
  // The count is taken while moving, so that the three idle frames below can be shown to add one
  // change together, not one per frame.
  const int changesWhileMoving = g.animator().flagChanges();

  g.world().input().SetAxis("Horizontal", 0.0f);
  g.Frames(3);
  EXPECT_FALSE(g.animator().GetBool("isMoved"));
  EXPECT_EQ(g.animator().flagChanges(), changesWhileMoving + 1);
  EXPECT_FLOAT_EQ(g.player().oldAngleRoatate, 180.0f);
  EXPECT_NEAR(g.scene().playerBody->rotationZ(), 90.0f, 1e-4f);
  // A released stick still yields a target, equal to the body's position, hence a step of exactly
  // zero.
  const Vec2 step = AskedStep(g);
  EXPECT_EQ(step.x, 0.0f);
  EXPECT_EQ(step.y, 0.0f);
}

TEST(PlayerMovement, DiagonalStickMovesRootTwoTimesAsFar) {
  PlayerGame g;
  g.Play();
  g.world().input().SetAxis("Horizontal", 1.0f);
  g.world().input().SetAxis("Vertical", 0.0f);
  g.Frames(1);
  const float straight = Length(AskedStep(g));
  // At speed level 0 without a boost this is 4 * 0.01 = 0.04 per frame.
  EXPECT_FLOAT_EQ(straight, 0.04f);

  g.world().input().SetAxis("Vertical", 1.0f);
  g.Frames(1);
  // Both axes move 0.04, so the length is about 0.0566; the stick vector is not scaled back to
  // length 1.
  EXPECT_FLOAT_EQ(Length(AskedStep(g)), std::sqrt(2.0f) * straight);
  // The heading is 45, and 45 - 90 = -45 is read back as 315.
  EXPECT_NEAR(g.scene().playerBody->rotationZ(), 315.0f, 1e-3f);
}

TEST(PlayerMovement, MovesWithThePhysicsBody) {
  PlayerGame g(true);
  g.Play();
  g.world().input().SetAxis("Vertical", 1.0f);
  g.Frames(10);
  const Vec3 p = g.scene().player->position();
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, 0.4f, 1e-3f);
}

// With the menu open the frame step asks for no move at all, and the heading keeps its starting 90
// although the stick points right.
TEST(PlayerMovement, NothingMovesOutsideTheGameStatus) {
  PlayerGame g;
  g.Open();
  g.world().input().SetAxis("Horizontal", 1.0f);
  g.Frames(3);
  EXPECT_FALSE(g.scene().playerPhysics->moveTarget().has_value());
  EXPECT_FLOAT_EQ(g.player().oldAngleRoatate, 90.0f);
  EXPECT_FALSE(g.animator().GetBool("isMoved"));
}

TEST(PlayerMovement, BoostButtonStartsTheBoostAndItsCooldown) {
  PlayerGame g;
  g.Play();
  ASSERT_TRUE(g.Click("btnTempSpeed"));
  EXPECT_FLOAT_EQ(g.player().TempSpeedCoef, 1.5f);
  EXPECT_FLOAT_EQ(g.player().TempSpeedTimer, 6.0f);
  EXPECT_FLOAT_EQ(g.player().TempSpeedCoolDown, 40.0f);
  EXPECT_FALSE(g.scene().btnTempSpeed->interactable);
  EXPECT_EQ(g.scene().objTmpSpeedAvailable->fillAmount(), 0.0f);

  g.world().input().SetAxis("Horizontal", 1.0f);
  g.Frames(1);
  // The boost multiplies the plain step: 0.04 * 1.5 = 0.06.
  EXPECT_FLOAT_EQ(Length(AskedStep(g)), 0.06f);
  // The fill is the share of the cooldown that has passed. After one frame of 1/60 second that is
  // 1 - 39.9833 / 40, about 0.0004.
  const float fill = 1.0f - (40.0f - World::kFixedStep) / 40.0f;
  EXPECT_FLOAT_EQ(g.scene().objTmpSpeedAvailable->fillAmount(), fill);
}

TEST(PlayerMovement, BoostEndsOnTheFrameThatFindsItsTimerRunOut) {
  PlayerGame g;
  g.Play();
  g.player().useTempSpeed();
  // Six seconds of 1/60 in single precision take 360 subtractions to reach 0 or below;
  // the 361st frame step finds the timer run out.
  g.Frames(360);
  EXPECT_LE(g.player().TempSpeedTimer, 0.0f);
  // The timer has run out, yet the factor is still 1.5: the frame step tests the timer before it
  // subtracts, so the reset waits for the next frame.
  EXPECT_FLOAT_EQ(g.player().TempSpeedCoef, 1.5f);
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.player().TempSpeedCoef, 1.0f);
}

TEST(PlayerMovement, CooldownGoesIdleOneFrameAfterRunningOut) {
  PlayerGame g;
  g.Play();
  g.player().useTempSpeed();
  // Forty seconds run out (below 0) on the 2401st subtraction.
  g.Frames(2400);
  EXPECT_GT(g.player().TempSpeedCoolDown, 0.0f);
  g.Frames(1);
  EXPECT_LT(g.player().TempSpeedCoolDown, 0.0f);
  // For this one frame the cooldown is below zero and the bar is full, but the button is still
  // locked. The next frame sets the cooldown to exactly 0, the idle value, and unlocks it.
  EXPECT_FALSE(g.scene().btnTempSpeed->interactable);
  EXPECT_EQ(g.scene().objTmpSpeedAvailable->fillAmount(), 1.0f);
  g.Frames(1);
  EXPECT_EQ(g.player().TempSpeedCoolDown, 0.0f);
  EXPECT_TRUE(g.scene().btnTempSpeed->interactable);
}

TEST(PlayerMovement, SecondPressWithinFortySecondsDoesNothing) {
  PlayerGame g;
  g.Play();
  g.player().useTempSpeed();
  g.Frames(600);  // ten seconds: the boost is over, the cooldown runs
  ASSERT_FLOAT_EQ(g.player().TempSpeedCoef, 1.0f);
  const float cooldown = g.player().TempSpeedCoolDown;
  const float timer = g.player().TempSpeedTimer;
  // No frame runs between the readings and the checks, so the values must match exactly; a press
  // that was accepted would show 6 and 40 again.
  g.player().useTempSpeed();
  EXPECT_FLOAT_EQ(g.player().TempSpeedCoef, 1.0f);
  EXPECT_EQ(g.player().TempSpeedCoolDown, cooldown);
  EXPECT_EQ(g.player().TempSpeedTimer, timer);
  // The button cannot be clicked meanwhile either.
  EXPECT_FALSE(g.Click("btnTempSpeed"));
}

// The timer must be exactly 0 here. One that merely ran out may stop slightly below, so this tells
// a reset from an expiry.
void ExpectBoostIdleAndReady(PlayerGame& g) {
  EXPECT_FLOAT_EQ(g.player().TempSpeedCoef, 1.0f);
  EXPECT_EQ(g.player().TempSpeedTimer, 0.0f);
  EXPECT_EQ(g.player().TempSpeedCoolDown, 0.0f);
  EXPECT_TRUE(g.scene().btnTempSpeed->interactable);
  EXPECT_EQ(g.scene().objTmpSpeedAvailable->fillAmount(), 1.0f);
}

TEST(PlayerMovement, ARoundStartEndsABoostThatADeathInterrupted) {
  PlayerGame g;
  g.Play();
  g.player().useTempSpeed();
  g.Frames(60);
  // The death comes one second into the boost, with about five seconds left on its timer.
  g.player().OnPlayerDeath();
  EXPECT_EQ(g.player().TempSpeedCoolDown, 0.0f);
  // The end-of-round screen: Space or the button does nothing.
  const float timer = g.player().TempSpeedTimer;
  g.player().useTempSpeed();
  EXPECT_EQ(g.player().TempSpeedTimer, timer);

  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  ASSERT_TRUE(g.Click("butStartGame"));
  // Checked before a frame runs, so the reset must come from the round start itself and not from
  // the frame step.
  ExpectBoostIdleAndReady(g);
  g.Frames(1);
  EXPECT_TRUE(g.Click("btnTempSpeed"));
  EXPECT_FLOAT_EQ(g.player().TempSpeedTimer, 6.0f);
  EXPECT_FLOAT_EQ(g.player().TempSpeedCoef, 1.5f);
}

TEST(PlayerMovement, BoostPressedAfterTheRoundEndedDoesNotCarryOver) {
  PlayerGame g;
  g.Play();
  g.player().OnPlayerDeath();
  // The cooldown is 0 at this point, so it is the ended round that refuses the press.
  g.player().useTempSpeed();  // Space on the end-of-round screen
  EXPECT_FLOAT_EQ(g.player().TempSpeedCoef, 1.0f);
  EXPECT_EQ(g.player().TempSpeedCoolDown, 0.0f);
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  ASSERT_TRUE(g.Click("butStartGame"));
  ExpectBoostIdleAndReady(g);
}

TEST(PlayerMovement, RecoveryAfterADeathDuringTheCoolDownLeavesTheButtonReady) {
  PlayerGame g;
  g.Play();
  g.player().useTempSpeed();
  // 420 frames lie between the end of the boost at frame 361 and the end of the cooldown after
  // about 2400.
  g.Frames(7 * 60);  // the boost is over, the cool-down runs
  ASSERT_GT(g.player().TempSpeedCoolDown, 0.0f);
  ASSERT_FALSE(g.scene().btnTempSpeed->interactable);
  g.player().OnPlayerDeath();
  // Recovery bypasses the menu and the play button, so the button must become ready without the
  // reset that a round start makes.
  g.logic().RecoverPlayer();
  ExpectBoostIdleAndReady(g);
  g.Frames(1);
  EXPECT_TRUE(g.Click("btnTempSpeed"));
  EXPECT_FLOAT_EQ(g.player().TempSpeedTimer, 6.0f);
}

}  // namespace
}  // namespace ma

namespace ma {
namespace {

// The walls hold without continuous collision: the player, boosted and sped up until
// every step is the physics' longest (kMaxTravelPerStep), runs into each wall and each
// corner. It may sink one step into a wall, never through it, and once the stick is
// let go the solver has it back in the field within a few frames.
TEST(PlayerMovement, AtTheLongestStepTheWallsStillHoldThePlayer) {
  struct Run {
    const char* wall;
    Vec2 stick;
  };
  const Run runs[] = {{"right", {1.0f, 0.0f}},  {"left", {-1.0f, 0.0f}}, {"top", {0.0f, 1.0f}},
                      {"bottom", {0.0f, -1.0f}}, {"top right", {1.0f, 1.0f}}, {"bottom left", {-1.0f, -1.0f}}};
  test::PlayerGame g(true);
  g.Play();
  g.ParkBots();
  g.player().useTempSpeed();
  g.player().multiply = 1.0e4f;  // a step of hundreds of units, cut to the longest
  const float radius = 0.5f;
  const float slack = 0.05f;  // what the solver leaves
  const float inField = 25.0f - radius + slack;
  const float sunk = 25.0f - radius + kMaxTravelPerStep + slack;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.wall);
    g.world().input().SetAxis("Horizontal", run.stick.x);
    g.world().input().SetAxis("Vertical", run.stick.y);
    const Vec3 start = g.scene().player->position();
    for (int frame = 0; frame < 45; ++frame) {
      g.world().Step();
      const Vec3 p = g.scene().player->position();
      ASSERT_LE(std::fabs(p.x), sunk) << "frame " << frame;
      ASSERT_LE(std::fabs(p.y), sunk) << "frame " << frame;
      if (frame == 0) {
        EXPECT_NEAR(Length(p.xy() - start.xy()), kMaxTravelPerStep, 0.01f);
      }
    }
    g.world().input().SetAxis("Horizontal", 0.0f);
    g.world().input().SetAxis("Vertical", 0.0f);
    g.Frames(20);
    const Vec3 p = g.scene().player->position();
    EXPECT_LE(std::fabs(p.x), inField);
    EXPECT_LE(std::fabs(p.y), inField);
  }
}

}  // namespace
}  // namespace ma
