#pragma once
// The player's creature: its body parts, physics body and transforms, its health, DNA
// and improvement levels, the speed-boost state, and the death sequence.

#include <cstdint>

#include "platform/runtime/component.h"

namespace ma {

class Button;
class EnemyController;
class GameObject;
class Image;
class PhysicsBody;
class SpriteRenderer;

class PlayerController : public Component {
 public:
  // --- Scene settings.
  SpriteRenderer* sprDamageLeft = nullptr;
  SpriteRenderer* sprDamageRight = nullptr;
  SpriteRenderer* sprBody = nullptr;
  SpriteRenderer* sprSpeedLeft = nullptr;
  SpriteRenderer* sprSpeedRight = nullptr;
  SpriteRenderer* sprTail = nullptr;
  PhysicsBody* rBody = nullptr;
  GameObject* bodyTransform = nullptr;    // position and heading of the creature
  GameObject* playerTransform = nullptr;  // the creature's root

  float multiply = 0.01f;  // scale of the per-frame step
  float pHealth = 0.0f;
  float pMaxHealth = 0.0f;
  std::int32_t pExp = 0;  // DNA: experience and currency at once
  std::int32_t pImprDamage = 0;
  std::int32_t pImprHealth = 0;
  std::int32_t pImprSpeed = 0;
  std::int32_t pImprFreq = 0;
  std::int32_t plLevel = 0;
  Image* objTmpSpeedAvailable = nullptr;   // readiness fill of the speed-boost button
  GameObject* objParticleBubbles = nullptr;  // shown only in the game interface
  float oldAngleRoatate = 90.0f;  // last steering angle, degrees
  float TempSpeedCoef = 1.0f;
  float TempSpeedTimer = 0.0f;
  float TempSpeedCoolDown = 0.0f;
  // The one bot pursuing the player: a bot of the pool, which is never destroyed, so
  // the pointer holds across frames without a handle.
  EnemyController* botThatPursuit = nullptr;
  Button* btnTempSpeed = nullptr;  // the speed-boost button; interactable while the boost is idle

  // Scene start: full health of 100 and the boost ready.
  void Start() override;
  // Movement from the stick, steering, and the clocks of the speed boost.
  void Update() override;
  // Food and monster food are eaten on touching.
  void OnTriggerEnter(GameObject& other) override;
  // Staying on a deadly zone kills.
  void OnTriggerStay(GameObject& other) override;

  void eatFood(GameObject& gObject);
  // The speed boost: 1.5 times as fast for a while, then a cooldown.
  void useTempSpeed();
  // No boost running, no cool-down, the button ready: at a round start and a recovery.
  void ResetBoost();

  // The player has died: the end-of-round screen, the creature stopped, and one more
  // death counted toward the rating prompt.
  void OnPlayerDeath();

 private:
  void SetBoostFill(float fill);
  void SetBoostInteractable(bool on);
};

}  // namespace ma
