#pragma once
// The balance constants every creature shares. There is one copy of each value for the
// whole game. Six of them follow the monster the player plays: the roster writes them
// through ApplyMonsterParameters, and since the player and the bots read the same
// values, the change reaches the bots too. The four values of the bots' senses come
// from the tuning document (ApplyBotSenses; their built-in values while it lacks them).
// Everything else is fixed. The six and the four live with the World (World::State),
// one copy for everything in it: a World starts with the built-in values, and two
// worlds in one process (tests, tools) never share them.

#include <cstdint>

#include "core/bot_senses.h"
#include "platform/runtime/world.h"

namespace ma {

// The six values that come with a monster (its improvement coefficients and start
// parameters).
struct MonsterParameters {
  float improDamageCoef = 0.2f;
  float improHealthCoef = 0.15f;
  float improSpeedCoef = 0.12f;
  std::int32_t standartPlayerDamage = 16;
  std::int32_t standartMaxHp = 100;
  float standartSpeed = 4.0f;
};

class All_Variables {
 public:
  static constexpr std::int32_t heightWorldField = 50;
  static constexpr std::int32_t widthWorldField = 50;
  static constexpr std::int32_t enemyDistanceSpawn = 6;
  // The built-in senses; the ones in force: Senses(world).
  static constexpr std::int32_t enemyDistanceAttack = BotSenses{}.enemyDistanceAttack;
  static constexpr float enemyDistanceCoef = BotSenses{}.enemyDistanceCoef;
  static constexpr float enemyDistancePursuitCoef = BotSenses{}.enemyDistancePursuitCoef;
  static constexpr std::int32_t enemyDistanceEat = BotSenses{}.enemyDistanceEat;
  // standartMaxHp, standartSpeed: Monster(world).
  static constexpr std::int32_t standartDamage = 15;
  // standartPlayerDamage, improSpeedCoef, improHealthCoef, improDamageCoef: Monster(world).
  static constexpr std::int32_t temporalSpeedCoolDown = 40;
  static constexpr std::int32_t temporalSpeedTime = 6;
  static constexpr std::int32_t maxLevel = 52;
  static constexpr std::int32_t startValueExp = 0;
  static constexpr float botDelayRandSound = 10.0f;

  // The six values that follow the monster, as they stand in this world.
  static const MonsterParameters& Monster(const World& world) { return world.State<MonsterValues>().current; }
  // The roster's path: the active monster's parameters replace the six values.
  static void ApplyMonsterParameters(World& world, const MonsterParameters& parameters) {
    world.State<MonsterValues>().current = parameters;
  }
  // The values a world starts with, before any monster is applied.
  static constexpr MonsterParameters BuiltInMonsterParameters() { return MonsterParameters{}; }

  // The bots' senses, as they stand in this world; the tuning document's path
  // (GameLogic reads them) replaces them.
  static const BotSenses& Senses(const World& world) { return world.State<SenseValues>().current; }
  static void ApplyBotSenses(World& world, const BotSenses& senses) { world.State<SenseValues>().current = senses; }
  static constexpr BotSenses BuiltInBotSenses() { return BotSenses{}; }

 private:
  // The World's copy of the six.
  struct MonsterValues {
    MonsterParameters current{};
  };
  // The World's copy of the four.
  struct SenseValues {
    BotSenses current{};
  };
};

// A creature's maximum health at a health improvement level:
// (improHealthCoef × level + 1) × standartMaxHp, in single precision.
inline float MaxHealthForLevel(const MonsterParameters& monster, std::int32_t healthLevel) {
  return (monster.improHealthCoef * static_cast<float>(healthLevel) + 1.0f) * static_cast<float>(monster.standartMaxHp);
}

}  // namespace ma
