// Text as the window draws it: the smallest size floor (a run set smaller is drawn at
// the floor, and the texture says so) and names cut with "…" to one line.

#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_text.h"

namespace ma {
namespace {

class SdlTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(surface_, nullptr);
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_NE(renderer_, nullptr);
    text_ = std::make_unique<SdlText>();
    if (!text_->Init(renderer_.get())) GTEST_SKIP() << "no DejaVu Sans font on this machine";
  }
  void TearDown() override {
    text_.reset();  // its textures go before the renderer
    renderer_.reset();
    surface_.reset();
    TTF_Quit();
  }
  static TextRequest Request(const std::string& s, float size, float scale) {
    TextRequest rq;
    rq.text = s;
    rq.rich = true;
    rq.size = size;
    rq.scale = scale;
    rq.color = Color{1, 1, 1, 1};
    return rq;
  }

  SdlSurface surface_;
  SdlRenderer renderer_;
  std::unique_ptr<SdlText> text_;
  int owners_[8] = {};
};

TEST_F(SdlTextTest, RunsSetBelowTheFloorAreDrawnAtIt) {
  TextRequest rq = Request("Watch video\n<size=15>(GET 40 DNA)</size>", 28.0f, 0.4f);
  const SdlText::Texture* plain = text_->Get(&owners_[0], rq);
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->smallestPx, 6.0f);  // 15 × 0.4
  EXPECT_FALSE(plain->raised);
  const int plainHeight = plain->h;

  rq.minPx = 12.0f;
  const SdlText::Texture* floored = text_->Get(&owners_[1], rq);
  ASSERT_NE(floored, nullptr);
  EXPECT_FLOAT_EQ(floored->smallestPx, 12.0f);
  EXPECT_TRUE(floored->raised);
  EXPECT_GT(floored->h, plainHeight);

  // A text already above the floor is drawn as set.
  rq.scale = 1.0f;
  const SdlText::Texture* large = text_->Get(&owners_[2], rq);
  ASSERT_NE(large, nullptr);
  EXPECT_FLOAT_EQ(large->smallestPx, 15.0f);
  EXPECT_FALSE(large->raised);
  EXPECT_EQ(SdlText::DrawnPx(11.2f, 12.0f), 12.0f);
  EXPECT_EQ(SdlText::DrawnPx(12.6f, 12.0f), 13.0f);
}

TEST_F(SdlTextTest, AnEllipsisKeepsANameOnOneLineWithinItsWidth) {
  TextRequest rq = Request("10. Dark Reaper the Great", 20.0f, 1.0f);
  rq.rich = false;
  rq.maxWidth = 90.0f;
  const SdlText::Texture* wrapped = text_->Get(&owners_[3], rq);
  ASSERT_NE(wrapped, nullptr);
  const int twoLines = wrapped->h;

  rq.ellipsis = true;
  const SdlText::Texture* cut = text_->Get(&owners_[4], rq);
  ASSERT_NE(cut, nullptr);
  EXPECT_LE(cut->w, 90);
  // As much of the name as fits is kept: more than the "…" alone, and one more letter
  // (with a space before it) would not have fitted.
  EXPECT_GT(cut->w, text_->Measure("\u2026", 20.0f, false));
  EXPECT_GT(cut->w + text_->Measure("W ", 20.0f, false), 90);
  EXPECT_LT(cut->h, twoLines);
  const SdlText::Texture* line = text_->Get(&owners_[5], Request("Dark", 20.0f, 1.0f));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(cut->h, line->h);

  // A text that fits is left whole.
  rq.text = "Ann";
  const SdlText::Texture* whole = text_->Get(&owners_[6], rq);
  TextRequest same = Request("Ann", 20.0f, 1.0f);
  same.rich = false;
  const SdlText::Texture* reference = text_->Get(&owners_[7], same);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(whole->w, reference->w);
}

}  // namespace
}  // namespace ma
