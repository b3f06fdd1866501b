#pragma once
// The four values of the bots' senses, as plain data: for a bot of level L the attack
// radius is enemyDistanceAttack - enemyDistanceCoef x L and the pursuit radius
// enemyDistanceEat - enemyDistancePursuitCoef x L. The built-in values are these
// initial ones; a tuning document may give others.

#include <cstdint>

namespace ma {

struct BotSenses {
  std::int32_t enemyDistanceAttack = 5;
  float enemyDistanceCoef = 0.1f;
  float enemyDistancePursuitCoef = 0.15f;
  std::int32_t enemyDistanceEat = 8;
};

}  // namespace ma
