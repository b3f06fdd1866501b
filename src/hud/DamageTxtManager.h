#pragma once
// The pool of floating damage numbers: ten labels made from one template when the
// round interface starts, taken in order for each bite that hurts a bot; when all ten
// show, a number is dropped.

#include <cstdint>
#include <vector>

#include "platform/runtime/component.h"

namespace ma {

class EnemyController;
class GameObject;
class UIDamageZoneTxtController;

class DamageTxtManager : public Component {
 public:
  static constexpr int kPoolSize = 10;
  static constexpr const char* kLabelTag = "UIDamageZone";

  // The one instance, set when the component is created.
  static inline DamageTxtManager* Link = nullptr;

  DamageTxtManager() = default;
  DamageTxtManager(const DamageTxtManager&) = default;
  ~DamageTxtManager() override;

  // --- Filled in by the scene.
  GameObject* damageZoneTemplate = nullptr;  // one label, tag "UIDamageZone"
  GameObject* poolDamageZones = nullptr;     // parent of the idle labels

  // The ten labels, in creation order. A label goes back under the pool object when it
  // has shown, and is never destroyed, so the pointers hold across frames.
  std::vector<UIDamageZoneTxtController*> poolZones;

  void Awake() override { Link = this; }
  // Makes the ten labels.
  void Start() override;

  // Shows the damage over the bot with the first label that is not shown.
  void EnableDamageAnimation(EnemyController& enemy, std::int32_t damage, std::int32_t n);
  // Every shown label back to the pool, hidden (the player's death).
  void DisableAllZones();
};

}  // namespace ma
