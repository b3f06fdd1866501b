// Pictures of the round's extras: the water beyond the arena's walls, the ring under a
// dangerous bot, the minimap's disc and dots, and the pause button.

#include <cmath>

#include "art/art_helpers.h"
#include "platform/base/math.h"
#include "art/art_painter.h"
#include "art/generated_art.h"

namespace ma {
namespace art {
namespace {

// Deep water that tiles: slow swells of colour and a few light ripples.
Picture Water() {
  Painter p(128, 128);
  p.PaintAll([](V2 q) {
    const float u = (q.x + 1.0f) * kPi, v = (q.y + 1.0f) * kPi;  // 0..2π across the tile
    const float swell = 0.5f + 0.25f * std::sin(u + 2.0f * std::sin(v)) + 0.25f * std::sin(2.0f * v + std::cos(u));
    return Mix(Hex(0x1C4A66), Hex(0x2A6E8C), swell);
  });
  for (int k = 0; k < 7; ++k) {
    const V2 at{LatticeHash(k, 1, 5) * 1.6f - 0.8f, LatticeHash(k, 2, 5) * 1.6f - 0.8f};
    const float w = 0.12f + 0.12f * LatticeHash(k, 3, 5);
    Soft(p, Subtract(Ellipse(at, w, w * 0.35f), Ellipse(at + V2{0.0f, -0.04f}, w * 0.95f, w * 0.3f)),
         Hex(0xBFE8F5, 0.45f), 0.01f);
  }
  Picture pic = Finish(p);
  pic.tile = {6.0f, 6.0f};
  return pic;
}

// A thick red ring with a soft glow, laid under a bot that can kill the player soon.
Picture DangerRing() {
  Painter p(128, 128);
  Soft(p, Ring({0, 0}, 0.8f, 0.14f), Hex(0xFF2A1A, 0.35f), 0.18f);
  p.Draw(Ring({0, 0}, 0.8f, 0.07f), Outlined(Hex(0xFF3B2E, 0.9f), Hex(0x6A0A08, 0.9f), 0.03f));
  return Finish(p);
}

// The minimap's background: a rounded square of dark glass with a light frame.
Picture MapPanel() {
  Painter p(128, 128);
  p.Draw(RoundRect({0, 0}, {0.94f, 0.94f}, 0.1f), Outlined(Hex(0x0E1726, 0.72f), Hex(0xE8EEF8, 0.9f), 0.04f));
  Picture pic = Finish(p);
  pic.slice = 16;
  return pic;
}

// A dot with a dark rim, tinted by the widget's colour.
Picture MapDot() {
  Painter p(32, 32);
  p.Draw(Circle({0, 0}, 0.7f), Outlined(Hex(0xFFFFFF), Hex(0x0A0F18, 0.9f), 0.2f));
  return Finish(p);
}

// Two bars on a round light button.
Picture Pause() {
  Painter p(96, 96);
  p.Shadow(Circle({0, 0}, 0.86f), {0.0f, -0.06f}, 0.08f, 0.35f);
  Style back;
  back.fill = Hex(0xF4F7FC);
  back.fill2 = Hex(0xC9D2E2);
  back.gradient = true;
  back.from = {0, 0.8f};
  back.to = {0, -0.8f};
  back.outline = Hex(0x2A3448);
  back.outlineWidth = 0.07f;
  p.Draw(Circle({0, 0}, 0.8f), back);
  for (float x : {-0.2f, 0.2f}) p.Fill(RoundRect({x, 0}, {0.09f, 0.34f}, 0.04f), Hex(0x2A3448));
  return Finish(p);
}

}  // namespace

void AddRoundArt(PictureLibrary& lib) {
  lib.Add("arena/water", Water());
  lib.Add("ui/dangerRing", DangerRing());
  lib.Add("ui/mapPanel", MapPanel());
  lib.Add("ui/mapDot", MapDot());
  lib.Add("ui/pause", Pause());
}

}  // namespace art
}  // namespace ma
