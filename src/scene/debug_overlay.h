#pragma once
// What the F3 overlay adds for the running game: the physics shapes as outlines, and a
// line from each bot to what it is after (food, a rival bot, or the player), with
// counts of both as text lines.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/runtime/debug_draw.h"

namespace ma {

class EnemyController;
class GameObject;
class RemoteConfig;

struct DebugView {
  std::vector<std::string> lines;
  std::vector<DebugStroke> strokes;
};

// What a bot is after, in the order its decisions weigh them.
enum class BotAim { None, Food, Rival, Player };
struct BotTarget {
  BotAim aim = BotAim::None;
  Vec2 from;
  Vec2 to;
};
BotTarget TargetOf(const EnemyController& bot, const GameObject* player);

// The tuning document in force, where it came from, and each warning its check gave
// (the first few, then how many more).
inline constexpr std::size_t kOverlayTuningWarnings = 8;
std::vector<std::string> TuningOverlayLines(const RemoteConfig& remote);

DebugView BuildDebugView(const std::vector<DebugShape>& shapes, const std::vector<EnemyController*>& bots,
                         const GameObject* player);

}  // namespace ma
