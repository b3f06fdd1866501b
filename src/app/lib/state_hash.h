#pragma once
// A hash of everything that plays, in parts, so a replay that drifts can say which
// part drifted first: the player's creature, the bots, the food, the dead zones, the
// shared random generator, and the flow (game status, game time, timers, the video).
// Built on the scene's public state (positions, headings, health, levels, timers),
// not on the physics backend's insides, and linear in the population: cheap enough
// for every frame of a replay.

#include <array>
#include <cstdint>
#include <string>

namespace ma {

class GameHost;
struct GameScene;
class Random;
class World;

inline constexpr std::size_t kStateHashParts = 6;

struct StateHash {
  std::array<std::uint64_t, kStateHashParts> parts{};
  // All parts in one number (what a replay prints as its final hash).
  std::uint64_t combined() const;
  bool operator==(const StateHash& other) const { return parts == other.parts; }
  bool operator!=(const StateHash& other) const { return parts != other.parts; }
};

// "player", "bots", "food", "zones", "random", "flow".
const char* StateHashPartName(std::size_t part);
// The first part that differs, or kStateHashParts when none does.
std::size_t FirstDifferentPart(const StateHash& a, const StateHash& b);

StateHash ComputeStateHash(const GameScene& scene, const World& world, const Random& random);
StateHash ComputeStateHash(GameHost& host);

// Sixteen lowercase hex digits.
std::string HashHex(std::uint64_t value);

}  // namespace ma
