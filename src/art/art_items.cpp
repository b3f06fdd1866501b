// Food, monster food, the arena's floor and walls, and the hazard zones.

#include <cmath>
#include <cstdint>

#include "art/art_helpers.h"
#include "platform/base/math.h"
#include "art/art_painter.h"
#include "art/generated_art.h"

namespace ma {
namespace art {
namespace {

// The gradient runs from upper left to lower right, in keeping with the shadows that fall to the
// lower right, so the foods look lit from one side.
Style FoodToon(Rgba light, Rgba dark, Rgba outline, float ow) {
  return ToonStyle(light, dark, outline, ow, {-0.5f, 0.7f}, {0.5f, -0.7f}, 0.12f, 0.2f);
}

// A gloss's edge is blurred by this much of its radius.
constexpr float kFoodShineBlur = 0.4f;

// In design units: a 64-pixel picture has 32 pixels per unit, so this comes to 2.4 pixels.
constexpr float kFoodOutline = 0.075f;

Picture Berries() {
  Painter p(64, 64);
  const V2 cs[] = {{-0.3f, -0.22f}, {0.3f, -0.22f}, {0.0f, 0.25f}};
  // The three berries cast one shadow as a joined shape. Separate shadows would darken where they
  // overlap, and would fall on berries drawn earlier.
  Shape all = Union(Union(Circle(cs[0], 0.36f), Circle(cs[1], 0.36f)), Circle(cs[2], 0.36f));
  p.Shadow(all, {0.06f, -0.1f}, 0.12f, 0.3f);
  for (const V2& c : cs) {
    p.Draw(Circle(c, 0.36f), FoodToon(Hex(0xFF5C6C), Hex(0xC01B35), Hex(0x4A0612), kFoodOutline));
    Shine(p, c + V2{-0.12f, 0.12f}, 0.1f, 0.06f, 0.7f, 0.7f, kFoodShineBlur);
  }
  p.Draw(Ellipse({0.22f, 0.62f}, 0.22f, 0.1f, 0.5f),
         FoodToon(Hex(0x8BE05A), Hex(0x3C9A3A), Hex(0x173D16), kFoodOutline));
  return Finish(p);
}

Picture Apple() {
  Painter p(64, 64);
  // Two overlapping circles blended over 0.2 give the wide body without a sharp crease, and the
  // small circle then cuts the dip where the stem stands.
  Shape apple = SmoothUnion(Circle({-0.2f, -0.05f}, 0.56f), Circle({0.2f, -0.05f}, 0.56f), 0.2f);
  apple = Subtract(std::move(apple), Circle({0, 0.62f}, 0.14f));
  p.Shadow(apple, {0.06f, -0.1f}, 0.12f, 0.3f);
  p.Draw(apple, FoodToon(Hex(0xB8F26A), Hex(0x4DAA2E), Hex(0x1E4712), kFoodOutline));
  p.Fill(Capsule({0, 0.45f}, {0.08f, 0.8f}, 0.05f, 0.04f), Hex(0x6B3F1F));
  p.Draw(Ellipse({0.3f, 0.66f}, 0.22f, 0.1f, 0.35f),
         FoodToon(Hex(0x7BD650), Hex(0x2F8A30), Hex(0x173D16), kFoodOutline * 0.8f));
  Shine(p, {-0.3f, 0.15f}, 0.16f, 0.08f, 0.8f, 0.6f, kFoodShineBlur);
  return Finish(p);
}

Picture Crystal() {
  Painter p(64, 64);
  std::vector<V2> hex;
  for (int i = 0; i < 6; ++i) {
    // Corners start at the top and go counter-clockwise: 0 is the top, 1 the upper left, 3 the
    // bottom, 4 the lower right and 5 the upper right. The facets below rely on this order.
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 3;
    hex.push_back({std::cos(a) * 0.78f, std::sin(a) * 0.78f});
  }
  Shape gem = Polygon(hex, 0.04f);
  p.Shadow(gem, {0.06f, -0.1f}, 0.12f, 0.3f);
  p.Draw(gem, FoodToon(Hex(0x8FE8FF), Hex(0x2F7BE0), Hex(0x0E2A5E), kFoodOutline));
  // Facets.
  p.Fill(Polygon({hex[0], hex[1], {0, 0}}), Hex(0xFFFFFF, 0.35f));
  // The two facets on the right are darkened, the lower one more strongly, to oppose the white
  // facet at the upper left.
  p.Fill(Polygon({hex[3], hex[4], {0, 0}}), Hex(0x0E2A5E, 0.25f));
  p.Fill(Polygon({hex[4], hex[5], {0, 0}}), Hex(0x0E2A5E, 0.12f));
  // The inner diamond has an outline of zero width and zero opacity, so it reads as a flat face of
  // the gem and not as a separate piece.
  p.Draw(Polygon({{-0.3f, 0.0f}, {0.0f, 0.4f}, {0.3f, 0.0f}, {0.0f, -0.4f}}, 0.02f),
         FoodToon(Hex(0xE6FBFF), Hex(0x7CC8FF), Hex(0x0E2A5E, 0.0f), 0.0f));
  Shine(p, {-0.25f, 0.35f}, 0.1f, 0.05f, 0.6f, 0.8f, kFoodShineBlur);
  return Finish(p);
}

Picture Mushroom() {
  Painter p(64, 64);
  Shape cap = Circle({0, 0}, 0.74f);
  p.Shadow(cap, {0.06f, -0.1f}, 0.12f, 0.3f);
  p.Draw(cap, FoodToon(Hex(0xFFB347), Hex(0xE8552A), Hex(0x5E1C08), kFoodOutline));
  const V2 spots[] = {{0, 0.05f}, {-0.38f, 0.3f}, {0.4f, 0.28f}, {-0.3f, -0.4f}, {0.32f, -0.38f}};
  const float rs[] = {0.17f, 0.11f, 0.1f, 0.1f, 0.12f};
  // `spots` and `rs` are read in step, so a new spot needs an entry in both and a higher count
  // here.
  for (int i = 0; i < 5; ++i) p.Fill(Circle(spots[i], rs[i]), Hex(0xFFF7E6));
  Shine(p, {-0.3f, 0.45f}, 0.16f, 0.07f, 0.7f, 0.45f, kFoodShineBlur);
  return Finish(p);
}

Picture StarCandy() {
  Painter p(64, 64);
  std::vector<V2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    // Ten corners, 36 degrees apart, alternate between radius 0.84 for the points and 0.42 for the
    // notches; the even ones are points, starting at the top.
    const float r = (i % 2 == 0) ? 0.84f : 0.42f;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  Shape s = Polygon(star, 0.08f);
  p.Shadow(s, {0.06f, -0.1f}, 0.12f, 0.3f);
  p.Draw(s, FoodToon(Hex(0xFFF27A), Hex(0xF5A623), Hex(0x5E3A00), kFoodOutline));
  // A negative growth shrinks the star by 0.3 and leaves a pale core well inside the outline.
  p.Fill(Grow(Polygon(star, 0.02f), -0.3f), Hex(0xFFFFFF, 0.35f));
  Shine(p, {-0.2f, 0.3f}, 0.1f, 0.05f, 0.7f, 0.7f, kFoodShineBlur);
  return Finish(p);
}

Picture Meat() {
  Painter p(80, 80);
  // This picture has 40 pixels per unit, so 0.06 gives the same 2.4 pixels of outline as the
  // 64-pixel foods.
  const float ow = 0.06f;
  Shape bone = Union(Capsule({0.15f, -0.15f}, {0.62f, -0.62f}, 0.09f, 0.09f),
                     Union(Circle({0.72f, -0.56f}, 0.1f), Circle({0.56f, -0.72f}, 0.1f)));
  Shape meat = SmoothUnion(Ellipse({-0.15f, 0.15f}, 0.58f, 0.46f, 0.7f), Circle({0.12f, -0.12f}, 0.2f), 0.15f);
  p.Shadow(Union(bone, meat), {0.06f, -0.1f}, 0.12f, 0.3f);
  // The bone goes first so that the meat covers its upper end and the bone seems to stick out of
  // it.
  p.Draw(bone, FoodToon(Hex(0xFFFDF2), Hex(0xD8CDB0), Hex(0x4A3A22), ow));
  p.Draw(meat, FoodToon(Hex(0xE8684A), Hex(0x9E2A1E), Hex(0x3E0D08), ow));
  // Removing a copy of the oval shifted to the upper left leaves a thin crescent along the lower
  // right.
  p.Fill(Subtract(Ellipse({-0.15f, 0.15f}, 0.4f, 0.3f, 0.7f), Ellipse({-0.2f, 0.2f}, 0.4f, 0.3f, 0.7f)), Hex(0xFFB08A, 0.6f));
  Shine(p, {-0.35f, 0.38f}, 0.16f, 0.07f, 0.7f, 0.55f, kFoodShineBlur);
  return Finish(p);
}

// Value noise that wraps every `period` lattice cells.
float Noise(float x, float y, int period, int seed) {
  // Floor, not a plain cast, keeps the fraction in 0..1 for negative coordinates too.
  const int xi = static_cast<int>(std::floor(x));
  const int yi = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  auto at = [&](int i, int j) {
    // The double remainder maps negative cells into range, so -1 with period 4 becomes 3. At x 3.5
    // the blend is between cells 3 and 0, which makes the right edge meet the left. `period` must
    // be above zero.
    return LatticeHash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  // These weights flatten out at the lattice points, so neighbouring cells join without visible
  // creases.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
  const float b = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
  return a + (b - a) * sy;
}

// Draws a shape at every wrapped copy so the picture tiles seamlessly.
void Wrapped(Painter& p, const std::function<Shape(V2)>& make, V2 at, const Style& st) {
  // A picture is 2 units wide and twice `hh` high, and the nine copies are shifted by those
  // amounts. In a square picture a pebble at x 0.99 is drawn at -1.01 too, so the part cut off on
  // the right appears on the left.
  const float hh = p.halfHeight();
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) p.Draw(make(at + V2{2.0f * static_cast<float>(dx), 2.0f * hh * static_cast<float>(dy)}), st);
}

Picture Floor() {
  Painter p(256, 256);
  // Sandy ground with soft patches.
  p.PaintAll([](V2 q) {
    const float u = (q.x + 1.0f) * 0.5f, v = (q.y + 1.0f) * 0.5f;
    // The scale and the period must be equal in both layers: at u = 1 the first layer reaches cell
    // 4, which wraps to cell 0 and hides the seam. The weights add up to 1, so `n` stays in 0..1.
    const float n = Noise(u * 4, v * 4, 4, 1) * 0.6f + Noise(u * 16, v * 16, 16, 2) * 0.4f;
    return Mix(Hex(0xCBB37C), Hex(0xDCCA98), n);
  });
  // Flagstones, two by two per tile, each a little different in tone.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      // Centres lie at -0.5 and 0.5, and the half size is 0.45, so the stones keep 0.05 from the
      // picture's edges. They need no wrapped copies, and the gap across a seam is 0.1, the same
      // as between two stones.
      const V2 c{-0.5f + static_cast<float>(i), -0.5f + static_cast<float>(j)};
      const float tone = LatticeHash(i, j, 7);
      Style st;
      st.fill = Mix(Hex(0xDCC794), Hex(0xE6D6AC), tone);
      st.fill2 = Mix(Hex(0xD0B983), Hex(0xDAC797), tone);
      st.gradient = true;
      st.from = c + V2{-0.4f, 0.4f};
      st.to = c + V2{0.4f, -0.4f};
      st.outline = Hex(0xA88C58, 0.7f);
      st.outlineWidth = 0.03f;
      st.rim = 0.08f;
      st.rimDarken = 0.08f;
      p.Draw(RoundRect(c, {0.45f, 0.45f}, 0.12f), st);
    }
  // Pebbles and tufts scattered across, wrapping at the edges.
  for (int k = 0; k < 14; ++k) {
    // The second hash argument numbers a pebble's properties: 1 and 2 for position, 3 for radius,
    // 4 for tone. Reusing a number with the same seed would tie two properties together.
    const V2 at{LatticeHash(k, 1, 11) * 2 - 1, LatticeHash(k, 2, 11) * 2 - 1};
    const float r = 0.02f + 0.03f * LatticeHash(k, 3, 11);
    Style st;
    st.fill = Mix(Hex(0xB8A27A), Hex(0xA08A64), LatticeHash(k, 4, 11));
    st.outline = Hex(0x7A6648, 0.6f);
    st.outlineWidth = 0.01f;
    Wrapped(p, [r](V2 c) { return Ellipse(c, r * 1.3f, r, 0.4f); }, at, st);
  }
  for (int k = 0; k < 6; ++k) {
    const V2 at{LatticeHash(k, 5, 13) * 2 - 1, LatticeHash(k, 6, 13) * 2 - 1};
    Style st;
    st.fill = Hex(0x9CB85A, 0.85f);
    Wrapped(
        p,
        [](V2 c) {
          // Three blades grow from one root and thin from 0.012 to 0.004 towards the tip.
          return Union(Union(Capsule(c, c + V2{-0.05f, 0.08f}, 0.012f, 0.004f), Capsule(c, c + V2{0.0f, 0.1f}, 0.012f, 0.004f)),
                       Capsule(c, c + V2{0.06f, 0.07f}, 0.012f, 0.004f));
        },
        at, st);
  }
  Picture pic = Finish(p);
  pic.tile = {5.0f, 5.0f};
  return pic;
}

Picture Border() {
  Painter p(128, 64);
  const float hh = p.halfHeight();  // 0.5
  // The dark backing is wider than the picture, so it reaches both side edges and shows between
  // the stones as mortar.
  p.Fill(RoundRect({0, 0}, {1.2f, hh}, 0.0f), Hex(0x4A3F3A));
  // Two courses of rounded stones, offset by half a stone, wrapping left and right.
  for (int row = 0; row < 2; ++row) {
    const float y = -hh * 0.5f + static_cast<float>(row) * hh;
    for (int k = -1; k <= 2; ++k) {
      const float x = -0.75f + static_cast<float>(k) * 1.0f + (row == 1 ? 0.5f : 0.0f);
      // Stones k and k + 2 lie one picture width apart and must share a tone. In the upper row k =
      // -1 at x -1.25 and k = 1 at x 0.75 are the two halves of one stone across the seam; both
      // give 1 here, as -1 % 2 is -1 in C++.
      const float tone = LatticeHash(((k % 2) + 2) % 2, row, 17);  // wrapped copies match
      Style st;
      st.fill = Mix(Hex(0xA8A0A0), Hex(0xC4BDB6), tone);
      st.fill2 = Mix(Hex(0x6E6660), Hex(0x857C74), tone);
      st.gradient = true;
      st.from = {x - 0.3f, y + 0.25f};
      st.to = {x + 0.3f, y - 0.25f};
      st.outline = Hex(0x2A221E);
      st.outlineWidth = 0.03f;
      st.rim = 0.06f;
      p.Draw(RoundRect({x, y}, {0.45f, hh * 0.42f}, 0.08f), st);
      p.Fill(Ellipse({x - 0.2f, y + hh * 0.18f}, 0.12f, 0.03f), Hex(0xFFFFFF, 0.25f));
    }
  }
  Picture pic = Finish(p);
  pic.tile = {2.0f, 1.0f};
  return pic;
}

Picture Zone(Rgba base, Rgba stripe, Rgba edge) {
  Painter p(128, 128);
  Shape box = RoundRect({0, 0}, {0.94f, 0.94f}, 0.18f);
  p.Paint(box, [&](V2 q, float d) {
    // Adding 4 keeps the sum positive across the picture. At the centre 4.0 leaves 0, which is in
    // the stripe; at x 0.3 the remainder of 0.3 falls in the base colour.
    const float s = std::fmod(std::fabs(q.x + q.y + 4.0f), 0.5f) < 0.25f ? 1.0f : 0.0f;
    Rgba c = Mix(base, stripe, s);
    // `d` is negative inside the box and 0 at its edge, so opacity rises from 55% deep inside to
    // the full value at the border. A base of 0.5 becomes 0.275 in the middle and lets the floor
    // show through.
    c.a *= 0.55f + 0.45f * Smoothstep(-0.25f, 0.0f, d);
    return c;
  });
  p.Fill(Subtract(box, Grow(box, -0.07f)), edge);
  return Finish(p);
}

}  // namespace

// Foods are looked up as "food/" plus an index, so their numbers must run on from 0 without a gap.
void AddItemArt(PictureLibrary& lib) {
  lib.Add("food/0", Berries());
  lib.Add("food/1", Apple());
  lib.Add("food/2", Crystal());
  lib.Add("food/3", Mushroom());
  lib.Add("food/4", StarCandy());
  lib.Add("foodMonster", Meat());
  lib.Add("arena/floor", Floor());
  lib.Add("arena/border", Border());
  lib.Add("hazard/deadZone", Zone(Hex(0xE8202A, 0.5f), Hex(0xFF4A3A, 0.65f), Hex(0xB00A14, 0.95f)));
  lib.Add("hazard/warningZone", Zone(Hex(0xFFC02A, 0.3f), Hex(0xFFD84A, 0.45f), Hex(0xFF9A1A, 0.9f)));
}

}  // namespace art
}  // namespace ma
