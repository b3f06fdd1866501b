#pragma once
// The balance constants every creature shares. There is one copy of each value for the
// whole program. Six of them follow the monster the player plays: the roster writes
// them through ApplyMonsterParameters, and since the player and the bots read the same
// values, the change reaches the bots too. The four values of the bots' senses come
// from the tuning document (ApplyBotSenses; their built-in values while it lacks
// them). Everything else is fixed.

#include <cstdint>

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

// The four values of the bots' senses: for a bot of level L, the attack radius is
// enemyDistanceAttack - enemyDistanceCoef x L and the pursuit radius enemyDistanceEat -
// enemyDistancePursuitCoef x L.
struct BotSenses {
  std::int32_t enemyDistanceAttack = 5;
  float enemyDistanceCoef = 0.1f;
  float enemyDistancePursuitCoef = 0.15f;
  std::int32_t enemyDistanceEat = 8;
};

class All_Variables {
  // Storage of the monster's values and the bots' senses; readers use the names below.
  static inline MonsterParameters monster_{};
  static inline BotSenses senses_{};

 public:
  static constexpr std::int32_t heightWorldField = 50;
  static constexpr std::int32_t widthWorldField = 50;
  static constexpr std::int32_t enemyDistanceSpawn = 6;
  static inline const std::int32_t& enemyDistanceAttack = senses_.enemyDistanceAttack;
  static inline const float& enemyDistanceCoef = senses_.enemyDistanceCoef;
  static inline const float& enemyDistancePursuitCoef = senses_.enemyDistancePursuitCoef;
  static inline const std::int32_t& enemyDistanceEat = senses_.enemyDistanceEat;
  static inline const std::int32_t& standartMaxHp = monster_.standartMaxHp;
  static inline const float& standartSpeed = monster_.standartSpeed;
  static constexpr std::int32_t standartDamage = 15;
  static inline const std::int32_t& standartPlayerDamage = monster_.standartPlayerDamage;
  static inline const float& improSpeedCoef = monster_.improSpeedCoef;
  static inline const float& improHealthCoef = monster_.improHealthCoef;
  static inline const float& improDamageCoef = monster_.improDamageCoef;
  static constexpr std::int32_t temporalSpeedCoolDown = 40;
  static constexpr std::int32_t temporalSpeedTime = 6;
  static constexpr std::int32_t maxLevel = 52;
  static constexpr std::int32_t startValueExp = 0;
  static constexpr float botDelayRandSound = 10.0f;

  // The roster's path: the active monster's parameters replace the six values.
  static void ApplyMonsterParameters(const MonsterParameters& parameters) { monster_ = parameters; }
  // The values the program starts with, before any monster is applied.
  static constexpr MonsterParameters BuiltInMonsterParameters() { return MonsterParameters{}; }
  static const MonsterParameters& CurrentMonsterParameters() { return monster_; }

  // The tuning document's path: the bots' senses (GameLogic reads them).
  static void ApplyBotSenses(const BotSenses& senses) { senses_ = senses; }
  static constexpr BotSenses BuiltInBotSenses() { return BotSenses{}; }
  static const BotSenses& CurrentBotSenses() { return senses_; }
};

// A creature's maximum health at a health improvement level:
// (improHealthCoef × level + 1) × standartMaxHp, in single precision.
inline float MaxHealthForLevel(std::int32_t healthLevel) {
  return (All_Variables::improHealthCoef * static_cast<float>(healthLevel) + 1.0f) *
         static_cast<float>(All_Variables::standartMaxHp);
}

}  // namespace ma
