// Menu pictures: the round corner buttons of the main menu (sound on and off, the
// social page, rate us, start over), the end-of-round home button, a close cross, and
// the rating prompt's empty and filled stars.

#include <cmath>

#include "art/art_helpers.h"
#include "platform/base/math.h"
#include "art/art_painter.h"
#include "art/generated_art.h"

namespace ma {
namespace art {
namespace {

// The menu's buttons are lit from the top left.
constexpr V2 kLitFrom{-0.3f, 0.8f};
constexpr V2 kLitTo{0.3f, -0.8f};

// A coloured disc in a white ring with a gloss, as the round's action buttons.
void Disc(Painter& p, Rgba light, Rgba dark) {
  p.Shadow(Circle({0, 0}, 0.86f), {0.0f, -0.07f}, 0.1f, 0.35f);
  Style ring = Gradient(Hex(0xFFFFFF), Hex(0xD5DCE8), kLitFrom, kLitTo);
  p.Draw(Circle({0, 0}, 0.9f), ring);
  Style disc = Gradient(light, dark, kLitFrom, kLitTo);
  disc.rim = 0.1f;
  disc.rimDarken = 0.2f;
  p.Draw(Circle({0, 0}, 0.78f), disc);
  Soft(p, Ellipse({-0.05f, 0.44f}, 0.5f, 0.2f), Hex(0xFFFFFF, 0.25f), 0.08f);
}

// A white icon with a dark outline and a soft shadow.
void Icon(Painter& p, const Shape& s, Rgba outline) {
  p.Shadow(s, {0.03f, -0.05f}, 0.04f, 0.3f);
  Style st;
  st.fill = Hex(0xFFFFFF);
  st.outline = outline;
  st.outlineWidth = 0.035f;
  p.Draw(s, st);
}

Shape Speaker() {
  return Union(RoundRect({-0.36f, 0.0f}, {0.1f, 0.14f}, 0.03f),
               Polygon({{-0.3f, 0.14f}, {0.02f, 0.4f}, {0.02f, -0.4f}, {-0.3f, -0.14f}}, 0.03f));
}

Shape Arc(V2 c, float r, float thickness, float a0, float a1) {
  return Intersect(Ring(c, r, thickness), Wedge(c, r + thickness * 2, a0, a1));
}

Picture SoundOn() {
  Painter p(192, 192);
  Disc(p, Hex(0x6FD3FF), Hex(0x1E6FD9));
  Shape s = Speaker();
  s = Union(std::move(s), Arc({0.02f, 0.0f}, 0.2f, 0.05f, -0.9f, 0.9f));
  s = Union(std::move(s), Arc({0.02f, 0.0f}, 0.36f, 0.05f, -0.9f, 0.9f));
  Icon(p, s, Hex(0x0E3A7A));
  return Finish(p);
}

Shape Cross(V2 c, float half, float width) {
  const V2 a{half, half};
  const V2 b{half, -half};
  return Union(Capsule(c - a, c + a, width, width), Capsule(c - b, c + b, width, width));
}

Picture SoundOff() {
  Painter p(192, 192);
  Disc(p, Hex(0xB8C2D3), Hex(0x5D6B82));
  Shape s = Union(Speaker(), Cross({0.26f, 0.0f}, 0.13f, 0.05f));
  Icon(p, s, Hex(0x2E3A4E));
  return Finish(p);
}

Picture Social() {
  Painter p(192, 192);
  Disc(p, Hex(0xB68CFF), Hex(0x6A2FD1));
  // A speech bubble with three dots.
  Shape bubble = Union(RoundRect({0.0f, 0.06f}, {0.4f, 0.28f}, 0.16f),
                       Polygon({{-0.22f, -0.16f}, {-0.3f, -0.4f}, {-0.02f, -0.2f}}, 0.02f));
  Icon(p, bubble, Hex(0x3B1680));
  for (float x : {-0.2f, 0.0f, 0.2f}) p.Fill(Circle({x, 0.06f}, 0.06f), Hex(0x6A2FD1));
  return Finish(p);
}

std::vector<V2> StarPoints(float outer, float inner, V2 c) {
  std::vector<V2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

Picture Rate() {
  Painter p(192, 192);
  Disc(p, Hex(0xFFD54A), Hex(0xF57C00));
  Icon(p, Polygon(StarPoints(0.5f, 0.22f, {0.0f, -0.02f}), 0.04f), Hex(0x8A3A00));
  return Finish(p);
}

Picture Restart() {
  Painter p(192, 192);
  Disc(p, Hex(0xFF8A80), Hex(0xC62828));
  // A circular arrow: three quarters of a ring with a head at its end.
  Shape s = Arc({0, 0}, 0.34f, 0.07f, -0.5f * kPi + 0.35f, kPi + 0.2f);
  const float a = -0.5f * kPi + 0.35f;
  const V2 end{0.34f * std::cos(a), 0.34f * std::sin(a)};
  s = Union(std::move(s), Polygon({{end.x - 0.02f, end.y + 0.22f}, {end.x + 0.22f, end.y - 0.02f},
                                   {end.x - 0.16f, end.y - 0.16f}},
                                  0.02f));
  Icon(p, s, Hex(0x7A1010));
  return Finish(p);
}

Picture Home() {
  Painter p(192, 192);
  Disc(p, Hex(0x6FD3FF), Hex(0x1E6FD9));
  Shape house = Union(Polygon({{-0.42f, 0.02f}, {0.0f, 0.42f}, {0.42f, 0.02f}}, 0.03f),
                      RoundRect({0.0f, -0.16f}, {0.28f, 0.22f}, 0.03f));
  house = Subtract(std::move(house), RoundRect({0.0f, -0.24f}, {0.08f, 0.15f}, 0.03f));
  Icon(p, house, Hex(0x0E3A7A));
  return Finish(p);
}

Picture Close() {
  Painter p(128, 128);
  Disc(p, Hex(0xFF8A80), Hex(0xD32F2F));
  Icon(p, Cross({0, 0}, 0.24f, 0.08f), Hex(0x7A1010));
  return Finish(p);
}

Picture Star(bool filled) {
  Painter p(192, 192);
  const Shape star = Polygon(StarPoints(0.9f, 0.4f, {0.0f, -0.04f}), 0.08f);
  p.Shadow(star, {0.0f, -0.06f}, 0.06f, 0.35f);
  Style st;
  if (filled) {
    st = Gradient(Hex(0xFFF176), Hex(0xFFA000), kLitFrom, kLitTo);
    st.outline = Hex(0xB26A00);
    st.rim = 0.1f;
    st.rimDarken = 0.15f;
  } else {
    st.fill = Hex(0x3A4A66, 0.9f);
    st.outline = Hex(0x9AA8C2);
  }
  st.outlineWidth = 0.06f;
  p.Draw(star, st);
  if (filled) {
    Soft(p, Ellipse({-0.16f, 0.26f}, 0.2f, 0.1f, 0.6f), Hex(0xFFFFFF, 0.45f), 0.06f);
  }
  return Finish(p);
}

}  // namespace

void AddMenuArt(PictureLibrary& lib) {
  lib.Add("ui/soundOn", SoundOn());
  lib.Add("ui/soundOff", SoundOff());
  lib.Add("ui/social", Social());
  lib.Add("ui/rate", Rate());
  lib.Add("ui/restart", Restart());
  lib.Add("ui/home", Home());
  lib.Add("ui/close", Close());
  lib.Add("ui/starEmpty", Star(false));
  lib.Add("ui/starFull", Star(true));
}

}  // namespace art
}  // namespace ma
