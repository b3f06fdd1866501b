// The window's drawing, checked on SDL's dummy video driver with the software renderer:
// each test draws a small scene, takes a screenshot and looks at its pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/runtime/game_object.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "art/art_gallery.h"
#include "art/generated_art.h"
#include "sdl_test_env.h"
#include "sdl_test_png.h"
#include "support/generated_assets.h"

namespace ma {
namespace {

struct Rgb {
  int r, g, b;
};

// A hidden 960 by 540 window that has the generated pictures loaded and the camera at the origin.
// Tests build a world, call Shot, then read colours with At or AtWorld. Shot must come first,
// because it sets the scale that both of them use.
class SdlFrontendDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    FrontendOptions o;
    o.width = 960;
    o.height = 540;
    o.software = true;
    o.hidden = true;
    ASSERT_TRUE(fe_.Init(o));
    // Sprites refer to pictures by name, so all of them are registered before a test draws
    // anything.
    for (const auto& [name, p] : test::GeneratedArtOnce().all())
      fe_.AddPicture(name, p.w, p.h, p.rgba, p.slice, p.tile);
    fe_.SnapCamera({0, 0, 0});
  }

  // Draws the world and reads the frame back.
  testing_png::Decoded Shot(const World& world, const std::string& name) {
    std::string path = ::testing::TempDir();
    path += "sdl_frontend_";
    path += name;
    path += ".png";
    EXPECT_TRUE(fe_.SaveScreenshot(world, path));
    auto png = testing_png::ReadPngFile(path);
    EXPECT_TRUE(png.ok);
    // Pixels of the shot per reference-canvas pixel: a 960 wide shot of a 1280 wide canvas would
    // give 0.75.
    scale_ = static_cast<float>(png.w) / fe_.canvasSize().x;
    return png;
  }
  // The colour at reference-canvas pixel (x from the left, y from the top).
  Rgb At(const testing_png::Decoded& png, float x, float y) const {
    // Clamped, so a point on or past the edge reads the nearest pixel instead of running out of
    // the buffer.
    const int px = std::clamp(static_cast<int>(x * scale_), 0, png.w - 1);
    const int py = std::clamp(static_cast<int>(y * scale_), 0, png.h - 1);
    return {png.r(px, py), png.g(px, py), png.b(px, py)};
  }
  // The colour at a world point (camera at the origin).
  Rgb AtWorld(const testing_png::Decoded& png, float wx, float wy) const {
    const Vec2 c = fe_.canvasSize();
    // One world unit is 64 canvas pixels. World y grows upwards and picture y downwards, hence the
    // minus: the point (2, 2.5) is 128 pixels right of the centre and 160 above it.
    return At(png, c.x / 2 + wx * 64.0f, c.y / 2 - wy * 64.0f);
  }

  // A disc 2 units across, so it covers 1 unit around its position. The position is local, and
  // thus relative to the parent if one is given. The picture is a white mask, so the tint is the
  // colour that gets drawn.
  GameObject& Disc(World& world, const std::string& name, Color color, Vec3 at, int order,
                   GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.setLocalPosition(at);
    auto* sr = o.AddComponent<SpriteRenderer>();
    sr->sprite.name = "ui/circle";
    sr->color = color;
    sr->size = {2, 2};
    sr->sortingOrder = order;
    return o;
  }

  // Set before the frontend starts SDL and restored after it is destroyed, since members go in
  // reverse order.
  testing_env::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
  SdlFrontend fe_;
  float scale_ = 1.0f;
};

// Wide limits rather than exact colours. The two tests exclude each other: one needs red above
// 180, the other below 80.
bool Reddish(Rgb c) { return c.r > 180 && c.g < 80 && c.b < 80; }
bool Bluish(Rgb c) { return c.b > 180 && c.r < 80 && c.g < 80; }

// Both discs lie on the same spot at the same depth. Creation order alone would leave red on top,
// so a blue centre proves that the sorting order decides.
TEST_F(SdlFrontendDrawing, HigherSortingOrderDrawsInFront) {
  World world;
  Disc(world, "blue", {0, 0, 1, 1}, {0, 0, 0}, 1);
  Disc(world, "red", {1, 0, 0, 1}, {0, 0, 0}, 0);  // created later, lower order
  const auto png = Shot(world, "order");
  EXPECT_TRUE(Bluish(AtWorld(png, 0, 0)));
}

// Blue is created first here too, so it can only win by its lower z.
TEST_F(SdlFrontendDrawing, WithinAnOrderLowerZDrawsInFront) {
  World world;
  Disc(world, "blue", {0, 0, 1, 1}, {0, 0, -0.5f}, 0);
  Disc(world, "red", {1, 0, 0, 1}, {0, 0, 0.5f}, 0);
  const auto png = Shot(world, "depth");
  EXPECT_TRUE(Bluish(AtWorld(png, 0, 0)));
}

