/*
 * Copies the arena's active state onto the sprites of this object's direct children; without an
 * arena they are hidden.
 */
#include "scene/zone_layer.h"

#include "platform/game_object.h"
#include "platform/sprite_renderer.h"

namespace ma {

void ZoneLayer::Update() {
  const bool shown = arena && arena->activeInHierarchy();
  for (GameObject* zone : gameObject().children())
    if (auto* sprite = zone->GetComponent<SpriteRenderer>(); sprite && sprite->enabled() != shown)
      sprite->SetEnabled(shown);
}

}  // namespace ma
