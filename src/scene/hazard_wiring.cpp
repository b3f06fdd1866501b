/*
 * Sets up the scene's dead zones: a spawner, a parent object for the zones and one zone template.
 * WireHazards stores all three in the scene, then gives the template and the parent to the
 * spawner. The template starts in its warning state, with a trigger box and a pulsing picture
 * under two further layers.
 */
#include "scene/hazard_wiring.h"

#include "hazards/DeadZoneController.h"
#include "hazards/SpawnerDeadZone.h"
#include "hazards/zone_tags.h"
#include "platform/runtime/animator.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/tween.h"
#include "platform/runtime/world.h"
#include "scene/zone_layer.h"
#include "scene/zone_look.h"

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
  // The box takes half extents and the pictures full sizes, both from one constant, so they cover
  // the same square: 2.5 units each way, drawn 5 × 5.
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
  auto* controller = zone.AddComponent<DeadZoneController>();
  // Over the zone's own picture: the fill, then the outline on top.
  auto layer = [&world, &zone](const char* name, const char* picture, float z) {
    GameObject& o = world.CreateObject(name, &zone);
    // The three pictures share one sorting order, so depth separates them: lower z is in front,
    // which puts the edge at -0.02 over the fill at -0.01.
    o.setLocalPosition({0.0f, 0.0f, z});
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = Sprite{picture};
    r->size = {2.0f * kDeadZoneHalfSize, 2.0f * kDeadZoneHalfSize};
    r->sortingOrder = kZoneSorting;
    return r;
  };
  auto* look = zone.AddComponent<ZoneLook>();
  look->zone = controller;
  look->fill = layer("ZoneFill", "hazard/warningFill", -0.01f);
  look->edge = layer("ZoneEdge", "hazard/zoneEdge", -0.02f);
  return zone;
}

}  // namespace

void WireHazards(World& world, GameScene& s) {
  GameObject& spawnerObject = world.CreateObject("SpawnerDeadZone");
  s.spawner = spawnerObject.AddComponent<SpawnerDeadZone>();
  GameObject& zones = world.CreateObject("DeadZones");
  // The pointer is copied here, so objGamePlay must already be set; a later change in the scene
  // would not reach the layer.
  zones.AddComponent<ZoneLayer>()->arena = s.objGamePlay;
  s.deadZones = &zones;
  s.deadZoneTemplate = &BuildZoneTemplate(world);
  s.spawner->deadZone = s.deadZoneTemplate;
  s.spawner->parentTransform = &zones;
}

}  // namespace ma
