/*
 * Runs a dead zone from warning to deadly to removal through two chained timed routines on its own
 * object. Awake reads the lengths before starting the first routine, whose end starts the second.
 * The last step raises the spawner's respawn flag, which the spawner acts on in its own Update.
 */
#include "hazards/DeadZoneController.h"

#include "core/remote_keys.h"
#include "hazards/SpawnerDeadZone.h"
#include "hazards/zone_tags.h"
#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/tween.h"

namespace ma {

void DeadZoneController::Awake() {
  updated_ = world().remote().Connect([this] { HandleRemoteSettings(); });
  HandleRemoteSettings();
  sprite = gameObject().GetComponent<SpriteRenderer>();
  startDeathPhase(timeWarningZone);
}

// The callback captures this, so the subscription must not outlive the zone.
void DeadZoneController::OnDestroy() { updated_.Reset(); }

void DeadZoneController::HandleRemoteSettings() {
  const RemoteConfig& remote = world().remote();
  timeWarningZone = remote.GetFloat(remote_keys::kTimeWarningPhase);
  timeDeathZone = remote.GetFloat(remote_keys::kTimeDeathPhase);
}

void DeadZoneController::startDeathPhase(float time) {
  world().StartRoutine(gameObject(), time, [this] {
    ActivateDeadFase();
    // The deadly length is read only now, so a remote update during the warning still changes it.
    endDeathPhase(timeDeathZone);
    return -1.0f;
  });
}

void DeadZoneController::ActivateDeadFase() {
  GameObject& zone = gameObject();
  zone.setTag(kTagDeathZone);
  deadly_ = true;
  if (auto* warning = zone.GetComponent<Tween>()) warning->SetEnabled(false);
  if (sprite) sprite->color = kDeadlyTint;
}

void DeadZoneController::endDeathPhase(float time) {
  world().StartRoutine(gameObject(), time, [this] {
    // The destroy ends this routine, but the step it is in runs to its end.
    world().Destroy(gameObject());
    if (SpawnerDeadZone* spawner = SpawnerDeadZone::Link) spawner->respawn = true;
    return -1.0f;
  });
}

void DeadZoneController::OnTriggerEnter(GameObject& other) {
  // The zone's own phase is not checked: a deadly zone that touches a warning one goes too.
  if (other.CompareTag(kTagWarningZone)) world().Destroy(gameObject());
}

}  // namespace ma
