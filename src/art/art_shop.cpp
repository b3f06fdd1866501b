// Pictures of the shop and the roster: the buy button in its affordable and
// not-affordable looks, the three improvement icons, the roster's arrows, the lock of
// a locked monster and the reward-video badge of the unlock offer.

#include <cmath>

#include "art/art_helpers.h"
#include "art/art_painter.h"
#include "art/generated_art.h"

namespace ma {
namespace art {
namespace {

// A raised round button: a darker lip under a glossy disc.
void RoundFace(Painter& p, Rgba light, Rgba dark, Rgba lip) {
  p.Shadow(Circle({0, -0.04f}, 0.86f), {0.0f, -0.05f}, 0.08f, 0.35f);
  p.Fill(Circle({0, -0.07f}, 0.86f), lip);
  Style face = Gradient(light, dark);
  face.rim = 0.1f;
  face.rimDarken = 0.15f;
  p.Draw(Circle({0, 0.02f}, 0.84f), face);
  Soft(p, Ellipse({0, 0.45f}, 0.55f, 0.22f), Hex(0xFFFFFF, 0.35f), 0.06f);
}

Shape PlusShape() {
  return Union(RoundRect({0, 0.02f}, {0.5f, 0.14f}, 0.07f), RoundRect({0, 0.02f}, {0.14f, 0.5f}, 0.07f));
}

Picture Plus(bool affordable) {
  Painter p(128, 128);
  if (affordable) RoundFace(p, Hex(0x9AF06A), Hex(0x3DB23E), Hex(0x23772B));
  else RoundFace(p, Hex(0xC9CED8), Hex(0x8E96A6), Hex(0x626A7A));
  const Shape plus = PlusShape();
  p.Shadow(plus, {0.0f, -0.05f}, 0.03f, 0.3f);
  p.Draw(plus, Outlined(affordable ? Hex(0xFFFFFF) : Hex(0xEDEFF3), affordable ? Hex(0x1E6B25) : Hex(0x5A6272),
                        0.05f));
  return Finish(p);
}

// A fang for damage.
Picture IconDamage() {
  Painter p(96, 96);
  const Shape fang = Polygon({{-0.5f, 0.62f}, {0.5f, 0.62f}, {0.36f, 0.1f}, {0.0f, -0.78f}, {-0.36f, 0.1f}}, 0.08f);
  p.Shadow(fang, {0.04f, -0.06f}, 0.05f, 0.35f);
  Style st = Gradient(Hex(0xFFFFFF), Hex(0xD7DCE6), {-0.3f, 0.6f}, {0.3f, -0.7f});
  st.outline = Hex(0xB3261E);
  st.outlineWidth = 0.1f;
  p.Draw(fang, st);
  p.Fill(Polygon({{-0.5f, 0.62f}, {0.5f, 0.62f}, {0.45f, 0.42f}, {-0.45f, 0.42f}}, 0.04f), Hex(0xE53935));
  return Finish(p);
}

// A heart for health.
Picture IconHealth() {
  Painter p(96, 96);
  const Shape heart = SmoothUnion(Union(Circle({-0.3f, 0.22f}, 0.36f), Circle({0.3f, 0.22f}, 0.36f)),
                                  Polygon({{-0.62f, 0.1f}, {0.62f, 0.1f}, {0.0f, -0.72f}}, 0.06f), 0.12f);
  p.Shadow(heart, {0.04f, -0.06f}, 0.05f, 0.35f);
  Style st = Gradient(Hex(0xFF7A8A), Hex(0xD81B3C), {-0.3f, 0.6f}, {0.3f, -0.7f});
  st.outline = Hex(0x7A0A1E);
  st.outlineWidth = 0.07f;
  p.Draw(heart, st);
  Soft(p, Ellipse({-0.3f, 0.32f}, 0.14f, 0.08f, 0.6f), Hex(0xFFFFFF, 0.55f), 0.04f);
  return Finish(p);
}

// A winged lightning bolt for speed.
Picture IconSpeed() {
  Painter p(96, 96);
  const Shape bolt =
      Polygon({{0.16f, 0.78f}, {-0.42f, -0.04f}, {-0.04f, -0.04f}, {-0.2f, -0.78f}, {0.44f, 0.1f}, {0.04f, 0.1f}},
              0.03f);
  p.Shadow(bolt, {0.04f, -0.06f}, 0.05f, 0.35f);
  Style st = Gradient(Hex(0x8FE9FF), Hex(0x2A7DE1), {0, 0.8f}, {0, -0.8f});
  st.outline = Hex(0x0D3570);
  st.outlineWidth = 0.07f;
  p.Draw(bolt, st);
  return Finish(p);
}

// A chevron on a round yellow button, pointing right (dx 1) or left (dx -1).
Picture Arrow(float dx) {
  Painter p(128, 128);
  RoundFace(p, Hex(0xFFE27A), Hex(0xF5A623), Hex(0xB86E0A));
  const Shape chevron = Union(Capsule({-0.18f * dx, 0.36f}, {0.22f * dx, 0.02f}, 0.12f, 0.12f),
                              Capsule({0.22f * dx, 0.02f}, {-0.18f * dx, -0.32f}, 0.12f, 0.12f));
  p.Shadow(chevron, {0.0f, -0.05f}, 0.03f, 0.3f);
  p.Draw(chevron, Outlined(Hex(0xFFFFFF), Hex(0x8A4B00), 0.05f));
  return Finish(p);
}

// A padlock.
Picture Lock() {
  Painter p(128, 128);
  const Shape shackle = Subtract(RoundRect({0, 0.3f}, {0.42f, 0.48f}, 0.42f), RoundRect({0, 0.3f}, {0.26f, 0.34f}, 0.26f));
  const Shape shackleTop = Intersect(shackle, RoundRect({0, 0.4f}, {0.6f, 0.42f}, 0.0f));
  p.Shadow(shackleTop, {0.03f, -0.05f}, 0.04f, 0.3f);
  p.Draw(shackleTop, Gradient(Hex(0xE6EBF2), Hex(0x8E99AB)));
  const Shape body = RoundRect({0, -0.3f}, {0.62f, 0.46f}, 0.16f);
  p.Shadow(body, {0.04f, -0.06f}, 0.06f, 0.4f);
  Style st = Gradient(Hex(0xFFD95A), Hex(0xE09A12));
  st.outline = Hex(0x7A4E00);
  st.outlineWidth = 0.05f;
  st.rim = 0.08f;
  p.Draw(body, st);
  p.Fill(Union(Circle({0, -0.22f}, 0.12f), RoundRect({0, -0.4f}, {0.05f, 0.16f}, 0.04f)), Hex(0x5A3A00));
  return Finish(p);
}

// A film frame with a play triangle: "watch a video".
Picture Video() {
  Painter p(128, 96);
  const Shape frame = RoundRect({0, 0}, {0.86f, 0.6f}, 0.16f);
  p.Shadow(frame, {0.0f, -0.05f}, 0.05f, 0.35f);
  Style st = Gradient(Hex(0xFF6B8A), Hex(0xD81B60));
  st.outline = Hex(0xFFFFFF);
  st.outlineWidth = 0.06f;
  p.Draw(frame, st);
  p.Fill(Polygon({{-0.22f, 0.32f}, {0.34f, 0.0f}, {-0.22f, -0.32f}}, 0.05f), Hex(0xFFFFFF));
  return Finish(p);
}

}  // namespace

void AddShopArt(PictureLibrary& lib) {
  lib.Add("ui/plusActive", Plus(true));
  lib.Add("ui/plusInactive", Plus(false));
  lib.Add("ui/iconDamage", IconDamage());
  lib.Add("ui/iconHealth", IconHealth());
  lib.Add("ui/iconSpeed", IconSpeed());
  lib.Add("ui/arrowLeft", Arrow(-1.0f));
  lib.Add("ui/arrowRight", Arrow(1.0f));
  lib.Add("ui/lock", Lock());
  lib.Add("ui/video", Video());
}

}  // namespace art
}  // namespace ma