// With order and depth equal, the child comes after its parent in the hierarchy and must cover it.
TEST_F(SdlFrontendDrawing, AtEqualDepthLaterInTheHierarchyIsInFront) {
  World world;
  GameObject& parent = Disc(world, "red", {1, 0, 0, 1}, {0, 0, 0}, 0);
  Disc(world, "blueChild", {0, 0, 1, 1}, {0, 0, 0}, 0, &parent);
  const auto png = Shot(world, "hierarchy");
  EXPECT_TRUE(Bluish(AtWorld(png, 0, 0)));
}

TEST_F(SdlFrontendDrawing, SpritesFollowPositionRotationScaleAndActiveFlags) {
  World world;
  GameObject& bar = world.CreateObject("bar");
  bar.setLocalPosition({2, 1, 0});
  bar.setLocalRotationZ(90);
  // Scale applies along the bar's own axes, before the rotation: 2 by 0.5 becomes 4 by 0.5, then
  // stands upright around (2, 1) and covers y from -1 to 3.
  bar.setLocalScale({2, 1});
  auto* sr = bar.AddComponent<SpriteRenderer>();
  sr->sprite.name = "ui/bar";  // a white pill, 2 × 0.5 world units before scaling
  sr->size = {2, 0.5f};
  sr->color = {1, 0, 0, 1};
  GameObject& hidden = Disc(world, "hidden", {0, 0, 1, 1}, {-3, 0, 0}, 0);
  hidden.SetActive(false);
  const auto png = Shot(world, "transform");
  // y 2.5 is inside the upright bar. Scaling after the rotation would end it at y 2 and miss this
  // point.
  EXPECT_TRUE(Reddish(AtWorld(png, 2, 1 + 1.5f))) << "rotated upright and stretched to 4 long";
  // 1.5 to the side is far outside a bar that reaches 0.25 from its middle; an unrotated bar would
  // cover it.
  EXPECT_FALSE(Reddish(AtWorld(png, 2 + 1.5f, 1)));
  EXPECT_FALSE(Bluish(AtWorld(png, -3, 0)));
}

TEST_F(SdlFrontendDrawing, TheCameraCentresItsTarget) {
  World world;
  Disc(world, "red", {1, 0, 0, 1}, {30, -20, 0}, 0);
  fe_.SnapCamera({30, -20, 0});
  const auto png = Shot(world, "camera");
  // AtWorld counts from the middle of the picture, so (0, 0) is now the world point (30, -20).
  EXPECT_TRUE(Reddish(AtWorld(png, 0, 0)));
  EXPECT_FALSE(Reddish(AtWorld(png, 3, 0)));
}

TEST_F(SdlFrontendDrawing, ImagesFillHorizontallyAndRadially) {
  World world;
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& h = world.CreateObject("h", &canvas);
  // The anchor (0, 1) is the canvas's top left corner and offsets point up, so -200 puts the
  // centre 200 pixels below the top.
  h.AddComponent<RectTransform>()->SetCentered({0, 1}, {300, -200}, {400, 100});  // x 100..500, y 150..250
  auto* hi = h.AddComponent<Image>();
  hi->color = {1, 0, 0, 1};
  hi->fillMethod = FillMethod::Horizontal;
  // Half of x 100 to 500 is filled from the left, up to 300: the sample at 200 is red and the one
  // at 400 is not.
  hi->setFillAmount(0.5f);
  GameObject& r = world.CreateObject("r", &canvas);
  r.AddComponent<RectTransform>()->SetCentered({0, 1}, {900, -300}, {200, 200});  // centre (900, 300)
  auto* ri = r.AddComponent<Image>();
  ri->color = {0, 0, 1, 1};
  ri->fillMethod = FillMethod::Radial360;
  ri->setFillAmount(0.25f);
  const auto png = Shot(world, "fill");
  EXPECT_TRUE(Reddish(At(png, 200, 200)));
  EXPECT_FALSE(Reddish(At(png, 400, 200)));
  // The samples lie in three quadrants around (900, 300). Only the upper right may be filled; a
  // fill running the other way round would colour the upper left.
  EXPECT_TRUE(Bluish(At(png, 950, 250))) << "the first quarter, clockwise from the top";
  EXPECT_FALSE(Bluish(At(png, 850, 250)));
  EXPECT_FALSE(Bluish(At(png, 950, 350)));
}

