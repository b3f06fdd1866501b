/*
 * Computes the danger looks purely from the arguments: a zone's fill and outline, the health bar's
 * colour and the place of an edge marker. No state is kept between calls, so the caller supplies
 * the time that drives each pulse.
 */
#include "hud/danger_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/saturate.h"

namespace ma {
namespace {

Color MixColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// NaN and infinities read as 0; clamp alone would let a NaN through into the colours.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

constexpr Color kAmber{1.0f, 0.72f, 0.12f, 1.0f};
constexpr Color kHot{1.0f, 0.3f, 0.08f, 1.0f};
constexpr Color kDeadlyEdge{1.0f, 0.1f, 0.06f, 1.0f};

}  // namespace

ZoneLookPose ZoneLookAt(ZonePhase phase, float age, float length) {
  ZoneLookPose pose;
  const float t = std::isfinite(age) ? std::max(age, 0.0f) : 0.0f;
  if (phase == ZonePhase::Deadly) {
    pose.deadlyFill = true;
    // The stripes move a quarter of their period ten times a second; the fill throbs.
    pose.fillFrame = ToInt(std::fmod(t, 1000.0f) * 10.0f);
    pose.fillScale = 1.0f;
    pose.fill = Color{1.0f, 1.0f, 1.0f, 0.86f + 0.1f * std::sin(t * 9.0f)};
    pose.edge = kDeadlyEdge;
    pose.edgeScale = 1.0f;
    return pose;
  }
  const float p = length > 0.0f ? Unit(t / length) : 1.0f;
  // Half way through a warning, p is 0.5: the fill has scale 0.6 and alpha 0.435.
  pose.fillScale = 0.2f + 0.8f * p;
  pose.fill = MixColor(kAmber, kHot, p);
  pose.fill.a = 0.22f + 0.43f * p;
  // Faster as the turn comes near: from about one beat a second to four.
  const float beat = 0.5f + 0.5f * std::sin(t * (6.0f + 10.0f * p));
  pose.edge = MixColor(kAmber, kHot, p);
  pose.edge.a = 0.45f + 0.55f * beat;
  pose.edgeScale = 1.0f + 0.04f * beat;
  return pose;
}

Color HealthBarColor(float health, float maxHealth, float seconds) {
  constexpr Color kGreen{0.28f, 0.86f, 0.3f, 1.0f};
  constexpr Color kAmberBar{1.0f, 0.72f, 0.1f, 1.0f};
  constexpr Color kRed{0.95f, 0.16f, 0.12f, 1.0f};
  constexpr float kAmberAt = 0.6f;  // above: green; amber at the half, red from kHealthRedBelow
  const float f = maxHealth > 0.0f ? Unit(health / maxHealth) : 0.0f;
  if (f < kHealthRedBelow) {
    if (f >= kHealthPulseBelow) return kRed;
    // Low: the bar beats between red and a bright, hot red.
    const float beat = 0.5f + 0.5f * std::sin((std::isfinite(seconds) ? std::fmod(seconds, 1000.0f) : 0.0f) * 12.0f);
    return MixColor(kRed, Color{1.0f, 0.62f, 0.55f, 1.0f}, beat);
  }
  if (f >= kAmberAt) return kGreen;
  constexpr float mid = 0.5f;
  // At 0.55 of the maximum this is an even mix of amber and green.
  if (f >= mid) return MixColor(kAmberBar, kGreen, (f - mid) / (kAmberAt - mid));
  // At 0.4 the mix is 0.1 / 0.2, half way from orange to amber. At exactly 0.3 it is pure orange,
  // so the bar steps to red just below that.
  return MixColor(Color{1.0f, 0.45f, 0.1f, 1.0f}, kAmberBar, (f - kHealthRedBelow) / (mid - kHealthRedBelow));
}

std::optional<Vec2> EdgeMarkerPoint(Vec2 offset, Vec2 half, float inset) {
  // Written as a negated comparison so that a NaN extent is refused along with zero and negative
  // ones.
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !(half.x > 0.0f) || !(half.y > 0.0f))
    return std::nullopt;
  if (std::fabs(offset.x) <= half.x && std::fabs(offset.y) <= half.y) return std::nullopt;
  // An inset larger than the half extent collapses that axis to the centre line rather than
  // flipping the marker to the opposite side.
  const Vec2 in{std::max(half.x - inset, 0.0f), std::max(half.y - inset, 0.0f)};
  // Infinity leaves the choice to the other axis. Both offsets cannot be 0 here, as that point
  // lies within the view and has already returned.
  const float kx = offset.x != 0.0f ? in.x / std::fabs(offset.x) : std::numeric_limits<float>::infinity();
  const float ky = offset.y != 0.0f ? in.y / std::fabs(offset.y) : std::numeric_limits<float>::infinity();
  // The smaller factor belongs to the edge the line meets first: offset {20, 5} with in {10, 6}
  // gives 0.5 and 1.2, so the marker sits at {10, 2.5}.
  const float k = std::min(kx, ky);
  return Vec2{offset.x * k, offset.y * k};
}

}  // namespace ma
