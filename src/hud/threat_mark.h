#pragma once
// The red ring under a bot that is stronger than the player and would kill it within a
// few contact hits (hud/threat_rules), pulsing so it catches the eye among the crowd.
// A look only.

#include "platform/runtime/component.h"
#include "platform/runtime/sprite_renderer.h"

namespace ma {

class EnemyController;
class PlayerController;
class SpriteRenderer;

class ThreatMark : public Component {
 public:
  EnemyController* bot = nullptr;  // a bot of the pool, never destroyed: the pointer holds
  PlayerController* player = nullptr;
  SpriteRenderer* ring = nullptr;

  bool marked() const { return ring && ring->enabled(); }
  void Update() override;

 private:
  float clock_ = 0.0f;
};

}  // namespace ma
