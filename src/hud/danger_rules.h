#pragma once
// Pure rules of the looks that tell the player of danger at a glance: how a dead zone
// looks in each phase, the colour of the player's health bar, and where the marker of
// an attacker out of sight sits on the screen's edge.

#include <optional>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace ma {

enum class ZonePhase { Warning, Deadly };

// A dead zone's look over its own picture: a fill (a share of the zone's square,
// tinted) and an outline (tinted, scaled).
struct ZoneLookPose {
  bool deadlyFill = false;  // the deadly zone's striped picture rather than the warning's
  int fillFrame = 0;        // which frame of the deadly stripes (they crawl)
  float fillScale = 1.0f;   // 0..1 of the zone's square, from its centre
  Color fill;
  Color edge;
  float edgeScale = 1.0f;
};

// `age` seconds into a phase `length` seconds long. A warning's fill grows from the
// centre and warms from amber to red as the warning runs out, its outline pulsing
// faster; a deadly zone is filled edge to edge with saturated, crawling stripes and a
// hard red outline. A length of 0 or less counts as over at once.
ZoneLookPose ZoneLookAt(ZonePhase phase, float age, float length);

// The player's health bar: green while healthy, through amber to red below
// kHealthRedBelow of the maximum; under kHealthPulseBelow it pulses (`seconds` drives
// the pulse). A maximum of 0 or less reads as empty.
inline constexpr float kHealthRedBelow = 0.3f;
inline constexpr float kHealthPulseBelow = 0.15f;
Color HealthBarColor(float health, float maxHealth, float seconds);

// Where the marker toward a creature at `offset` (world units from the camera's
// centre) sits: nothing while the creature is within the view's `half` extents (world
// units), else the point where the line towards it leaves the view, `inset` world units
// inside the edge.
std::optional<Vec2> EdgeMarkerPoint(Vec2 offset, Vec2 half, float inset);

}  // namespace ma
