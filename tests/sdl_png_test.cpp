/*
 * Checks the PNG encoder by running its output through the tests' own decoder and comparing
 * pixels, in memory and through a file. Further tests read the first header bytes directly and
 * confirm that bad sizes and an unwritable path are reported by the return value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/png_writer.h"
#include "sdl_test_png.h"

namespace ma {
namespace {

// Each channel follows a different formula, so swapped channels or shifted rows show up. Values
// wrap at 256: x = 40 in row 0 gives red 280, stored as 24.
std::vector<std::uint8_t> Pattern(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7 + y);       // smooth ramps (favour Sub / Up)
      p[1] = static_cast<std::uint8_t>((x * y) ^ 0x5A);  // noise-like
      p[2] = static_cast<std::uint8_t>(y * 13);
      p[3] = static_cast<std::uint8_t>(255 - x);
    }
  return px;
}

struct Size {
  int w, h;
};
class SdlPngRoundTrip : public ::testing::TestWithParam<Size> {};

TEST_P(SdlPngRoundTrip, DecodesToTheSamePixels) {
  const Size s = GetParam();
  const auto px = Pattern(s.w, s.h);
  const auto png = EncodePng(s.w, s.h, px);
  const auto back = testing_png::DecodePng(png);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.w, s.w);
  EXPECT_EQ(back.h, s.h);
  EXPECT_EQ(back.rgba, px);
}

// Covers a single pixel and a width just past 256, where the ramps wrap.
INSTANTIATE_TEST_SUITE_P(Sizes, SdlPngRoundTrip,
                         ::testing::Values(Size{1, 1}, Size{3, 2}, Size{64, 48}, Size{257, 5}));

TEST(SdlPng, StartsWithTheSignatureAndHeader) {
  const auto png = EncodePng(2, 3, std::vector<std::uint8_t>(2 * 3 * 4, 200));
  // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13, checksum 4.
  ASSERT_GT(png.size(), 33u);
  const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(sig, sig + 8, png.begin()));
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  // Width comes first, then height; unequal sizes expose a swap.
  EXPECT_EQ(testing_png::U32(&png[16]), 2u);
  EXPECT_EQ(testing_png::U32(&png[20]), 3u);
}

TEST(SdlPng, RefusesPixelsThatDoNotMatchTheSize) {
  EXPECT_TRUE(EncodePng(4, 4, std::vector<std::uint8_t>(10, 0)).empty());
  // An empty buffer does match 0 x 4 pixels, yet a zero side is still refused.
  EXPECT_TRUE(EncodePng(0, 4, {}).empty());
  EXPECT_TRUE(EncodePng(-1, 1, std::vector<std::uint8_t>(4, 0)).empty());
}

TEST(SdlPng, WritesAFileThatReadsBack) {
  const std::string path = ::testing::TempDir() + "sdl_png_test.png";
  const auto px = Pattern(20, 10);
  ASSERT_TRUE(WritePngFile(path, 20, 10, px));
  const auto back = testing_png::ReadPngFile(path);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.rgba, px);
  EXPECT_FALSE(WritePngFile("/nonexistent-dir/x.png", 20, 10, px));
}

}  // namespace
}  // namespace ma
