#pragma once
// The small badge beside a bot's name: the bot's level, on red when the bot is stronger
// than the player, on green when it is weaker, on a neutral slate when their levels are
// equal. A look for the player only; it reads the levels each frame and decides nothing.

#include <cstdint>

#include "platform/base/color.h"
#include "platform/runtime/component.h"

namespace ma {

class EnemyController;
class Image;
class PlayerController;
class Text;

class LevelBadge : public Component {
 public:
  static constexpr Color kStronger{0.90f, 0.24f, 0.22f, 1.0f};
  static constexpr Color kWeaker{0.27f, 0.72f, 0.30f, 1.0f};
  static constexpr Color kEqual{0.45f, 0.52f, 0.64f, 1.0f};

  // The badge's colour for a bot of `botLevel` seen by a player of `playerLevel`.
  static Color ColorFor(std::int32_t botLevel, std::int32_t playerLevel);

  EnemyController* bot = nullptr;  // a bot of the pool, never destroyed: the pointer holds
  PlayerController* player = nullptr;
  Image* badge = nullptr;
  Text* level = nullptr;

  void Update() override;
};

}  // namespace ma
