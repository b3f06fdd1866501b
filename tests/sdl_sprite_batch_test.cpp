// Sprites drawn in batches from the picture atlas give the picture the one-draw-call-
// per-sprite path gives from a texture per picture: same order, tints, flips, turns,
// tiles and flashes, on a small scene drawn by the software renderer.

#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_scene_drawer.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

constexpr int kShotW = 160, kShotH = 90;

// A picture of stripes and a gradient, so that a wrong place in the atlas, a wrong
// flip or a neighbour bleeding in all show.
std::vector<std::uint8_t> BatchTestPicture(int w, int h, int seed, bool opaque) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>((x * 255) / std::max(w - 1, 1));
      p[1] = static_cast<std::uint8_t>(((x / 2 + y + seed) % 3) * 120);
      p[2] = static_cast<std::uint8_t>((y * 255) / std::max(h - 1, 1));
      p[3] = opaque ? 255 : static_cast<std::uint8_t>(x < w / 4 ? 0 : 128 + (y * 127) / std::max(h - 1, 1));
    }
  return px;
}

SpriteRenderer& AddBatchTestSprite(World& world, const char* picture, Vec3 at, Vec2 size, int order) {
  GameObject& o = world.CreateObject(picture);
  o.setPosition(at);
  auto* sr = o.AddComponent<SpriteRenderer>();
  sr->sprite = Sprite{picture};
  sr->size = size;
  sr->sortingOrder = order;
  return *sr;
}

void BuildBatchTestScene(World& world) {
  // A tiled opaque floor over a larger backdrop and over sprites it partly hides, then
  // sprites of three pictures interleaved so that a batch must break between them to
  // keep their order.
  AddBatchTestSprite(world, "t/backdrop", {0, 0, 10}, {3.0f, 1.6f}, -200);
  AddBatchTestSprite(world, "t/c", {-0.8f, 0.4f, 10}, {0.5f, 0.4f}, -150);
  AddBatchTestSprite(world, "t/a", {0.1f, 0.1f, 10}, {0.5f, 0.4f}, -150).drawRotation = 20.0f;
  AddBatchTestSprite(world, "t/floor", {0.2f, 0, 10}, {1.9f, 1.1f}, -100);
  for (int i = 0; i < 12; ++i) {
    const char* pic = i % 3 == 0 ? "t/a" : (i % 3 == 1 ? "t/b" : "t/c");
    SpriteRenderer& sr = AddBatchTestSprite(world, pic, {-1.1f + 0.2f * static_cast<float>(i), 0.1f * static_cast<float>(i % 4) - 0.2f, 0},
                                            {0.45f, 0.35f}, i % 2);
    sr.color = Color{1.0f, 0.6f + 0.03f * static_cast<float>(i), 0.8f, i % 4 == 3 ? 0.5f : 1.0f};
    sr.flipX = i % 2 == 1;
    if (i % 5 == 2) sr.drawRotation = 30.0f;
    if (i == 7) sr.flash = 0.6f;
  }
  // Widgets over it: a nine-slice panel, tinted pictures on it, one half see-through.
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  struct Shown {
    const char* picture;
    Vec2 center, size;
    Color color;
  };
  const Shown shown[] = {{"t/panel", {-300, 100}, {500, 300}, {1, 1, 1, 1}},
                         {"t/a", {-400, 120}, {200, 160}, {0.4f, 1, 0.7f, 1}},
                         {"t/c", {-200, 80}, {180, 180}, {1, 1, 1, 0.5f}},
                         {"t/panel", {350, -150}, {400, 240}, {0.8f, 0.5f, 1, 0.9f}}};
  for (const Shown& w : shown) {
    GameObject& o = world.CreateObject(w.picture, &canvas);
    o.AddComponent<RectTransform>()->SetCentered({0.5f, 0.5f}, w.center, w.size);
    auto* image = o.AddComponent<Image>();
    image->picture = w.picture;
    image->color = w.color;
  }
}

std::vector<std::uint32_t> BatchTestPixels(SDL_Surface* surface) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(surface->w * surface->h));
  for (int y = 0; y < surface->h; ++y)
    std::copy_n(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch),
                surface->w, out.begin() + y * surface->w);
  return out;
}

// Pixels further apart than rounding in any channel.
int BatchTestDiffering(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int& worst) {
  int differing = 0;
  worst = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
      d = std::max(d, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
    worst = std::max(worst, d);
    if (d > 2) ++differing;
  }
  return differing;
}

