/*
 * Checks the pictures the game draws in code by measuring their pixels rather than comparing them
 * with stored images. Most tests look up pictures by name in one shared set from GeneratedArtOnce;
 * the icon test generates its own at several sizes. Pixels are rows of four bytes, red, green,
 * blue and alpha, so pixel (x, y) starts at (y * w + x) * 4 and alpha is at offset 3. The tests
 * cover presence and shading, growth, mirroring, distinct monsters, a seamless floor, stretch
 * borders and part depth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "art/generated_art.h"
#include "support/generated_assets.h"

namespace ma {
namespace {

// 3 monsters with 6 parts in 6 tiers make 108 names, and 5 foods and 16 others bring the list to
// 129. The masks ui/bar and ui/circle are left out, because plain white would fail the shading
// check; they have a test of their own.
std::vector<std::string> ExpectedNames() {
  std::vector<std::string> names;
  for (int m = 0; m < 3; ++m)
    for (const char* part : {"damageLeft", "damageRight", "body", "speedLeft", "speedRight", "tail"})
      for (int t = 0; t < 6; ++t) names.push_back(MonsterPictureName(m, part, t));
  for (int i = 0; i < 5; ++i) names.push_back("food/" + std::to_string(i));
  for (const char* n : {"foodMonster", "arena/floor", "arena/border", "ui/joystickRing", "ui/joystickKnob", "ui/boost",
                        "ui/bite", "ui/dna", "ui/button", "ui/buttonPlain", "ui/buttonVideo", "ui/panel", "ui/badge",
                        "hazard/deadZone", "hazard/warningZone", "app/icon"})
    names.push_back(n);
  return names;
}

// Walks the alpha bytes only and counts pixels more than half opaque, so the faint rim of a smooth
// edge adds nothing.
int OpaqueCount(const Picture& p) {
  int n = 0;
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 128 ? 1 : 0;
  return n;
}

TEST(SdlGeneratedArt, HasEveryNamedPictureWithRealContent) {
  for (const std::string& name : ExpectedNames()) {
    SCOPED_TRACE(name);
    const Picture* p = test::GeneratedArtOnce().Find(name);
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->w, 0);
    ASSERT_GT(p->h, 0);
    ASSERT_EQ(p->rgba.size(), static_cast<std::size_t>(p->w) * p->h * 4);
    // Collects the colours of pixels that are at least partly visible. The bytes behind full
    // transparency are skipped, as nobody sees them.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < p->rgba.size(); i += 4)
      if (p->rgba[i + 3] > 0)
        colours.insert((std::uint32_t{p->rgba[i]} << 16) | (std::uint32_t{p->rgba[i + 1]} << 8) | p->rgba[i + 2]);
    // At least a twentieth must be opaque: a picture of 100 by 100 needs more than 500 such
    // pixels.
    EXPECT_GT(OpaqueCount(*p), p->w * p->h / 20) << "mostly empty";
    EXPECT_GT(colours.size(), 20u) << "flat colour: not shaded";
  }
}

// Plain white shapes that a widget's colour tints: smooth edges instead of shading.
TEST(SdlGeneratedArt, TintMasksAreWhiteWithSmoothEdges) {
  for (const char* name : {"ui/bar", "ui/circle"}) {
    SCOPED_TRACE(name);
    const Picture* p = test::GeneratedArtOnce().Find(name);
    ASSERT_NE(p, nullptr);
    std::set<int> alphas;
    for (std::size_t i = 0; i < p->rgba.size(); i += 4) {
      alphas.insert(p->rgba[i + 3]);
      if (p->rgba[i + 3] > 0) {
        // Three bytes add up to 765 only if each is 255, so one sum checks all the channels.
        ASSERT_EQ(p->rgba[i] + p->rgba[i + 1] + p->rgba[i + 2], 3 * 255);
      }
    }
    EXPECT_GT(OpaqueCount(*p), p->w * p->h / 2);
    // A shape with hard edges would have just the two alphas 0 and 255.
    EXPECT_GT(alphas.size(), 8u) << "hard edges";
  }
}

TEST(SdlGeneratedArt, MonsterPartsGrowFromTierToTier) {
  for (int m = 0; m < 3; ++m)
    for (const char* part : {"damageLeft", "damageRight", "body", "speedLeft", "speedRight", "tail"}) {
      SCOPED_TRACE(std::to_string(m) + " " + part);
      // Starts at 0, so the first tier only has to have some opaque pixels.
      int previous = 0;
      for (int t = 0; t < 6; ++t) {
        const int area = OpaqueCount(*test::GeneratedArtOnce().Find(MonsterPictureName(m, part, t)));
        EXPECT_GT(area, previous) << "tier " << t;
        if (t > 0) {
          // Each tier needs over 5 percent more area than the one before: after 1000 pixels, 1050
          // is not enough.
          EXPECT_GT(area, previous * 21 / 20) << "tier " << t << " barely bigger";
        }
        previous = area;
      }
    }
}

TEST(SdlGeneratedArt, RightPartsMirrorTheLeftOnes) {
  for (int m = 0; m < 3; ++m)
    for (const auto& [left, right] : {std::pair{"damageLeft", "damageRight"}, std::pair{"speedLeft", "speedRight"}}) {
      const Picture& l = *test::GeneratedArtOnce().Find(MonsterPictureName(m, left, 3));
      const Picture& r = *test::GeneratedArtOnce().Find(MonsterPictureName(m, right, 3));
      ASSERT_EQ(l.w, r.w);
      // Samples a grid and compares each pixel with the one in the mirrored column, w - 1 - x. In
      // a picture 100 wide, column 5 on the left part matches column 94 on the right one, alpha
      // included.
      for (int y = 0; y < l.h; y += 7)
        for (int x = 0; x < l.w; x += 5)
          for (int c = 0; c < 4; ++c)
            ASSERT_EQ(l.rgba[(static_cast<std::size_t>(y) * l.w + x) * 4 + c],
                      r.rgba[(static_cast<std::size_t>(y) * l.w + (l.w - 1 - x)) * 4 + c]);
    }
}

// The three monsters differ in outline and in colour.
TEST(SdlGeneratedArt, MonstersHaveDistinctSilhouettesAndPalettes) {
  // Averages the nearly opaque pixels only, so the soft rim and the empty background do not pull
  // the monsters' colours together.
  auto mean = [](const Picture& p) {
    double r = 0, g = 0, b = 0, n = 0;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4)
      if (p.rgba[i + 3] > 200) {
        r += p.rgba[i];
        g += p.rgba[i + 1];
        b += p.rgba[i + 2];
        ++n;
      }
    return std::vector<double>{r / n, g / n, b / n};
  };
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b) {
      const Picture& pa = *test::GeneratedArtOnce().Find(MonsterPictureName(a, "body", 2));
      const Picture& pb = *test::GeneratedArtOnce().Find(MonsterPictureName(b, "body", 2));
      // With equal sizes an index means the same pixel in both pictures, which the comparison
      // below relies on.
      ASSERT_EQ(pa.rgba.size(), pb.rgba.size());
      int differ = 0;
      // Counts the pixels that are solid in one body and not in the other; more than 4 percent of
      // the picture must differ.
      for (std::size_t i = 3; i < pa.rgba.size(); i += 4) differ += (pa.rgba[i] > 128) != (pb.rgba[i] > 128) ? 1 : 0;
      EXPECT_GT(differ, pa.w * pa.h / 25) << a << " vs " << b << ": same silhouette";
      const auto ca = mean(pa), cb = mean(pb);
      // The straight-line distance between the two mean colours in RGB.
      const double dist = std::sqrt((ca[0] - cb[0]) * (ca[0] - cb[0]) + (ca[1] - cb[1]) * (ca[1] - cb[1]) +
                                    (ca[2] - cb[2]) * (ca[2] - cb[2]));
      EXPECT_GT(dist, 40.0) << a << " vs " << b << ": same palette";
    }
}

TEST(SdlGeneratedArt, FloorTilesWithoutASeam) {
  const Picture& p = *test::GeneratedArtOnce().Find("arena/floor");
  EXPECT_GT(p.tile.x, 0.0f);
  EXPECT_GT(p.tile.y, 0.0f);
  // The step from the last column to the first is no bigger than steps inside.
  auto columnStep = [&](int a, int b) {
    double sum = 0;
    for (int y = 0; y < p.h; ++y)
      for (int c = 0; c < 3; ++c)
        sum += std::abs(p.rgba[(static_cast<std::size_t>(y) * p.w + a) * 4 + c] -
                        p.rgba[(static_cast<std::size_t>(y) * p.w + b) * 4 + c]);
    return sum / p.h;
  };
  double inside = 0;
  // A picture w wide has w - 1 neighbouring pairs inside; the pair across the seam is kept out of
  // the average.
  for (int x = 1; x < p.w; ++x) inside += columnStep(x - 1, x);
  inside /= (p.w - 1);
  // The added 1 keeps a perfectly flat floor from failing, where both sides would otherwise be 0.
  EXPECT_LT(columnStep(p.w - 1, 0), inside * 3.0 + 1.0);
}

TEST(SdlGeneratedArt, StretchableBackgroundsDeclareTheirBorder) {
  for (const char* name : {"ui/button", "ui/buttonPlain", "ui/buttonVideo", "ui/panel", "ui/bar"}) {
    const Picture& p = *test::GeneratedArtOnce().Find(name);
    EXPECT_GT(p.slice, 0) << name;
    // The borders on two opposite sides must fit into the shorter side: at 64 pixels the slice can
    // be 32 at most.
    EXPECT_LT(p.slice * 2, std::min(p.w, p.h) + 1) << name;
  }
}

TEST(SdlGeneratedArt, PartPlacementPutsWeaponsInFrontAndLimbsBehind) {
  // Lower z is drawn in front, as in the window's sorting, so weapons need a smaller z than the
  // body and limbs a larger one.
  EXPECT_LT(MonsterPartPlacement("damageLeft").position.z, MonsterPartPlacement("body").position.z);
  EXPECT_LT(MonsterPartPlacement("damageRight").position.z, MonsterPartPlacement("body").position.z);
  EXPECT_GT(MonsterPartPlacement("speedLeft").position.z, MonsterPartPlacement("body").position.z);
  EXPECT_GT(MonsterPartPlacement("tail").position.z, MonsterPartPlacement("body").position.z);
  EXPECT_GT(MonsterPartPlacement("damageLeft").position.y, 0.0f);  // the front is up
  EXPECT_LT(MonsterPartPlacement("tail").position.y, 0.0f);
  EXPECT_EQ(MonsterPartPlacement("damageLeft").position.x, -MonsterPartPlacement("damageRight").position.x);
  EXPECT_EQ(MonsterPictureName(2, "tail", 5), "monster/2/tail/5");
  // Monsters are numbered 0 to 2; a name outside the set gives null.
  EXPECT_EQ(test::GeneratedArtOnce().Find("monster/3/tail/0"), nullptr);
}

}  // namespace
}  // namespace ma

namespace ma {
namespace {

// The web app's icons: the same drawing at every size an installer asks for, a square
// with rounded (transparent) corners and an opaque face.
TEST(SdlGeneratedArt, TheAppIconIsTheSameDrawingAtEverySize) {
  const Picture reference = GenerateAppIcon(256);  // the game's own, not one of the files
  for (int size : {180, 192, 512}) {
    SCOPED_TRACE(size);
    const Picture icon = GenerateAppIcon(size);
    ASSERT_EQ(icon.w, size);
    ASSERT_EQ(icon.h, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4);
    // Reads a channel at a place given as a fraction of the picture, so one point can be compared
    // across sizes: u 0.37 is column 66 at size 180 and column 189 at size 512. The min keeps a
    // fraction of 1 on the last pixel.
    auto at = [](const Picture& p, float u, float v, int channel) {
      const int x = std::min(p.w - 1, static_cast<int>(u * static_cast<float>(p.w)));
      const int y = std::min(p.h - 1, static_cast<int>(v * static_cast<float>(p.h)));
      return static_cast<int>(p.rgba[(static_cast<std::size_t>(y) * p.w + x) * 4 + channel]);
    };
    EXPECT_EQ(at(icon, 0.0f, 0.0f, 3), 0) << "a corner shows through";
    // The samples that follow allow a difference of 40 per channel, since the same fraction lands
    // on slightly different spots of the drawing at each size.
    EXPECT_EQ(at(icon, 0.5f, 0.5f, 3), 255);
    // The eyes, the face and the background sit where they sit on the game's own.
    for (const auto& [u, v] : {std::pair{0.37f, 0.45f}, {0.5f, 0.6f}, {0.5f, 0.08f}, {0.63f, 0.45f}})
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(icon, u, v, c), at(reference, u, v, c), 40) << u << "," << v;
  }
  EXPECT_EQ(GenerateAppIcon(0).w, 16);  // a size out of range is clamped
}

}  // namespace
}  // namespace ma
