#pragma once
// One floating damage number: shown over the bot that was bitten, following it, for a
// second; then back under the pool object, hidden.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/world.h"

namespace ma {

class Animator;
class EnemyController;
class GameObject;
class Text;

class UIDamageZoneTxtController : public CopyableComponent<UIDamageZoneTxtController> {
 public:
  // How long a number shows, in seconds of game time.
  static constexpr float kShowSeconds = 1.0f;
  // The name of the object idle labels go back to.
  static constexpr const char* kPoolName = "PoolDamageTxts";

  GameObject* poolDamageZonesTxt = nullptr;  // looked up by name when the label is created
  Text* damageTxt = nullptr;                 // the number (the scene sets it)
  Animator* anim = nullptr;                  // the label's own, looked up when created

  // Looks up the pool object and the label's animation component.
  void Awake() override;
  // The label and every parent are active.
  bool CheckActiveInHierarchy() const;
  // Shows `damage` over the bot's body, with the critical look when the roll `n` is
  // within the critical chance, and starts the second after which it goes back.
  void EnableObj(EnemyController& enemy, std::int32_t damage, std::int32_t n);
  // Waits the second, then SetParentPool.
  void disableZone();
  // Back under the pool object, hidden.
  void SetParentPool();

  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  RoutineId routine_ = 0;
};

}  // namespace ma
