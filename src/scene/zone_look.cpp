/*
 * Each frame turns the zone's state, and the seconds spent in it, into a pose from ZoneLookAt and
 * writes that pose to the fill and edge sprites. Nothing flows back to the zone.
 */
#include "scene/zone_look.h"

#include <string>

#include "hazards/DeadZoneController.h"
#include "hud/danger_rules.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/world.h"
#include "art/generated_art.h"

namespace ma {

void ZoneLook::Update() {
  if (!zone) return;
  const bool deadly = zone->deadly();
  // The age restarts before the frame's delta is added, so a new phase's first pose is one
  // deltaTime old.
  if (deadly != deadly_) {
    deadly_ = deadly;
    age_ = 0.0f;
  }
  age_ += world().deltaTime();
  const ZoneLookPose pose = deadly ? ZoneLookAt(ZonePhase::Deadly, age_, zone->timeDeathZone)
                                   : ZoneLookAt(ZonePhase::Warning, age_, zone->timeWarningZone);
  if (fill) {
    static const std::string warningFill = "hazard/warningFill";
    const std::string& picture = pose.deadlyFill ? DeadlyFillPicture(pose.fillFrame) : warningFill;
    if (fill->sprite.name != picture) fill->sprite.name = picture;  // no new name in a steady frame
    fill->color = pose.fill;
    fill->drawScale = {pose.fillScale, pose.fillScale};
  }
  if (edge) {
    edge->color = pose.edge;
    edge->drawScale = {pose.edgeScale, pose.edgeScale};
  }
}

// A cloned look must drive the clone's sprites, not the source's.
void ZoneLook::RemapReferences(const CloneMap& map) {
  zone = map.Map(zone);
  fill = map.Map(fill);
  edge = map.Map(edge);
}

}  // namespace ma
