#pragma once
// One change of a creature's health made through the game flow controller's setters,
// as its listeners hear it: whose health, who dealt the harm, from what to what, and
// whether it was the creature's death.

namespace ma {

class EnemyController;
class GameObject;

struct HealthChange {
  EnemyController* bot = nullptr;  // the bot whose health changed; null: the player's
  GameObject* by = nullptr;        // the root of the creature that dealt it; null: no creature
  float before = 0.0f;
  float after = 0.0f;  // as set, before a death handler resets anything
  bool died = false;

  bool harm() const { return after < before; }
};

}  // namespace ma
