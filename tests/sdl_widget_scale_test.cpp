// Widget scale in the layout (a popping label, a pulsing warning), the joystick
// switched off mid-drag, and the sprite draw pose that procedural animation sets.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/sdl/ui_layout.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "art/generated_art.h"
#include "sdl_test_env.h"
#include "sdl_test_png.h"

namespace ma {
namespace {

const LayoutNode* NodeOf(const std::vector<LayoutNode>& layout, const GameObject& o) {
  for (const LayoutNode& n : layout)
    if (n.object == &o) return &n;
  return nullptr;
}

class SdlLayoutScale : public ::testing::Test {
 protected:
  SdlLayoutScale() {
    canvas_ = &world_.CreateObject("canvas");
    canvas_->AddComponent<Canvas>();
    panel_ = &world_.CreateObject("panel", canvas_);
    panel_->AddComponent<RectTransform>()->SetCentered({0, 0}, {400, 300}, {200, 100});
    fill_ = &world_.CreateObject("fill", panel_);
    auto* rt = fill_->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->offsetMin = {0, 0};
    rt->offsetMax = {0, 0};
    corner_ = &world_.CreateObject("corner", panel_);
    corner_->AddComponent<RectTransform>()->SetCentered({1, 1}, {-10, -10}, {20, 20});
  }
  World world_;
  CanvasView view_;
  GameObject* canvas_ = nullptr;
  GameObject* panel_ = nullptr;
  GameObject* fill_ = nullptr;
  GameObject* corner_ = nullptr;
};

TEST_F(SdlLayoutScale, AnUnscaledWidgetKeepsItsBox) {
  const auto layout = LayoutWidgets(world_, view_);
  const LayoutNode* n = NodeOf(layout, *panel_);
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->box.left, 300);
  EXPECT_FLOAT_EQ(n->box.top, 350);
  EXPECT_EQ(n->scale, (Vec2{1, 1}));
}

TEST_F(SdlLayoutScale, ScaleGrowsTheBoxAndItsChildrenAboutTheCentre) {
  panel_->setLocalScale({2, 0.5f});
  const auto layout = LayoutWidgets(world_, view_);
  const LayoutNode* p = NodeOf(layout, *panel_);
  const LayoutNode* f = NodeOf(layout, *fill_);
  const LayoutNode* c = NodeOf(layout, *corner_);
  ASSERT_TRUE(p && f && c);
  EXPECT_FLOAT_EQ(p->box.left, 200);
  EXPECT_FLOAT_EQ(p->box.right, 600);
  EXPECT_FLOAT_EQ(p->box.bottom, 275);
  EXPECT_FLOAT_EQ(p->box.top, 325);
  EXPECT_FLOAT_EQ(f->box.left, p->box.left);  // a stretched child fills the scaled parent
  EXPECT_FLOAT_EQ(f->box.top, p->box.top);
  // The fixed-size child in the top right corner stays in that corner, scaled too.
  EXPECT_FLOAT_EQ(c->box.right, 600);
  EXPECT_FLOAT_EQ(c->box.left, 560);
  EXPECT_FLOAT_EQ(c->box.top, 325);
  EXPECT_FLOAT_EQ(c->box.bottom, 315);
  EXPECT_EQ(c->scale, (Vec2{2, 0.5f}));
}

TEST_F(SdlLayoutScale, NestedScalesMultiply) {
  panel_->setLocalScale({2, 2});
  corner_->setLocalScale({0.5f, 0.5f});
  const auto layout = LayoutWidgets(world_, view_);
  const LayoutNode* c = NodeOf(layout, *corner_);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->scale, (Vec2{1, 1}));
  // Its centre moved with the parent's scaling; its size is back to 20.
  EXPECT_FLOAT_EQ(c->box.right - c->box.left, 20);
  EXPECT_FLOAT_EQ((c->box.left + c->box.right) / 2, 400 + 2 * 90);
}

TEST_F(SdlLayoutScale, PressesHitTheScaledBox) {
  int clicks = 0;
  panel_->AddComponent<Image>();
  panel_->AddComponent<Button>()->AddListener([&clicks] { ++clicks; });
  panel_->setLocalScale({2, 2});
  PointerRouter router;
  // 580 from the left is inside only once the 200-wide panel is doubled to 400.
  const float x = 580.0f, y = 720.0f - 300.0f;
  router.Handle(world_, view_, {PointerEvent::Action::Down, x, y, 1});
  router.Handle(world_, view_, {PointerEvent::Action::Up, x, y, 1});
  EXPECT_EQ(clicks, 1);
}

