// Interface pictures: joystick, round buttons, icons, stretchable button and panel
// backgrounds (nine-sliced, authored at twice the reference size), and the app icon.
// ui/button is the green main button; the other backgrounds are light grey so a
// widget's colour tints them to any hue.

#include <algorithm>
#include <cmath>

#include "art/art_helpers.h"
#include "platform/base/math.h"
#include "art/art_painter.h"
#include "art/generated_art.h"

namespace ma {
namespace art {
namespace {

// The faint dark disc goes down first so that the translucent white rings and arrows keep some
// contrast on a pale floor.
Picture JoystickRing() {
  Painter p(256, 256);
  Soft(p, Circle({0, 0}, 0.9f), Hex(0x0A1020, 0.22f), 0.04f);
  Soft(p, Ring({0, 0}, 0.88f, 0.07f), Hex(0xFFFFFF, 0.7f), 0.01f);
  Soft(p, Ring({0, 0}, 0.78f, 0.015f), Hex(0xFFFFFF, 0.25f), 0.0f);
  for (int i = 0; i < 4; ++i) {
    // Four arrowheads point outwards, a quarter turn apart. `d` is the outward direction and `n`
    // is perpendicular to it; for i = 0 the tip is at (0.7, 0) and the base corners are at (0.6,
    // 0.09) and (0.6, -0.09).
    const float a = static_cast<float>(i) * kPi / 2;
    const V2 d{std::cos(a), std::sin(a)};
    const V2 n{-d.y, d.x};
    const V2 tip = d * 0.7f;
    p.Fill(Polygon({tip, tip - d * 0.1f + n * 0.09f, tip - d * 0.1f - n * 0.09f}, 0.01f), Hex(0xFFFFFF, 0.55f));
  }
  return Finish(p);
}

// The shadow is shifted down while the gradient and the gloss are brightest near the top, so the
// knob looks raised and lit from above.
Picture JoystickKnob() {
  Painter p(128, 128);
  p.Shadow(Circle({0, 0}, 0.78f), {0.0f, -0.08f}, 0.14f, 0.35f);
  Style st = Gradient(Hex(0xFFFFFF), Hex(0xC9D3E3), {0, 0.8f}, {0, -0.8f});
  st.outline = Hex(0x8793A8, 0.9f);
  st.outlineWidth = 0.04f;
  st.rim = 0.12f;
  st.rimDarken = 0.1f;
  p.Draw(Circle({0, 0}, 0.76f), st);
  Soft(p, Ellipse({-0.2f, 0.3f}, 0.34f, 0.18f, 0.4f), Hex(0xFFFFFF, 0.7f), 0.1f);
  return Finish(p);
}

// A round action button: coloured disc with a white ring and an icon.
void RoundButton(Painter& p, Rgba light, Rgba dark) {
  // Layers go from back to front. The white ring is really a full disc of radius 0.88; the
  // coloured disc of radius 0.76 covers its middle and leaves a band 0.12 wide. Icons must be
  // drawn after this call, or the discs would hide them.
  p.Shadow(Circle({0, 0}, 0.86f), {0.0f, -0.07f}, 0.1f, 0.35f);
  Style ring = Gradient(Hex(0xFFFFFF), Hex(0xD5DCE8), {0, 0.9f}, {0, -0.9f});
  p.Draw(Circle({0, 0}, 0.88f), ring);
  Style disc = Gradient(light, dark, {-0.3f, 0.7f}, {0.3f, -0.7f});
  disc.rim = 0.12f;
  disc.rimDarken = 0.2f;
  p.Draw(Circle({0, 0}, 0.76f), disc);
  Soft(p, Ellipse({-0.05f, 0.42f}, 0.5f, 0.22f), Hex(0xFFFFFF, 0.28f), 0.08f);
}

Picture Boost() {
  Painter p(192, 192);
  RoundButton(p, Hex(0xFFD54A), Hex(0xF57C00));
  Shape bolt = Polygon({{0.12f, 0.58f}, {-0.32f, -0.02f}, {-0.02f, -0.02f}, {-0.14f, -0.58f}, {0.32f, 0.08f}, {0.02f, 0.08f}}, 0.02f);
  // The bolt's own small shadow lands on the coloured disc and lifts the white icon off the bright
  // yellow.
  p.Shadow(bolt, {0.03f, -0.05f}, 0.04f, 0.3f);
  Style st;
  st.fill = Hex(0xFFFFFF);
  st.outline = Hex(0x8A3A00);
  st.outlineWidth = 0.035f;
  p.Draw(bolt, st);
  return Finish(p);
}

Picture Bite() {
  Painter p(192, 192);
  RoundButton(p, Hex(0xFF6B6B), Hex(0xC62828));
  Shape mouth = Ellipse({0, 0}, 0.5f, 0.36f);
  p.Draw(mouth, Gradient(Hex(0x5A0A12), Hex(0x2A0408), {0, 0.3f}, {0, -0.3f}));
  Shape teeth = Polygon({{-0.5f, 0.36f}, {0.5f, 0.36f}, {0.5f, 0.3f}, {0.0f, 0.3f}});
  // Five upper teeth stand at x -0.4 to 0.4 in steps of 0.2, and the four lower ones at -0.3 to
  // 0.3, so the lower teeth point into the gaps between the upper. The tips stop at y 0.08 and
  // -0.09, which keeps the bite slightly open.
  for (int i = 0; i < 5; ++i) {
    const float x = -0.4f + 0.2f * static_cast<float>(i);
    teeth = Union(std::move(teeth), Polygon({{x - 0.085f, 0.3f}, {x + 0.085f, 0.3f}, {x, 0.08f}}, 0.01f));
  }
  for (int i = 0; i < 4; ++i) {
    const float x = -0.3f + 0.2f * static_cast<float>(i);
    teeth = Union(std::move(teeth), Polygon({{x - 0.085f, -0.3f}, {x, -0.09f}, {x + 0.085f, -0.3f}}, 0.01f));
  }
  teeth = Union(std::move(teeth), Polygon({{-0.5f, -0.36f}, {0.5f, -0.36f}, {0.5f, -0.3f}, {-0.5f, -0.3f}}));
  // The teeth are cut to the mouth's oval because the outer ones stick out of it: at x -0.4 the
  // oval reaches only y 0.216, while that tooth starts at 0.3.
  p.Fill(Intersect(teeth, mouth), Hex(0xFFFFFF));
  // Growing the mouth by 0.05 and removing the mouth itself leaves a white lip of that width
  // around it.
  p.Fill(Subtract(Grow(mouth, 0.05f), mouth), Hex(0xFFFFFF));
  return Finish(p);
}

Picture Dna() {
  Painter p(96, 96);
  const int n = 48;
  // Rungs first, then the two strands on top.
  for (int i = 0; i < 6; ++i) {
    const float y = -0.7f + 0.28f * static_cast<float>(i);
    // The rungs use the same sine as the strands, so their ends meet the strands' centre lines. At
    // y -0.7 the half width is about 0.33; near y 0, where the strands cross, the rungs become
    // short. Change the 0.42 or the 3.2 in both places together.
    const float x = 0.42f * std::sin(y * 3.2f);
    p.Draw(Capsule({-x, y}, {x, y}, 0.045f, 0.045f),
           [] {
             Style st;
             st.fill = Hex(0xFFFFFF, 0.95f);
             st.outline = Hex(0x1A2A4A);
             st.outlineWidth = 0.05f;
             return st;
           }());
  }
  for (int strand = 0; strand < 2; ++strand) {
    const float sign = strand == 0 ? 1.0f : -1.0f;
    std::vector<V2> pts;
    for (int i = 0; i <= n; ++i) {
      // The strand is sampled at 49 points from y -0.85 to 0.85, which give 48 segments. The
      // second strand mirrors the first in x and is drawn later, so it passes in front at the
      // crossing.
      const float y = -0.85f + 1.7f * static_cast<float>(i) / n;
      pts.push_back({sign * 0.42f * std::sin(y * 3.2f), y});
    }
    Shape s = Circle(pts[0], 0.09f);
    // The segments are joined into one shape before drawing, so the outline runs around the whole
    // strand; drawn singly, they would show outlines at the joints.
    for (int i = 0; i < n; ++i) s = Union(std::move(s), Capsule(pts[i], pts[i + 1], 0.09f, 0.09f));
    Style st = Gradient(strand == 0 ? Hex(0x6FE3FF) : Hex(0xFF8AD8), strand == 0 ? Hex(0x2979FF) : Hex(0xD81B8C),
                        {0, 0.9f}, {0, -0.9f});
    st.outline = Hex(0x1A2A4A);
    st.outlineWidth = 0.05f;
    p.Draw(s, st);
  }
  return Finish(p);
}

// A raised button: a darker lip under a face with a gradient and a gloss band.
Picture ButtonBack(Rgba top, Rgba bottom, Rgba lip) {
  Painter p(192, 96);  // y spans -0.5..0.5
  p.Shadow(RoundRect({0, -0.02f}, {0.94f, 0.42f}, 0.36f), {0.0f, -0.03f}, 0.05f, 0.35f);
  // The lip reaches down to y -0.47 and the face only to -0.39, so a strip 0.08 high stays visible
  // below the face.
  p.Fill(RoundRect({0, -0.04f}, {0.95f, 0.43f}, 0.37f), lip);
  Style face = Gradient(top, bottom, {0, 0.45f}, {0, -0.4f});
  p.Draw(RoundRect({0, 0.02f}, {0.95f, 0.41f}, 0.36f), face);
  Soft(p, RoundRect({0, 0.24f}, {0.86f, 0.12f}, 0.12f), Hex(0xFFFFFF, 0.45f), 0.02f);
  // The picture has 96 pixels per design unit, so a corner of radius 0.37 with its 0.05 margin
  // takes about 40 pixels and fits within the 44 kept unstretched. That leaves 8 of the 96 rows to
  // stretch; a rounder corner needs a larger border.
  return Finish(p, 44);
}

Picture PanelBack() {
  Painter p(128, 128);
  p.Shadow(RoundRect({0, 0}, {0.86f, 0.86f}, 0.5f), {0.0f, -0.04f}, 0.1f, 0.4f);
  Style st = Gradient(Hex(0xFFFFFF), Hex(0xEEF1F6), {0, 0.9f}, {0, -0.9f});
  st.outline = Hex(0xFFFFFF, 0.9f);
  st.outlineWidth = 0.03f;
  p.Draw(RoundRect({0, 0}, {0.86f, 0.86f}, 0.5f), st);
  // At 64 pixels per unit the corner and its margin take about 41 pixels, inside the border of 48,
  // and a band of 32 pixels is left to stretch.
  return Finish(p, 48);
}

Picture Bar() {
  Painter p(64, 32);
  p.Fill(RoundRect({0, 0}, {0.96f, 0.46f}, 0.46f), Hex(0xFFFFFF));
  // Borders of 15 leave 2 of the 32 rows to stretch, so the ends keep their round caps.
  return Finish(p, 15);
}

Picture Dot() {
  Painter p(64, 64);
  p.Fill(Circle({0, 0}, 0.94f), Hex(0xFFFFFF));
  return Finish(p);
}

Picture Badge() {
  Painter p(64, 64);
  p.Shadow(Circle({0, 0}, 0.84f), {0.0f, -0.06f}, 0.08f, 0.35f);
  Style st = Gradient(Hex(0xFFFFFF), Hex(0xD0D6E2), {0, 0.8f}, {0, -0.8f});
  st.outline = Hex(0xFFFFFF);
  st.outlineWidth = 0.1f;
  p.Draw(Circle({0, 0}, 0.76f), st);
  return Finish(p);
}

// Shapes are given in design units, so `size` changes the resolution and not the composition. The
// drawing runs from back to front: background, body, eyes, mouth, gloss.
Picture Icon(int size) {
  Painter p(size, size);
  Style bg = Gradient(Hex(0x5FD0FF), Hex(0x2554C7), {0, 1}, {0, -1});
  p.Draw(RoundRect({0, 0}, {0.98f, 0.98f}, 0.36f), bg);
  Soft(p, Circle({0.0f, -0.2f}, 0.9f), Hex(0xFFFFFF, 0.12f), 0.2f);
  // The first monster's grinning face.
  Shape body = Ellipse({0, -0.08f}, 0.7f, 0.64f);
  p.Shadow(body, {0.04f, -0.08f}, 0.1f, 0.35f);
  Style skin = Gradient(Hex(0x9BE86A), Hex(0x3E9E4A), {-0.4f, 0.6f}, {0.4f, -0.7f});
  skin.outline = Hex(0x1B4426);
  skin.outlineWidth = 0.05f;
  skin.rim = 0.1f;
  p.Draw(body, skin);
  for (float x : {-0.26f, 0.26f}) {
    Style eye = Gradient(Hex(0xFFFFFF), Hex(0xDCE6F0), {0, 0.3f}, {0, 0});
    eye.outline = Hex(0x1B4426);
    eye.outlineWidth = 0.035f;
    p.Draw(Circle({x, 0.1f}, 0.18f), eye);
    p.Fill(Circle({x, 0.14f}, 0.1f), Hex(0x3A7BD5));
    p.Fill(Circle({x, 0.14f}, 0.055f), Hex(0x10131A));
    p.Fill(Circle({x - 0.04f, 0.18f}, 0.03f), Hex(0xFFFFFF));
  }
  // The box cuts off the oval above y -0.28, which leaves its lower bowl as a grin with a flat
  // top. The teeth are the part of that same mouth above y -0.34, a strip 0.06 high that cannot
  // spill past the lips.
  Shape mouth = Intersect(Ellipse({0, -0.3f}, 0.32f, 0.18f), RoundRect({0, -0.42f}, {0.4f, 0.14f}, 0.0f));
  p.Fill(mouth, Hex(0x5A0A12));
  p.Fill(Intersect(mouth, RoundRect({0, -0.31f}, {0.4f, 0.03f}, 0.0f)), Hex(0xFFFFFF));
  Soft(p, Ellipse({-0.3f, 0.32f}, 0.18f, 0.08f, 0.6f), Hex(0xFFFFFF, 0.45f), 0.06f);
  return Finish(p);
}

}  // namespace

// Widgets find these pictures by name, so a renamed entry must be renamed where it is used as
// well.
void AddInterfaceArt(PictureLibrary& lib) {
  lib.Add("ui/joystickRing", JoystickRing());
  lib.Add("ui/joystickKnob", JoystickKnob());
  lib.Add("ui/boost", Boost());
  lib.Add("ui/bite", Bite());
  lib.Add("ui/dna", Dna());
  lib.Add("ui/button", ButtonBack(Hex(0x86E35C), Hex(0x38A63C), Hex(0x23772B)));
  lib.Add("ui/buttonPlain", ButtonBack(Hex(0xFFFFFF), Hex(0xDDE3EE), Hex(0x9AA4B8)));
  // Light gold, for what a reward video pays: dark captions and the offers' dark red
  // and green numbers read well on it.
  lib.Add("ui/buttonVideo", ButtonBack(Hex(0xFFF4CC), Hex(0xFFD873), Hex(0xC48A1A)));
  lib.Add("ui/panel", PanelBack());
  lib.Add("ui/bar", Bar());
  lib.Add("ui/circle", Dot());
  lib.Add("ui/badge", Badge());
  lib.Add("app/icon", Icon(256));
}

}  // namespace art

// The size is limited to 16..1024 pixels: 0 or a negative size gives 16, and 5000 gives 1024. The
// library's own copy stays at 256.
Picture GenerateAppIcon(int size) { return art::Icon(std::clamp(size, 16, 1024)); }
}  // namespace ma
