#pragma once
// The dead-zone spawner: places waves of zones copied from a template, their count
// following a tuned formula of the time since the last reset, and replaces a whole
// wave in the frame after its first zone ends. Its frame step runs whatever the
// interface state, so waves keep cycling behind the main menu. While a round runs, a
// spawner left without a live zone (a wave whose zones all removed each other, or the
// clear-out of a death the player recovered from) places a new wave at its next step.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/services/remote_config.h"  // Connection
#include "platform/runtime/component.h"
#include "platform/base/math.h"
#include "platform/runtime/object_handle.h"

namespace ma {

class GameObject;

class SpawnerDeadZone : public Component {
 public:
  // The one instance, set when the component is created.
  static inline SpawnerDeadZone* Link = nullptr;

  SpawnerDeadZone() = default;
  SpawnerDeadZone(const SpawnerDeadZone&) = default;
  ~SpawnerDeadZone() override;

  bool respawn = false;                // replace the wave at the next frame step
  GameObject* deadZone = nullptr;      // the template (World::CreateTemplate)
  GameObject* parentTransform = nullptr;
  std::int32_t amount = 0;
  // Zones placed so far; one that removed itself stays listed (its handle reads null).
  std::vector<ObjectHandle> zones;
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
  float timer = 0.0f;
  std::int32_t limitOfZones = 200;

  void Awake() override;
  // Reads the coefficients now and at every update of the remote configuration.
  void Start() override;
  void Update() override;

  void ResetTimer();
  void ReCalculateAmountOfZones();
  void SpawnDeadZone();
  void DeleteDeadZone();
  // One zone anywhere in the range, without the centre test and not listed in `zones`.
  void SpawnOneZone();
  bool CheckRespawnPlayer(Vec3 point) const;
  void HandleRemoteSettings();

  // Zones of `zones` that still exist.
  std::size_t liveZones() const;

 private:
  GameObject* PlaceZone(float x, float y);
  float DrawCoordinate() const;
  // Whether some zone of `zones` still exists. Amortised constant: a zone never comes
  // back, so the zones found gone are stepped over once and never looked at again.
  bool HoldsLiveZone();

  std::size_t firstMaybeLive_ = 0;  // every zone of `zones` before this index is gone

  Connection updated_;
};

}  // namespace ma