// Draws the scene into a surface; returns its pixels and the draw calls the sprites took.
std::vector<std::uint32_t> DrawBatchTestScene(bool batched, int& drawCalls, int& sprites) {
  const SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, kShotW, kShotH, 32, SDL_PIXELFORMAT_ARGB8888));
  const SdlRenderer renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
  std::vector<std::uint32_t> out;
  if (!renderer) return out;
  {
    auto pictures = std::make_unique<SdlTextureStore>();
    pictures->SetRenderer(renderer.get());
    pictures->SetAtlas(batched);
    pictures->Add("t/backdrop", 8, 8, BatchTestPicture(8, 8, 0, false), 0, {});
    pictures->Add("t/floor", 8, 8, BatchTestPicture(8, 8, 1, true), 0, {0.5f, 0.4f});
    pictures->Add("t/a", 16, 12, BatchTestPicture(16, 12, 2, false), 0, {});
    pictures->Add("t/b", 12, 16, BatchTestPicture(12, 16, 3, false), 0, {});
    pictures->Add("t/c", 10, 10, BatchTestPicture(10, 10, 4, true), 0, {});
    pictures->Add("t/panel", 24, 24, BatchTestPicture(24, 24, 5, false), 6, {});
    SdlText text;
    SdlSceneDrawer drawer(renderer.get(), *pictures, text);
    drawer.SetBatching(batched);
    World world;
    BuildBatchTestScene(world);
    // 80 output pixels a world unit: the scene fills the shot.
    CanvasView view = CanvasView::ForOutput(kShotW, kShotH, {0.0f, 0.0f});
    view.pixelsPerUnit = 640.0f;
    const DrawStats stats = drawer.Draw(world, view, kShotW, kShotH, nullptr, 0.0);
    drawCalls = stats.spriteDrawCalls;
    sprites = stats.sprites;
    SDL_RenderFlush(renderer.get());
    out = BatchTestPixels(surface.get());
  }
  return out;
}

TEST(SdlSpriteBatch, BatchedAtlasDrawsWhatOneCallPerSpriteDraws) {
  int oneByOneCalls = 0, batchedCalls = 0, oneByOneSprites = 0, batchedSprites = 0;
  const std::vector<std::uint32_t> oneByOne = DrawBatchTestScene(false, oneByOneCalls, oneByOneSprites);
  const std::vector<std::uint32_t> batched = DrawBatchTestScene(true, batchedCalls, batchedSprites);
  ASSERT_EQ(oneByOne.size(), static_cast<std::size_t>(kShotW * kShotH));
  ASSERT_EQ(batched.size(), oneByOne.size());
  EXPECT_EQ(batchedSprites, 16);
  EXPECT_EQ(oneByOneSprites, batchedSprites);
  EXPECT_EQ(oneByOneCalls, batchedSprites + 1);  // the flash is a call of its own
  EXPECT_LT(batchedCalls, oneByOneCalls / 2);

  // The scene shows several colours (it drew), and both ways agree within rounding.
  std::vector<std::uint32_t> colours(oneByOne.begin(), oneByOne.end());
  std::sort(colours.begin(), colours.end());
  EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 40);
  int worst = 0;
  const int differing = BatchTestDiffering(oneByOne, batched, worst);
  EXPECT_LE(differing, kShotW * kShotH / 500) << "worst channel difference " << worst;
}

// A light text's rim and drop shadow made once into one picture look like its five
// copies drawn one by one (the debug overlay's lines are light text).
TEST(SdlSpriteBatch, BakedTextShadowLooksLikeItsCopies) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  std::vector<std::uint32_t> shots[2];
  bool skipped = false;
  for (int batched = 0; batched < 2; ++batched) {
    const SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, 320, 120, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(surface, nullptr);
    const SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_NE(renderer, nullptr);
    {
      SdlTextureStore pictures;
      pictures.SetRenderer(renderer.get());
      SdlText text;
      if (text.Init(renderer.get())) {
        SdlSceneDrawer drawer(renderer.get(), pictures, text);
        drawer.SetBatching(batched == 1);
        SDL_SetRenderDrawColor(renderer.get(), 200, 120, 60, 255);
        SDL_RenderClear(renderer.get());
        const CanvasView view = CanvasView::ForOutput(320, 120, {0.0f, 0.0f});
        // A few frames: a text is given its one shadow once it has stayed a while.
        for (int frame = 0; frame < 4; ++frame) {
          SDL_RenderClear(renderer.get());
          drawer.DrawOverlay({"fps 61.2  frame 16.0 ms", "Sprites 2300  Widgets 41"}, view, 320);
        }
        SDL_RenderFlush(renderer.get());
        shots[batched] = BatchTestPixels(surface.get());
      } else {
        skipped = true;
      }
    }
  }
  TTF_Quit();
  if (skipped) GTEST_SKIP() << "no DejaVu Sans font on this machine";
  std::vector<std::uint32_t> colours = shots[0];
  std::sort(colours.begin(), colours.end());
  EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 20) << "the text was drawn";
  // Blending five layers one by one rounds to 8 bits five times; once, once.
  int worst = 0;
  const int differing = BatchTestDiffering(shots[0], shots[1], worst);
  EXPECT_LE(worst, 6) << differing << " pixels differ";
}

}  // namespace
}  // namespace ma