TEST(SdlJoystickSwitch, SwitchingItOffMidDragEndsTheDragAndZeroesTheAxes) {
  World world;
  world.CreateObject("canvas").AddComponent<Canvas>();
  CanvasView view;
  PointerRouter router(100.0f);
  router.Handle(world, view, {PointerEvent::Action::Down, 300, 400, 1});
  router.Handle(world, view, {PointerEvent::Action::Move, 400, 400, 1});
  ASSERT_FLOAT_EQ(world.input().GetAxis("Horizontal"), 1.0f);
  router.SetJoystickEnabled(false);
  EXPECT_FALSE(router.joystick().active());
  router.Validate(world);
  EXPECT_FLOAT_EQ(world.input().GetAxis("Horizontal"), 0.0f);
  // The finger goes on moving: nothing steers any more.
  router.Handle(world, view, {PointerEvent::Action::Move, 250, 400, 1});
  EXPECT_FLOAT_EQ(world.input().GetAxis("Horizontal"), 0.0f);
  router.Handle(world, view, {PointerEvent::Action::Up, 250, 400, 1});
  router.SetJoystickEnabled(true);
  router.Handle(world, view, {PointerEvent::Action::Down, 300, 400, 2});
  EXPECT_TRUE(router.joystick().active());
}

// ---------------------------------------------------------------- sprite draw pose

class SdlSpritePose : public ::testing::Test {
 protected:
  void SetUp() override {
    FrontendOptions o;
    o.width = 640;
    o.height = 360;
    o.software = true;
    o.hidden = true;
    ASSERT_TRUE(fe_.Init(o));
    static const PictureLibrary art = GenerateArt();
    for (const char* name : {"ui/circle", "ui/bar"})
      if (const Picture* p = art.Find(name)) fe_.AddPicture(name, p->w, p->h, p->rgba, p->slice, p->tile);
    fe_.SnapCamera({0, 0, 0});
  }
  // Whether the pixel at world point (wx, wy) is red.
  bool RedAt(const testing_png::Decoded& png, float wx, float wy) const {
    const float k = static_cast<float>(png.w) / fe_.canvasSize().x;  // output pixels per canvas pixel
    const int x = std::clamp(static_cast<int>((fe_.canvasSize().x / 2 + wx * 64.0f) * k), 0, png.w - 1);
    const int y = std::clamp(static_cast<int>((fe_.canvasSize().y / 2 - wy * 64.0f) * k), 0, png.h - 1);
    return png.r(x, y) > 180 && png.g(x, y) < 80 && png.b(x, y) < 80;
  }
  testing_png::Decoded Shot(const World& world, const std::string& name) {
    const std::string path = ::testing::TempDir() + "sdl_sprite_pose_" + name + ".png";
    EXPECT_TRUE(fe_.SaveScreenshot(world, path));
    return testing_png::ReadPngFile(path);
  }
  testing_env::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
  SdlFrontend fe_;
};

TEST_F(SdlSpritePose, TheDrawPoseTurnsAboutItsPivotAndMovesOnlyThePicture) {
  World world;
  GameObject& o = world.CreateObject("tail");
  auto* sr = o.AddComponent<SpriteRenderer>();
  sr->sprite.name = "ui/bar";  // a pill lying along x, 3 × 0.5 units
  sr->size = {3.0f, 0.5f};
  sr->color = {1, 0, 0, 1};
  auto before = Shot(world, "rest");
  EXPECT_TRUE(RedAt(before, 1.2f, 0.0f));
  EXPECT_FALSE(RedAt(before, -1.5f, 1.4f));

  // Turned by 90 degrees about its left end, then moved down by one unit.
  sr->drawPivot = {-1.5f, 0.0f};
  sr->drawRotation = 90.0f;
  sr->drawOffset = {0.0f, -1.0f};
  auto posed = Shot(world, "posed");
  EXPECT_FALSE(RedAt(posed, 1.2f, 0.0f));
  EXPECT_TRUE(RedAt(posed, -1.5f, 1.0f));   // half way up the upright pill
  EXPECT_FALSE(RedAt(posed, -1.5f, -1.8f));
  EXPECT_EQ(o.localPosition(), (Vec3{}));
  EXPECT_FLOAT_EQ(o.localRotationZ(), 0.0f);
}

}  // namespace
}  // namespace ma
