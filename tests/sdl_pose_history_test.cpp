// Interpolated drawing: objects drawn part of the way from where they stood before the
// last logic step to where they stand now, and jumps drawn where they land.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/game_object.h"
#include "platform/sdl/pose_history.h"
#include "platform/sdl/ui_layout.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Holds one object with a SpriteRenderer and one without, because that decides whether Capture
// keeps a place by default. The tests capture, then move the object in place of a logic step, then
// set the fraction and read the blended pose.
class SdlPoseHistory : public ::testing::Test {
 protected:
  SdlPoseHistory() {
    sprite_ = &world_.CreateObject("sprite");
    sprite_->AddComponent<SpriteRenderer>();
    plain_ = &world_.CreateObject("plain");
  }
  World world_;
  GameObject* sprite_ = nullptr;
  GameObject* plain_ = nullptr;
  PoseHistory poses_;
};

TEST_F(SdlPoseHistory, DrawsTheFractionOfTheWayFromTheKeptPlace) {
  sprite_->setPosition({1, 1, 0});
  poses_.Capture(world_);
  sprite_->setPosition({2, 0, 0});
  poses_.SetFraction(0.25f);
  // A quarter of the way from (1, 1) to (2, 0): x is 1 + 0.25 and y is 1 - 0.25.
  EXPECT_NEAR(poses_.Position(*sprite_).x, 1.25f, 1e-6f);
  EXPECT_NEAR(poses_.Position(*sprite_).y, 0.75f, 1e-6f);
  poses_.SetFraction(0.0f);
  EXPECT_EQ(poses_.Position(*sprite_), (Vec3{1, 1, 0}));
  poses_.SetFraction(1.0f);
  EXPECT_EQ(poses_.Position(*sprite_), (Vec3{2, 0, 0}));
}

TEST_F(SdlPoseHistory, AJumpIsDrawnWhereItLands) {
  poses_.Capture(world_);
  sprite_->setPosition({PoseHistory::kJumpDistance + 0.1f, 0, 0});
  poses_.SetFraction(0.5f);
  // Blending would give half this distance; beyond kJumpDistance the current place is used
  // whatever the fraction.
  EXPECT_FLOAT_EQ(poses_.Position(*sprite_).x, PoseHistory::kJumpDistance + 0.1f);
}

TEST_F(SdlPoseHistory, ASmallTurnBlendsAtFullSizeAndASnapDoesNot) {
  poses_.Capture(world_);
  sprite_->setRotationZ(40.0f);
  poses_.SetFraction(0.5f);
  const Pose half = poses_.Blend(*sprite_);
  EXPECT_NEAR(std::atan2(half.ax.y, half.ax.x) * kRadToDeg, 20.0f, 1e-3f);
  // A plain average of the two axis directions, 40 degrees apart, would shrink the sprite to cos
  // 20° = 0.94 of its size.
  EXPECT_NEAR(std::hypot(half.ax.x, half.ax.y), 1.0f, 1e-5f);

  sprite_->setRotationZ(0.0f);
  poses_.Capture(world_);
  sprite_->setRotationZ(180.0f);
  const Pose snapped = poses_.Blend(*sprite_);
  // The fraction is still 0.5 here. Averaging opposite axes would give a zero vector, so a half
  // turn has to show its end state.
  EXPECT_NEAR(snapped.ax.x, -1.0f, 1e-5f);
}

TEST_F(SdlPoseHistory, OnlyDrawnObjectsAndTheFollowedOneAreKept) {
  poses_.Capture(world_);
  plain_->setPosition({1, 0, 0});
  poses_.SetFraction(0.5f);
  EXPECT_FLOAT_EQ(poses_.Position(*plain_).x, 1.0f);
  plain_->setPosition({0, 0, 0});
  // Passing the object as the followed one keeps its place though it has no SpriteRenderer.
  poses_.Capture(world_, plain_);
  plain_->setPosition({1, 0, 0});
  EXPECT_FLOAT_EQ(poses_.Position(*plain_).x, 0.5f);
}

TEST_F(SdlPoseHistory, TheFractionIsClamped) {
  // NaN fails every ordered comparison, so a plain std::clamp would let it through and spoil each
  // blended position.
  poses_.SetFraction(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(poses_.fraction(), 0.0f);
  poses_.SetFraction(3.0f);
  EXPECT_FLOAT_EQ(poses_.fraction(), 1.0f);
  poses_.SetFraction(-1.0f);
  EXPECT_FLOAT_EQ(poses_.fraction(), 0.0f);
}

TEST_F(SdlPoseHistory, WorldLabelsFollowTheBlendedPlace) {
  GameObject& label = world_.CreateObject("name");
  label.AddComponent<WorldLabel>();
  label.AddComponent<RectTransform>()->SetCentered({0.5f, 0.5f}, {0, 0}, {100, 20});
  poses_.Capture(world_);
  label.setPosition({1, 0, 0});
  poses_.SetFraction(0.5f);
  CanvasView view;
  // The view only points at the history, which must outlive the layout call. The label went from 0
  // to 1, so at fraction 0.5 its box is centred half a world unit right of the middle.
  view.poses = &poses_;
  const auto layout = LayoutWidgets(world_, view);
  ASSERT_EQ(layout.size(), 1u);
  EXPECT_FLOAT_EQ((layout[0].box.left + layout[0].box.right) / 2, 640.0f + 0.5f * view.pixelsPerUnit);
}

}  // namespace
}  // namespace ma
