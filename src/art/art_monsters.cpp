// The three monsters, part by part. Each part is drawn at its full (top tier) shape
// and scaled about the point where it joins the body, so every tier is visibly bigger
// than the one before; higher tiers also add spikes, ridges and brighter tips.

#include <cmath>
#include <functional>

#include "art/art_helpers.h"
#include "platform/base/math.h"
#include "art/art_painter.h"
#include "art/generated_art.h"

namespace ma {
namespace art {
namespace {

// Paints the body, damage, speed and tail pictures of three monsters over a run of tiers and
// stores them by name in a PictureLibrary. AddMonsterArt picks a palette and four part functions
// by monster index, and Draw hands one of them a fresh Painter and finishes the picture. A part
// function builds its shapes, then paints shadow, fills and details from back to front, so
// statement order decides what covers what. Bodies grow by their own radii, while the other parts
// pass their points through a Joint that shrinks a full-size design towards its attachment point.
// Right-hand parts are mirrored pixels of the left ones.
struct Palette {
  Rgba light, dark, outline;              // body
  Rgba accentLight, accentDark, accentOutline;  // damage parts
  Rgba limbLight, limbDark, limbOutline;  // speed parts
  Rgba pattern;                           // spots, ridges
  Rgba iris;
};

// The returned values fill Palette by position. All the fields share one type, so reordering them
// there without reordering these lists still compiles and silently swaps colours. An index other
// than 0 or 1 gets the third palette.
Palette PaletteOf(int m) {
  switch (m) {
    case 0:
      return {Hex(0x9BE86A), Hex(0x3E9E4A), Hex(0x1B4426), Hex(0xFF8A5C), Hex(0xD8452A),
              Hex(0x5E1A10), Hex(0x7BD66A), Hex(0x2F8440), Hex(0x1B4426), Hex(0x5DBB54, 0.9f),
              Hex(0x3A7BD5)};
    case 1:
      return {Hex(0xC49BFF), Hex(0x6B3FD4), Hex(0x2A1758), Hex(0xFFF6DC), Hex(0xD9BE8C),
              Hex(0x5A4425), Hex(0xFF8ACD), Hex(0xB83C8C), Hex(0x4A1440), Hex(0x8C5CE6, 0.9f),
              Hex(0xFFC93C)};
    default:
      return {Hex(0xFFC457), Hex(0xF0582A), Hex(0x6A2010), Hex(0xB49CC8), Hex(0x4E3A66),
              Hex(0x1E1030), Hex(0x5EE0D2), Hex(0x1A968C), Hex(0x0C4744), Hex(0xE8492A, 0.85f),
              Hex(0x8AE234)};
  }
}

// Outline width in design units for a sprite of the given world size, so every part
// of a creature shows the same line weight on screen.
float OutlineFor(float spriteSize) { return 0.026f * 2.0f / spriteSize; }

// The colour ramp runs from the upper left to the lower right of the picture. Long parts overwrite
// from and to afterwards, so that the ramp follows their own length instead.
Style MonsterToon(Rgba light, Rgba dark, Rgba outline, float ow) {
  return ToonStyle(light, dark, outline, ow, {-0.45f, 0.75f}, {0.45f, -0.8f}, 0.10f, 0.22f);
}

// Scales a full-size design about the joint, by tier.
struct Joint {
  // Callers fill this struct by position, joint first and then scale, so keep the field order.
  V2 joint;
  float s;
  // The joint itself maps to itself at any scale, and a scale of 1 leaves all points unchanged.
  // With joint (0.38, -0.5) and scale 0.58, the point (-0.28, 0.36) lands at about (0, 0).
  V2 operator()(V2 p) const { return joint + (p - joint) * s; }
  V2 operator()(float x, float y) const { return (*this)(V2{x, y}); }
  // Lengths and offsets are only multiplied, never moved towards the joint, so negative offsets
  // may pass through here too.
  float r(float radius) const { return radius * s; }
};
// Tier 0 gives 0.58, tier 1 gives 0.664 and tier 5 gives the full design size of 1.0.
float TierScale(int tier) { return 0.58f + 0.084f * static_cast<float>(tier); }

// A gloss's edge is blurred by this much of its radius.
constexpr float kMonsterShineBlur = 0.5f;

// Paints white, iris, pupil and glint in that order, each over the last. All sizes except the
// outline follow r, so one design serves the single big eye and the smaller pairs.
void Eye(Painter& p, V2 c, float r, Rgba iris, Rgba outline, float ow) {
  Style white = MonsterToon(Hex(0xFFFFFF), Hex(0xDCE6F0), outline, ow);
  // The rim is tied to the radius in place of MonsterToon's fixed one: 0.075 for an eye of radius
  // 0.25, 0.045 for one of 0.15.
  white.rim = r * 0.3f;
  white.rimDarken = 0.12f;
  p.Draw(Circle(c, r), white);
  // Iris and pupil sit towards the front edge, where the mouths are. The iris reaches 0.28 + 0.58
  // = 0.86 of the radius, so it stays inside the white.
  const V2 look = c + V2{0.0f, r * 0.28f};
  Style is = MonsterToon(Shade(iris, 1.35f), iris, outline, 0.0f);
  is.rim = 0.0f;
  p.Draw(Circle(look, r * 0.58f), is);
  p.Fill(Circle(look, r * 0.32f), Hex(0x10131A));
  p.Fill(Circle(look + V2{-r * 0.2f, r * 0.22f}, r * 0.15f), Hex(0xFFFFFF, 0.95f));
}

void BodyShadow(Painter& p, const Shape& s) { p.Shadow(s, {0.05f, -0.07f}, 0.12f, 0.28f); }

// --- Bodies (picture 128 px, sprite 1 × 1).

void Body0(Painter& p, const Palette& pal, int tier) {
  // Outline width depends on the sprite size and not on the tier: 0.052 here, about 0.074 for the
  // 0.7 parts and 0.087 for the 0.6 ones.
  const float ow = OutlineFor(1.0f);
  const float t = static_cast<float>(tier);
  // The body is centred on the origin and grows by radius, from 0.66 at tier 0 to 0.81 at tier 5,
  // without a Joint.
  const float r = 0.66f + 0.03f * t;
  Shape body = Ellipse({0, 0}, r * 1.04f, r);
  // Back spikes behind the body: more and longer with every tier.
  const int spikes = tier == 0 ? 0 : 1 + tier;
  // A tiny seed gives the unions below something to start from. It lies at the centre, where the
  // body drawn later hides it.
  Shape spikeSet = Circle({0, 0}, 0.01f);
  for (int i = 0; i < spikes; ++i) {
    // Fans the spikes evenly around straight down, the creature's back, 0.42 radians apart. Three
    // spikes get the offsets -0.42, 0 and 0.42.
    const float a = -kPi / 2 + (static_cast<float>(i) - static_cast<float>(spikes - 1) * 0.5f) * 0.42f;
    const V2 dir{std::cos(a), std::sin(a)};
    const V2 side{-dir.y, dir.x};
    // The base lies inside the body's edge, so the body painted on top hides the seam.
    const V2 base = dir * (r * 0.85f);
    const V2 tip = dir * (r + 0.12f + 0.03f * t);
    spikeSet = Union(std::move(spikeSet), Polygon({base + side * 0.12f, tip, base - side * 0.12f}, 0.025f));
  }
  // One shadow for the joined shape avoids a second, darker patch where spikes and body overlap.
  BodyShadow(p, Union(body, spikeSet));
  if (spikes > 0) p.Draw(spikeSet, MonsterToon(Shade(pal.pattern, 1.25f), pal.dark, pal.outline, ow));
  p.Draw(body, MonsterToon(pal.light, pal.dark, pal.outline, ow));
  // Spots on the back.
  const V2 spots[] = {{-0.34f, -0.28f}, {0.30f, -0.36f}, {0.02f, -0.50f}, {-0.46f, 0.02f}, {0.47f, -0.05f}};
  // Tier 0 shows two spots, tiers 1 and 2 three, tiers 3 and 4 four, and tier 5 all five. The
  // second test keeps the index inside the array at higher tiers.
  for (int i = 0; i < 2 + (tier + 1) / 2 && i < 5; ++i)
    p.Fill(Circle(spots[i] * (r / 0.8f), 0.07f + 0.01f * static_cast<float>(i % 2)), pal.pattern);
  Shine(p, {-0.28f * r / 0.7f, 0.30f}, 0.22f, 0.12f, 0.6f, 0.45f, kMonsterShineBlur);
  Eye(p, {-0.24f, 0.28f + 0.02f * t}, 0.17f, pal.iris, pal.outline, ow * 0.8f);
  Eye(p, {0.24f, 0.28f + 0.02f * t}, 0.17f, pal.iris, pal.outline, ow * 0.8f);
  // A wide grin at the front edge.
  Shape mouth = Subtract(Ellipse({0, r * 0.74f}, 0.22f, 0.10f), Ellipse({0, r * 0.80f}, 0.24f, 0.08f));
  // Cutting away a wider ellipse set further forward leaves a crescent, about 0.06 thick in the
  // middle at tier 0, where r is 0.66.
  p.Fill(mouth, pal.outline);
}

void Body1(Painter& p, const Palette& pal, int tier) {
  const float ow = OutlineFor(1.0f);
  const float t = static_cast<float>(tier);
  const float k = 0.84f + 0.035f * t;
  // The two circles overlap, and the wide blend turns them into a pear shape with the broad end at
  // the front.
  Shape body = SmoothUnion(Circle({0, 0.14f * k}, 0.58f * k), Circle({0, -0.46f * k}, 0.30f * k), 0.40f);
  // Ridge plates along the spine.
  std::vector<Shape> plates;
  // One plate per tier, so tier 0 has none.
  for (int i = 0; i < tier; ++i) {
    const float y = -0.10f - 0.16f * static_cast<float>(i);
    const float h = 0.09f + 0.012f * t;
    // A diamond 2.2h long, with centres only 0.16 apart. Even at tier 2, where h is 0.114,
    // neighbours overlap, and the rear one, drawn later, lies on top.
    plates.push_back(Polygon({{-h, y}, {0, y + h * 1.1f}, {h, y}, {0, y - h * 1.1f}}, 0.015f));
  }
  BodyShadow(p, body);
  p.Draw(body, MonsterToon(pal.light, pal.dark, pal.outline, ow));
  for (const Shape& plate : plates)
    p.Draw(plate, MonsterToon(Shade(pal.pattern, 1.3f), pal.pattern, pal.outline, ow * 0.6f));
  // Freckles down the sides.
  for (int i = 0; i < 3; ++i) {
    const float y = 0.05f - 0.2f * static_cast<float>(i);
    // Rows move inwards by 0.05 as they go back, following the narrowing body.
    p.Fill(Circle({-0.38f * k + 0.05f * static_cast<float>(i), y}, 0.035f), WithAlpha(pal.pattern, 0.7f));
    p.Fill(Circle({0.38f * k - 0.05f * static_cast<float>(i), y}, 0.035f), WithAlpha(pal.pattern, 0.7f));
  }
  Shine(p, {-0.24f, 0.42f}, 0.2f, 0.1f, 0.5f, 0.45f, kMonsterShineBlur);
  // One big eye.
  Eye(p, {0, 0.30f * k}, 0.25f, pal.iris, pal.outline, ow * 0.8f);
}

void Body2(Painter& p, const Palette& pal, int tier) {
  const float ow = OutlineFor(1.0f);
  const float t = static_cast<float>(tier);
  const int points = 9;
  const float inner = 0.54f + 0.022f * t;
  const float outer = 0.68f + 0.04f * t;
  std::vector<V2> star;
  for (int i = 0; i < points * 2; ++i) {
    // Eighteen vertices at 20 degree steps alternate between tip and notch, starting with a tip
    // straight ahead. As the number of points is odd, a notch falls exactly at the back.
    const float a = kPi / 2 + static_cast<float>(i) * kPi / points;
    const float rr = (i % 2 == 0) ? outer : inner;
    star.push_back({std::cos(a) * rr, std::sin(a) * rr});
  }
  Shape body = Polygon(star, 0.05f);
  BodyShadow(p, body);
  p.Draw(body, MonsterToon(pal.light, pal.dark, pal.outline, ow));
  // A darker band of scales, with more bands at higher tiers.
  for (int i = 0; i < 1 + tier / 2; ++i) {
    const float y = -0.18f - 0.16f * static_cast<float>(i);
    // The cut-out is wider than the band and sits 0.05 further forward, so a crescent with
    // tapering ends remains. Tiers 0 and 1 have one band, tiers 2 and 3 two, tiers 4 and 5 three.
    p.Fill(Subtract(Ellipse({0, y}, 0.42f - 0.06f * static_cast<float>(i), 0.09f), Ellipse({0, y + 0.05f}, 0.44f, 0.08f)),
           pal.pattern);
  }
  Shine(p, {-0.26f, 0.3f}, 0.2f, 0.11f, 0.6f, 0.4f, kMonsterShineBlur);
  Eye(p, {-0.22f, 0.24f}, 0.15f, pal.iris, pal.outline, ow * 0.8f);
  Eye(p, {0.22f, 0.24f}, 0.15f, pal.iris, pal.outline, ow * 0.8f);
  // Angry brows.
  p.Fill(Capsule({-0.38f, 0.45f}, {-0.10f, 0.37f}, 0.035f, 0.03f), pal.outline);
  // The inner ends are lower than the outer ones, which makes the scowl. The brows come after the
  // eyes so that they cover the eyes' upper edges.
  p.Fill(Capsule({0.38f, 0.45f}, {0.10f, 0.37f}, 0.035f, 0.03f), pal.outline);
  // Fanged mouth.
  p.Fill(Ellipse({0, 0.52f}, 0.16f, 0.05f), pal.outline);
  // The fang ends at 0.45 while the mouth ends at 0.47, so its point shows just beyond the dark
  // opening.
  p.Fill(Polygon({{-0.10f, 0.52f}, {-0.05f, 0.52f}, {-0.075f, 0.45f}}), Hex(0xFFFFFF));
  p.Fill(Polygon({{0.05f, 0.52f}, {0.10f, 0.52f}, {0.075f, 0.45f}}), Hex(0xFFFFFF));
}

// --- Damage parts, drawn as the left one (picture 96 px, sprite 0.7). The joint is at
// the lower right of the picture, the weapon reaches up and to the left.

constexpr float kDamageSize = 0.7f;
// Shared by all three weapons. Moving it shifts the scaled-down tiers but leaves a full-size one
// where it was.
const V2 kDamageJoint{0.38f, -0.5f};

// Arm, claw and spikes are merged into one shape before drawing, so a single outline runs round
// the whole limb with no line at the joins.
void Damage0(Painter& p, const Palette& pal, int tier) {  // crab claw
  const Joint g{kDamageJoint, TierScale(tier)};
  const float ow = OutlineFor(kDamageSize);
  Shape arm = Capsule(g(0.45f, -0.6f), g(-0.05f, 0.05f), g.r(0.16f), g.r(0.13f));
  const V2 c = g(-0.28f, 0.36f);
  const float rr = g.r(0.42f);
  const float aim = 1.95f;  // pointing up and to the left
  // The wedge opens the pincer. It starts 0.15 of the radius from the centre and reaches to 1.45
  // radii, well past the circle's edge, so the gap is cut right through.
  Shape claw = Subtract(Circle(c, rr), Wedge(c + V2{std::cos(aim), std::sin(aim)} * (rr * 0.15f), rr * 1.3f, aim - 0.34f, aim + 0.34f));
  // Rounds out the inner end of the gap, which would otherwise be a sharp corner.
  claw = Subtract(std::move(claw), Circle(c + V2{std::cos(aim), std::sin(aim)} * (rr * 0.25f), rr * 0.16f));
  Shape whole = SmoothUnion(std::move(arm), std::move(claw), 0.08f);
  // Spikes along the arm from tier 2 on.
  for (int i = 0; i < tier - 1; ++i) {
    const float f = 0.25f + 0.2f * static_cast<float>(i);
    // Walks along the arm's centre line, so these numbers must match the end points of the capsule
    // above. The first spike, at f = 0.25, stands at (0.325, -0.4375) before scaling.
    const V2 base = g(0.45f + (-0.05f - 0.45f) * f, -0.6f + (0.05f + 0.6f) * f);
    whole = Union(std::move(whole), Polygon({base + V2{g.r(0.05f), g.r(0.10f)}, base + V2{g.r(0.22f), g.r(0.12f)}, base + V2{g.r(0.10f), g.r(-0.02f)}}, 0.01f));
  }
  p.Shadow(whole, {0.04f, -0.06f}, 0.1f, 0.22f);
  p.Draw(whole, MonsterToon(pal.accentLight, pal.accentDark, pal.accentOutline, ow));
  Shine(p, c + V2{-rr * 0.3f, -rr * 0.05f}, g.r(0.13f), g.r(0.07f), 0.9f, 0.4f, kMonsterShineBlur);
  if (tier >= 4) {  // hardened tips
    // The same 0.34 half angle as the wedge puts the dots near the two jaw tips; change both
    // together.
    const V2 a1{std::cos(aim - 0.34f), std::sin(aim - 0.34f)};
    const V2 a2{std::cos(aim + 0.34f), std::sin(aim + 0.34f)};
    p.Fill(Circle(c + a1 * (rr * 0.86f), g.r(0.06f)), Hex(0xFFF1C1));
    p.Fill(Circle(c + a2 * (rr * 0.86f), g.r(0.06f)), Hex(0xFFF1C1));
  }
}

// Points along a curve, for horns and tails.
std::vector<V2> Bezier(V2 a, V2 b, V2 c, V2 d, int n) {
  std::vector<V2> out;
  for (int i = 0; i <= n; ++i) {
    // Cubic curve with both end points included, so n steps give n + 1 points. n must be above
    // zero, or this divides zero by zero.
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float u = 1.0f - t;
    out.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
  }
  return out;
}

// Chains capsules whose radius runs evenly from r0 to r1 by point index, not by length.
// Neighbouring capsules share the radius at their common point, so the width has no steps. The
// list must not be empty, since the first point is read at once.
Shape Tube(const std::vector<V2>& pts, float r0, float r1) {
  Shape s = Circle(pts[0], r0);
  const std::size_t n = pts.size() - 1;
  for (std::size_t i = 0; i < n; ++i) {
    const float ra = r0 + (r1 - r0) * static_cast<float>(i) / static_cast<float>(n);
    const float rb = r0 + (r1 - r0) * static_cast<float>(i + 1) / static_cast<float>(n);
    s = Union(std::move(s), Capsule(pts[i], pts[i + 1], ra, rb));
  }
  return s;
}

void Damage1(Painter& p, const Palette& pal, int tier) {  // curved horn
  const Joint g{kDamageJoint, TierScale(tier)};
  const float ow = OutlineFor(kDamageSize);
  const auto pts = Bezier(g(0.40f, -0.55f), g(-0.35f, -0.45f), g(-0.75f, 0.2f), g(-0.25f, 0.85f), 12);
  Shape horn = Tube(pts, g.r(0.22f), g.r(0.035f));
  p.Shadow(horn, {0.04f, -0.06f}, 0.1f, 0.22f);
  Style st = MonsterToon(pal.accentLight, pal.accentDark, pal.accentOutline, ow);
  // Runs the colours from the root of the horn to its tip.
  st.from = g(0.3f, -0.5f);
  st.to = g(-0.3f, 0.8f);
  p.Draw(horn, st);
  // Growth rings, one more per tier.
  for (int i = 0; i < tier + 1; ++i) {
    // Multiplying before dividing spreads the rings unevenly but without repeats: i = 0 to 5 gives
    // points 2, 3, 4, 6, 7 and 8.
    const std::size_t k = 2 + static_cast<std::size_t>(i) * 8 / 6;
    if (k + 1 >= pts.size()) break;
    // The direction is taken from the neighbours on both sides, which is why k starts above zero
    // and the loop stops before the last point.
    const V2 d = pts[k + 1] - pts[k - 1];
    const float a = std::atan2(d.y, d.x);
    // Repeats Tube's taper, so the radii and the 12 must match the calls above. At point 6 the
    // unscaled radius is 0.1275.
    const float rr = g.r(0.22f + (0.035f - 0.22f) * static_cast<float>(k) / 12.0f);
    // The ring is a thin ellipse slightly wider than the horn, and the intersection trims what
    // sticks out.
    p.Fill(Intersect(Ellipse(pts[k], 0.025f, rr * 1.1f, a), Grow(horn, -ow * 0.2f)), WithAlpha(pal.accentOutline, 0.45f));
  }
  if (tier >= 4) p.Fill(Circle(pts.back(), g.r(0.06f)), Hex(0xFF5A5A));
  Shine(p, pts[4] + V2{-0.03f, 0.02f}, g.r(0.06f), g.r(0.15f), -0.4f, 0.5f, kMonsterShineBlur);
}

void Damage2(Painter& p, const Palette& pal, int tier) {  // ant-like mandible curving inwards
  const Joint g{kDamageJoint, TierScale(tier)};
  const float ow = OutlineFor(kDamageSize);
  const auto pts = Bezier(g(0.40f, -0.52f), g(-0.60f, -0.30f), g(-0.50f, 0.80f), g(0.50f, 0.55f), 14);
  Shape blade = Tube(pts, g.r(0.24f), g.r(0.04f));
  // Teeth along the inner edge, one more per tier.
  for (int i = 0; i < tier + 1; ++i) {
    // For i = 0 to 5 this gives points 5 to 10, the middle stretch of the blade.
    const std::size_t k = 5 + static_cast<std::size_t>(i) * 7 / 6;
    if (k + 1 >= pts.size()) break;
    const V2 d = pts[k + 1] - pts[k - 1];
    // Turns the direction a quarter turn clockwise. The curve itself bends clockwise from the
    // joint, so this side faces the inside. The lower limit on the length prevents a division by
    // zero.
    const V2 inward = V2{d.y, -d.x} * (1.0f / std::max(Len(d), 1e-4f));
    const float w = g.r(0.24f + (0.04f - 0.24f) * static_cast<float>(k) / 14.0f);
    const V2 base = pts[k] + inward * (w * 0.6f);
    // d is left unnormalised, so the tooth's width follows the spacing of the curve points and
    // shrinks with the tier. The root starts inside the blade, so tooth and blade share one
    // outline.
    blade = Union(std::move(blade), Polygon({base + d * 0.5f, base + inward * g.r(0.13f) + d * 0.2f, base - d * 0.5f}, 0.01f));
  }
  p.Shadow(blade, {0.04f, -0.06f}, 0.1f, 0.22f);
  Style st = MonsterToon(pal.accentLight, pal.accentDark, pal.accentOutline, ow);
  st.from = g(-0.5f, 0.5f);
  st.to = g(0.3f, -0.5f);
  p.Draw(blade, st);
  Shine(p, pts[6] + V2{-0.04f, 0.0f}, g.r(0.05f), g.r(0.16f), 0.2f, 0.45f, kMonsterShineBlur);
  if (tier >= 4) p.Fill(Circle(pts.back(), g.r(0.07f)), Hex(0xFFD84A));
}

// --- Speed parts, drawn as the left one (picture 96 px, sprite 0.6): joint at the
// right edge, the limb reaches out to the left.

constexpr float kSpeedSize = 0.6f;
const V2 kSpeedJoint{0.6f, 0.0f};

void Speed0(Painter& p, const Palette& pal, int tier) {  // stubby foot with toes
  const Joint g{kSpeedJoint, TierScale(tier)};
  const float ow = OutlineFor(kSpeedSize);
  Shape leg = Capsule(g(0.7f, -0.05f), g(-0.2f, 0.02f), g.r(0.22f), g.r(0.2f));
  Shape foot = Ellipse(g(-0.35f, 0.08f), g.r(0.34f), g.r(0.3f));
  Shape whole = SmoothUnion(std::move(leg), std::move(foot), 0.1f);
  const V2 toes[] = {g(-0.58f, 0.34f), g(-0.70f, 0.08f), g(-0.60f, -0.18f)};
  // A smaller blend than between leg and foot keeps the toes distinct.
  for (const V2& toe : toes) whole = SmoothUnion(std::move(whole), Circle(toe, g.r(0.12f)), 0.05f);
  p.Shadow(whole, {0.04f, -0.06f}, 0.1f, 0.22f);
  p.Draw(whole, MonsterToon(pal.limbLight, pal.limbDark, pal.limbOutline, ow));
  if (tier >= 2)
    for (const V2& toe : toes) p.Fill(Ellipse(toe + V2{g.r(-0.1f), 0}, g.r(0.06f), g.r(0.04f)), Hex(0xFFF6E0));
  Shine(p, g(-0.35f, 0.2f), g.r(0.12f), g.r(0.06f), 0.3f, 0.4f, kMonsterShineBlur);
}

void Speed1(Painter& p, const Palette& pal, int tier) {  // bat wing
  const Joint g{kSpeedJoint, TierScale(tier)};
  const float ow = OutlineFor(kSpeedSize);
  const V2 shoulder = g(0.55f, 0.05f);
  const V2 elbow = g(0.0f, 0.45f);
  const V2 tips[] = {g(-0.85f, 0.55f), g(-0.9f, -0.05f), g(-0.55f, -0.6f)};
  // Points go round the outline in order, with a notch between neighbouring wing tips.
  Shape membrane = Polygon({shoulder, elbow, tips[0], g(-0.62f, 0.22f), tips[1], g(-0.45f, -0.22f), tips[2], g(0.35f, -0.35f)}, 0.02f);
  // Scalloped trailing edge.
  membrane = Subtract(std::move(membrane), Circle(g(-0.95f, 0.22f), g.r(0.25f)));
  membrane = Subtract(std::move(membrane), Circle(g(-0.82f, -0.4f), g.r(0.24f)));
  Shape bones = Capsule(shoulder, elbow, g.r(0.07f), g.r(0.05f));
  for (const V2& tip : tips) bones = Union(std::move(bones), Capsule(elbow, tip, g.r(0.045f), g.r(0.02f)));
  // Used for the shadow only. Membrane and bones are passed as copies, not moved, because both are
  // drawn separately below in different colours.
  Shape whole = Union(membrane, bones);
  p.Shadow(whole, {0.04f, -0.06f}, 0.1f, 0.22f);
  Style m = MonsterToon(pal.limbLight, pal.limbDark, pal.limbOutline, ow);
  m.from = g(0.5f, 0.3f);
  m.to = g(-0.8f, -0.3f);
  p.Draw(membrane, m);
  p.Draw(bones, MonsterToon(pal.light, pal.dark, pal.outline, ow * 0.7f));
  if (tier >= 3)
    for (const V2& tip : tips) p.Fill(Circle(tip, g.r(0.04f)), Hex(0xFFF6DC));
}

void Speed2(Painter& p, const Palette& pal, int tier) {  // fin
  const Joint g{kSpeedJoint, TierScale(tier)};
  const float ow = OutlineFor(kSpeedSize);
  const V2 root = g(0.55f, 0.0f);
  // The fan spans about 155 to 220 degrees, where 180 points straight left.
  Shape fin = Wedge(root, g.r(1.35f), kPi * 0.86f, kPi * 1.22f);
  fin = SmoothUnion(std::move(fin), Circle(root, g.r(0.2f)), 0.1f);
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * (0.90f + 0.1f * static_cast<float>(i));
    // The circles are centred outside the fin at 1.5 and reach in to 1.3, which nicks the edge at
    // 1.35 by only 0.05.
    fin = Subtract(std::move(fin), Circle(root + V2{std::cos(a + 0.05f), std::sin(a + 0.05f)} * g.r(1.5f), g.r(0.2f)));
  }
  p.Shadow(fin, {0.04f, -0.06f}, 0.1f, 0.22f);
  Style st = MonsterToon(pal.limbLight, pal.limbDark, pal.limbOutline, ow);
  st.from = root;
  st.to = g(-0.8f, -0.2f);
  p.Draw(fin, st);
  const int rays = 3 + tier / 2;
  for (int i = 0; i < rays; ++i) {
    // Puts each ray in the middle of an equal share of the fan. With three rays the angles are
    // 0.945, 1.055 and 1.165 times pi.
    const float a = kPi * (0.89f + 0.33f * (static_cast<float>(i) + 0.5f) / static_cast<float>(rays));
    // Clipping to a shrunken fin keeps the rays off the outline, whose width stays the same while
    // the fin gets smaller at low tiers.
    p.Fill(Intersect(Capsule(root, root + V2{std::cos(a), std::sin(a)} * g.r(1.2f), g.r(0.035f), g.r(0.015f)),
                     Grow(fin, -ow)),
           WithAlpha(pal.limbOutline, 0.4f));
  }
}

// --- Tails (picture 96 px, sprite 0.7): joint at the top, the tail trails downwards.

constexpr float kTailSize = 0.7f;
const V2 kTailJoint{0.0f, 0.62f};

void Tail0(Painter& p, const Palette& pal, int tier) {  // short spiked tail
  const Joint g{kTailJoint, TierScale(tier)};
  const float ow = OutlineFor(kTailSize);
  const auto pts = Bezier(g(0, 0.75f), g(0.05f, 0.1f), g(-0.25f, -0.3f), g(0.05f, -0.85f), 10);
  Shape tail = Tube(pts, g.r(0.30f), g.r(0.05f));
  for (int i = 0; i < tier; ++i) {
    const std::size_t k = 2 + static_cast<std::size_t>(i) * 7 / 5;
    // Only the forward neighbour is clamped. pts[k] must exist by itself, which holds up to tier
    // 7, where k reaches 10, the last point.
    const V2 d = pts[std::min<std::size_t>(k + 1, pts.size() - 1)] - pts[k - 1];
    const V2 n = V2{-d.y, d.x} * (1.0f / std::max(Len(d), 1e-4f));
    const float w = g.r(0.30f + (0.05f - 0.30f) * static_cast<float>(k) / 10.0f);
    for (float side : {-1.0f, 1.0f}) {
      const V2 base = pts[k] + n * (side * w * 0.7f);
      // d points towards the tail's end, so subtracting part of it makes the spike lean back
      // towards the body.
      const V2 tip = pts[k] + n * (side * (w + g.r(0.14f))) - d * 0.6f;
      tail = Union(std::move(tail), Polygon({base + d * 0.35f, tip, base - d * 0.35f}, 0.01f));
    }
  }
  p.Shadow(tail, {0.04f, -0.06f}, 0.1f, 0.22f);
  p.Draw(tail, MonsterToon(pal.light, pal.dark, pal.outline, ow));
  // With eleven points this marks points 2, 5 and 8.
  for (std::size_t k = 2; k + 2 < pts.size(); k += 3) p.Fill(Circle(pts[k], g.r(0.05f)), pal.pattern);
}

void Tail1(Painter& p, const Palette& pal, int tier) {  // long devil tail with a spade tip
  const Joint g{kTailJoint, TierScale(tier)};
  const float ow = OutlineFor(kTailSize);
  const auto pts = Bezier(g(0, 0.75f), g(0.55f, 0.1f), g(-0.6f, -0.3f), g(0.0f, -0.62f), 14);
  Shape tail = Tube(pts, g.r(0.16f), g.r(0.06f));
  const V2 tip = pts.back();
  // The upper corner overlaps the tail's end, so no gap shows between the two separately drawn
  // shapes.
  Shape spade = Polygon({tip + V2{0, g.r(0.05f)}, tip + V2{g.r(0.22f), g.r(-0.14f)}, tip + V2{0, g.r(-0.34f)},
                         tip + V2{g.r(-0.22f), g.r(-0.14f)}},
                        g.r(0.03f));
  p.Shadow(Union(tail, spade), {0.04f, -0.06f}, 0.1f, 0.22f);
  p.Draw(tail, MonsterToon(pal.light, pal.dark, pal.outline, ow));
  Style sp = MonsterToon(pal.limbLight, pal.limbDark, pal.limbOutline, ow);
  // Replaces the whole style, outline colour included, so the spade turns gold.
  if (tier >= 4) sp = MonsterToon(Hex(0xFFE066), Hex(0xE0A020), Hex(0x5A3A05), ow);
  p.Draw(spade, sp);
  for (int i = 0; i < tier; ++i) {
    const std::size_t k = 2 + static_cast<std::size_t>(i) * 2;
    if (k + 1 >= pts.size()) break;
    p.Fill(Circle(pts[k], g.r(0.045f)), pal.pattern);
  }
}

void Tail2(Painter& p, const Palette& pal, int tier) {  // forked fish tail
  const Joint g{kTailJoint, TierScale(tier)};
  const float ow = OutlineFor(kTailSize);
  Shape stem = Capsule(g(0, 0.7f), g(0, -0.15f), g.r(0.26f), g.r(0.14f));
  const V2 fork = g(0, -0.2f);
  Shape fin = Polygon({fork + V2{g.r(-0.1f), g.r(0.1f)}, fork + V2{g.r(-0.62f), g.r(-0.62f)}, fork + V2{0, g.r(-0.32f)},
                       fork + V2{g.r(0.62f), g.r(-0.62f)}, fork + V2{g.r(0.1f), g.r(0.1f)}},
                      g.r(0.05f));
  Shape whole = SmoothUnion(stem, fin, 0.1f);
  p.Shadow(whole, {0.04f, -0.06f}, 0.1f, 0.22f);
  // The fin goes first so that the stem covers its root.
  p.Draw(fin, MonsterToon(pal.limbLight, pal.limbDark, pal.limbOutline, ow));
  p.Draw(stem, MonsterToon(pal.light, pal.dark, pal.outline, ow));
  for (int i = 0; i < 2 + tier / 2; ++i) {
    const float y = 0.5f - 0.18f * static_cast<float>(i);
    // Clipped to the stem, which narrows towards the fork and would otherwise let the lower
    // stripes stick out.
    p.Fill(Intersect(Ellipse(g(0, y), g.r(0.2f), g.r(0.04f)), stem), pal.pattern);
  }
  for (float side : {-1.0f, 1.0f})
    p.Fill(Intersect(Capsule(fork, fork + V2{side * g.r(0.5f), g.r(-0.52f)}, g.r(0.03f), g.r(0.015f)), Grow(fin, -ow)),
           WithAlpha(pal.limbOutline, 0.4f));
}

using PartFn = void (*)(Painter&, const Palette&, int);

Picture Draw(int size, PartFn fn, const Palette& pal, int tier) {
  Painter p(size, size);
  fn(p, pal, tier);
  return Finish(p);
}

}  // namespace

void AddMonsterArt(PictureLibrary& lib) {
  // These four tables are indexed by monster number, in the same order as the palettes, so
  // kArtMonsters may not exceed their three entries.
  const PartFn bodies[] = {Body0, Body1, Body2};
  const PartFn damages[] = {Damage0, Damage1, Damage2};
  const PartFn speeds[] = {Speed0, Speed1, Speed2};
  const PartFn tails[] = {Tail0, Tail1, Tail2};
  for (int m = 0; m < kArtMonsters; ++m) {
    const Palette pal = PaletteOf(m);
    for (int t = 0; t < kArtTiers; ++t) {
      lib.Add(MonsterPictureName(m, "body", t), Draw(128, bodies[m], pal, t));
      Picture dl = Draw(96, damages[m], pal, t);
      // The copy takes over the width and height, and then only the pixels are replaced. Both
      // steps need dl intact, so they come before it is moved into the library. The light is
      // mirrored along with the shape.
      Picture dr = dl;
      dr.rgba = Painter::MirrorX(dl.rgba, dl.w, dl.h);
      lib.Add(MonsterPictureName(m, "damageLeft", t), std::move(dl));
      lib.Add(MonsterPictureName(m, "damageRight", t), std::move(dr));
      Picture sl = Draw(96, speeds[m], pal, t);
      Picture sr = sl;
      sr.rgba = Painter::MirrorX(sl.rgba, sl.w, sl.h);
      lib.Add(MonsterPictureName(m, "speedLeft", t), std::move(sl));
      lib.Add(MonsterPictureName(m, "speedRight", t), std::move(sr));
      lib.Add(MonsterPictureName(m, "tail", t), Draw(96, tails[m], pal, t));
    }
  }
}

}  // namespace art
}  // namespace ma
