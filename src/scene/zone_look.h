#pragma once
// A dead zone's loud look over its own picture (which keeps the colour the zone's rules
// give it): while it warns, a pulsing outline and a fill that grows from its centre
// toward the moment it turns; once deadly, a saturated fill of crawling stripes edge to
// edge with a hard outline (hud/danger_rules). A look only; one per zone.

#include "platform/runtime/component.h"

namespace ma {

class DeadZoneController;
class SpriteRenderer;

class ZoneLook : public CopyableComponent<ZoneLook> {
 public:
  DeadZoneController* zone = nullptr;
  SpriteRenderer* fill = nullptr;
  SpriteRenderer* edge = nullptr;

  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  float age_ = 0.0f;  // seconds in the current phase
  bool deadly_ = false;
};

}  // namespace ma
