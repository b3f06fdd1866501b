#include "scene/zone_layer.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"

namespace ma {

void ZoneLayer::Update() {
  const bool shown = arena && arena->activeInHierarchy();
  auto follow = [shown](GameObject& o) {
    if (auto* sprite = o.GetComponent<SpriteRenderer>(); sprite && sprite->enabled() != shown)
      sprite->SetEnabled(shown);
  };
  // The zone's own picture and the layers of its look.
  for (GameObject* zone : gameObject().children()) {
    follow(*zone);
    for (GameObject* layer : zone->children()) follow(*layer);
  }
}

}  // namespace ma
