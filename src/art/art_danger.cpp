// Pictures that tell the player of danger at a glance: the dead zones' warning fill and
// outline, the crawling stripes of a deadly zone, the ring under the player's own
// monster, its ring on the minimap, and the glow at the screen's edge toward an
// attacker out of sight. White where a widget's or sprite's colour tints them.

#include <array>
#include <cmath>

#include "art/art_helpers.h"
#include "art/art_painter.h"
#include "art/generated_art.h"

namespace ma {
namespace art {
namespace {

// The zone's square, as the zone's own picture draws it.
Shape DangerZoneBox() { return RoundRect({0, 0}, {0.94f, 0.94f}, 0.12f); }

// A soft square of light with faint diagonal stripes, tinted by the sprite's colour:
// the warning's fill, which grows from the zone's centre as the warning runs out.
Picture DangerWarningFill() {
  Painter p(128, 128);
  p.Paint(DangerZoneBox(), [](V2 q, float d) {
    const float stripe = std::fmod(std::fabs(q.x + q.y + 4.0f), 0.4f) < 0.2f ? 1.0f : 0.78f;
    return Rgba{1.0f, 1.0f, 1.0f, stripe * (0.7f + 0.3f * Smoothstep(-0.3f, 0.0f, d))};
  });
  return Finish(p);
}

// A hard outline of the zone's square with a soft glow outside it, tinted.
Picture DangerZoneEdge() {
  Painter p(128, 128);
  Soft(p, Subtract(Grow(DangerZoneBox(), 0.03f), Grow(DangerZoneBox(), -0.1f)), Rgba{1.0f, 1.0f, 1.0f, 0.45f}, 0.05f);
  p.Fill(Subtract(DangerZoneBox(), Grow(DangerZoneBox(), -0.07f)), Rgba{1.0f, 1.0f, 1.0f, 1.0f});
  return Finish(p);
}

// A deadly zone: saturated red with dark red hazard stripes; `phase` (0..1) shifts the
// stripes along their period, so frames played in turn make them crawl.
Picture DangerDeadlyFill(float phase) {
  Painter p(128, 128);
  p.Paint(DangerZoneBox(), [phase](V2 q, float d) {
    constexpr float kPeriod = 0.5f;
    const float u = std::fmod(q.x + q.y + 4.0f + phase * kPeriod, kPeriod) / kPeriod;
    const float dark = Smoothstep(0.45f, 0.5f, u) * (1.0f - Smoothstep(0.95f, 1.0f, u));
    Rgba c = Mix(Hex(0xFF2418), Hex(0x8A0008), dark);
    // Brighter towards the hard edge, so the zone's border burns.
    c = Mix(c, Hex(0xFF6A4A), 0.35f * Smoothstep(-0.12f, 0.0f, d));
    c.a = 0.92f;
    return c;
  });
  return Finish(p);
}

// A bright ring with a dark rim and a soft glow, laid under the player's monster.
Picture DangerPlayerRing() {
  Painter p(128, 128);
  Soft(p, Ring({0, 0}, 0.8f, 0.12f), Rgba{1.0f, 1.0f, 1.0f, 0.4f}, 0.14f);
  p.Draw(Ring({0, 0}, 0.8f, 0.075f), Outlined(Rgba{1.0f, 1.0f, 1.0f, 1.0f}, Rgba{0.04f, 0.08f, 0.14f, 0.85f}, 0.035f));
  return Finish(p);
}

// The player's ring on the minimap: white with a dark rim.
Picture DangerMapRing() {
  Painter p(48, 48);
  p.Draw(Ring({0, 0}, 0.72f, 0.2f), Outlined(Rgba{1.0f, 1.0f, 1.0f, 1.0f}, Hex(0x0A0F18, 0.9f), 0.12f));
  return Finish(p);
}

// A round glow, strongest at its centre: centred on the screen's edge, half of it shows.
Picture DangerEdgeGlow() {
  Painter p(128, 128);
  p.Paint(Circle({0, 0}, 0.98f), [](V2 q, float) {
    const float r = Len(q);
    const float k = 1.0f - Smoothstep(0.0f, 0.98f, r);
    return Rgba{1.0f, 1.0f, 1.0f, k * k};
  });
  // A chevron-free core: a bright dot that reads on any floor.
  p.Fill(Circle({0, 0}, 0.22f), Rgba{1.0f, 1.0f, 1.0f, 0.9f});
  return Finish(p);
}

}  // namespace

void AddDangerArt(PictureLibrary& lib) {
  lib.Add("hazard/warningFill", DangerWarningFill());
  lib.Add("hazard/zoneEdge", DangerZoneEdge());
  for (int k = 0; k < kDeadlyFillFrames; ++k)
    lib.Add(DeadlyFillPicture(k), DangerDeadlyFill(static_cast<float>(k) / static_cast<float>(kDeadlyFillFrames)));
  lib.Add("ui/playerRing", DangerPlayerRing());
  lib.Add("ui/mapRing", DangerMapRing());
  lib.Add("ui/hitGlow", DangerEdgeGlow());
}

}  // namespace art

const std::string& DeadlyFillPicture(int frame) {
  // Named once: a zone's frame step picks among them without building a name.
  static const std::array<std::string, art::kDeadlyFillFrames> names = [] {
    std::array<std::string, art::kDeadlyFillFrames> out;
    for (int k = 0; k < art::kDeadlyFillFrames; ++k) out[k] = "hazard/deadlyFill/" + std::to_string(k);
    return out;
  }();
  const int k = ((frame % art::kDeadlyFillFrames) + art::kDeadlyFillFrames) % art::kDeadlyFillFrames;
  return names[k];
}

}  // namespace ma
