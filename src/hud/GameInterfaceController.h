#pragma once
// The round interface's references and its health bars: the bar under the player and
// the bar over every bot, redrawn by the game flow controller's health setters; the
// speed-boost button; the link to another game of ours.

#include "platform/runtime/component.h"

namespace ma {

class Button;
class EnemyController;
class GameObject;
class RectTransform;

class GameInterfaceController : public Component {
 public:
  // The one instance, set when the component is created.
  static inline GameInterfaceController* Link = nullptr;

  GameInterfaceController() = default;
  GameInterfaceController(const GameInterfaceController&) = default;
  ~GameInterfaceController() override;

  // --- Filled in by the scene.
  GameObject* objTextGameEnd = nullptr;          // an end-of-game text object; nothing reads it
  RectTransform* trsHPBarUnderPlayer = nullptr;  // the bar under the player, 100 units wide in full
  Button* btnTempSpeed = nullptr;                // the speed-boost button

  void Awake() override { Link = this; }

  // The player's bar from its health and maximum.
  void updateHealthBar();
  // A bot's own bar from its health and maximum.
  void updateHealthBar(EnemyController& enController);
  // Opens the store page of the recommended game through the URL opener.
  void showRecommendGame();
};

// Sets a bar's right-edge offset for the health and maximum and its left edge to 0;
// the vertical offsets stay.
void SetHealthBar(RectTransform& bar, float health, float maxHealth);

}  // namespace ma