TEST_F(SdlFrontendDrawing, ButtonsLookPressedAndDisabled) {
  World world;
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  Button* buttons[3];
  for (int i = 0; i < 3; ++i) {
    std::string name = "b";
    name += std::to_string(i);
    GameObject& o = world.CreateObject(name, &canvas);
    // The centres are at x 200, 500 and 800, all 300 below the top, which is where the colours are
    // read.
    o.AddComponent<RectTransform>()->SetCentered({0, 1}, {200.0f + 300.0f * i, -300}, {200, 100});
    o.AddComponent<Image>()->color = {0.2f, 0.9f, 0.2f, 1};
    buttons[i] = o.AddComponent<Button>();
  }
  // The state is set directly, with no pointer involved, so only the drawing is under test.
  buttons[1]->pressed = true;
  buttons[2]->interactable = false;
  const auto png = Shot(world, "buttons");
  const Rgb normal = At(png, 200, 300), pressed = At(png, 500, 300), disabled = At(png, 800, 300);
  EXPECT_GT(normal.g, 200);
  EXPECT_LT(pressed.g, normal.g - 20);
  // Greying brings green and red closer together. The button's own colour has a gap of about 178
  // between them, and the disabled one must show less.
  EXPECT_LT(std::abs(disabled.g - disabled.r), normal.g - normal.r) << "greyed";
}

TEST_F(SdlFrontendDrawing, TextIsDrawnInItsColoursAndBuiltOnlyWhenItChanges) {
  World world;
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& o = world.CreateObject("label", &canvas);
  o.AddComponent<RectTransform>()->SetCentered({0, 1}, {640, -300}, {1000, 120});
  auto* text = o.AddComponent<Text>();
  // The tag colours only the first word; the rest keeps the text's default colour.
  text->setText("<color=#FF0000>RED</color> AND WHITE");
  text->fontSize = 80;
  text->bold = true;
  auto png = Shot(world, "text");
  int red = 0, white = 0;
  // Counts hits on a 2 pixel grid over the whole label, 25000 points, so the check does not depend
  // on where a glyph falls.
  for (float x = 140; x < 1140; x += 2)
    for (float y = 250; y < 350; y += 2) {
      const Rgb c = At(png, x, y);
      red += Reddish(c) ? 1 : 0;
      white += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 200);

  fe_.Render(world);
  // The baseline is taken after a first Render, so whatever the screenshot had to build is left
  // out of the comparison.
  const std::size_t builds = fe_.lastFrame().textBuilds;
  fe_.Render(world);
  fe_.Render(world);
  EXPECT_EQ(fe_.lastFrame().textBuilds, builds);
  text->setText("CHANGED");
  fe_.Render(world);
  // One change costs exactly one new build.
  EXPECT_EQ(fe_.lastFrame().textBuilds, builds + 1);
}

TEST_F(SdlFrontendDrawing, InjectedPointerPressesAButton) {
  World world;
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& o = world.CreateObject("butStartGame", &canvas);
  o.AddComponent<RectTransform>()->SetCentered({0.5f, 0.5f}, {0, 0}, {300, 100});
  o.AddComponent<Image>();
  int clicks = 0;
  o.AddComponent<Button>()->AddListener([&] { ++clicks; });
  fe_.InjectPointer(world, {PointerEvent::Action::Down, 640, 360, 7});
  // Released 60 pixels right and 20 below the press, still on the 300 by 100 button, so it counts
  // as a click.
  fe_.InjectPointer(world, {PointerEvent::Action::Up, 700, 380, 7});
  EXPECT_EQ(clicks, 1);
  // A pointer with another id goes down away from the button and takes the joystick instead.
  fe_.InjectPointer(world, {PointerEvent::Action::Down, 200, 360, 8});
  EXPECT_TRUE(fe_.pointers().joystick().active());
  fe_.InjectPointer(world, {PointerEvent::Action::Move, 255, 360, 8});
  // 55 pixels to the right of where it went down is half of the full deflection.
  EXPECT_NEAR(world.input().GetAxis("Horizontal"), 0.5f, 1e-4f);
}

TEST_F(SdlFrontendDrawing, TheArenaGalleryIsAColourfulPicture) {
  World world;
  BuildArtGallery(world, 2);
  const auto png = Shot(world, "gallery_arena");
  std::set<int> colours;
  // Every third pixel in both directions, each colour packed into one integer so that the set
  // counts distinct ones.
  for (int y = 0; y < png.h; y += 3)
    for (int x = 0; x < png.w; x += 3) colours.insert((png.r(x, y) << 16) | (png.g(x, y) << 8) | png.b(x, y));
  EXPECT_GT(colours.size(), 3000u);
  // A path that cannot be written is reported by the return value.
  EXPECT_FALSE(fe_.SaveScreenshot(world, "/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace ma
