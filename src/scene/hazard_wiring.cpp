/*
 * Creates the dead-zone spawner, the folder object for its zones and the template of one zone, and
 * records all three in the scene. The spawner receives the template and the folder as plain
 * pointers once both exist. The arena pointer is copied into the folder's ZoneLayer during the
 * call, so it has to be set beforehand.
 */
#include "scene/hazard_wiring.h"

#include "hazards/DeadZoneController.h"
#include "hazards/SpawnerDeadZone.h"
#include "hazards/zone_tags.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/physics_body.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "scene/zone_layer.h"

namespace ma {
namespace {

// Under the food and the creatures, over the floor.
constexpr int kZoneSorting = 2;

GameObject& BuildZoneTemplate(World& world) {
  GameObject& zone = world.CreateTemplate("DeadZone");
  zone.setTag(kTagWarningZone);
  auto* body = zone.AddComponent<PhysicsBody>();
  body->type = BodyType::Kinematic;
  body->shape = ShapeKind::Box;
  // The body takes half extents and the sprite a full size, both from one constant: 2.5 gives a 5
  // by 5 trigger under a 5 by 5 picture. Change the constant, not one of the two, or the look and
  // the touch area part.
  body->halfExtents = {kDeadZoneHalfSize, kDeadZoneHalfSize};
  body->isTrigger = true;
  auto* sprite = zone.AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite{"hazard/warningZone"};
  sprite->size = {2.0f * kDeadZoneHalfSize, 2.0f * kDeadZoneHalfSize};
  sprite->sortingOrder = kZoneSorting;
  // The warning look: a pulse of the zone's light, switched off when it turns deadly.
  auto* pulse = zone.AddComponent<Tween>();
  pulse->duration = 0.45f;
  pulse->loop = TweenLoop::PingPong;
  pulse->Fade(1.0f, 0.35f, Ease::InOutQuad);
  zone.AddComponent<Animator>();
  zone.AddComponent<DeadZoneController>();
  return zone;
}

}  // namespace

void WireHazards(World& world, GameScene& s) {
  GameObject& spawnerObject = world.CreateObject("SpawnerDeadZone");
  s.spawner = spawnerObject.AddComponent<SpawnerDeadZone>();
  GameObject& zones = world.CreateObject("DeadZones");
  zones.AddComponent<ZoneLayer>()->arena = s.objGamePlay;
  s.deadZones = &zones;
  s.deadZoneTemplate = &BuildZoneTemplate(world);
  s.spawner->deadZone = s.deadZoneTemplate;
  s.spawner->parentTransform = &zones;
}

}  // namespace ma
