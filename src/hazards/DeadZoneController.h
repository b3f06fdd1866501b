#pragma once
// One dead zone's life: it warns for timeWarningZone seconds (the template's tag
// "WarningZone" and its warning animation), turns deadly (tag "DeathZone", tinted) for
// timeDeathZone seconds, then removes itself and asks the spawner for a new wave. A
// zone that touches a warning zone removes itself at once, without that request.

#include "platform/services/remote_config.h"  // Connection
#include "platform/base/color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/world.h"

namespace ma {

class SpriteRenderer;

class DeadZoneController : public CopyableComponent<DeadZoneController> {
 public:
  static constexpr Color kDeadlyTint{0.2f, 0.0f, 0.4f, 0.5f};

  SpriteRenderer* sprite = nullptr;  // the zone's own, looked up when it is created
  float timeWarningZone = 0.0f;
  float timeDeathZone = 0.0f;

  // Created (a copy of the template): reads the phase lengths, subscribes to their
  // updates for as long as the zone exists and starts the warning phase.
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(GameObject& other) override;
  void RemapReferences(const CloneMap& map) override { sprite = map.Map(sprite); }

  // Timed routines: the warning phase, then the deadly phase.
  void startDeathPhase(float time);
  void ActivateDeadFase();
  void endDeathPhase(float time);
  // Re-reads both lengths; phases already begun keep theirs.
  void HandleRemoteSettings();

  bool deadly() const { return deadly_; }

 private:
  Connection updated_;
  bool deadly_ = false;
};

}  // namespace ma
