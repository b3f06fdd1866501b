/*
 * Works out how near a bot notices others, whether it dares a stronger one, how it turns toward a
 * direction and how hard it hits. Nothing is remembered between calls: results follow from the
 * arguments, plus the base damage read from All_Variables. The dare tests take a level gap and a
 * draw made by the caller, and the two strength tests take a flag that overrides the levels.
 */
#include "creatures/bot_rules.h"

#include "platform/base/det_math.h"

#include <algorithm>
#include <cmath>

#include "core/All_Variables.h"
#include "core/progression_rules.h"
#include "platform/base/saturate.h"

namespace ma::bot_rules {

float AttackRadius(const BotSenses& senses, std::int32_t level) {
  return static_cast<float>(senses.enemyDistanceAttack) - senses.enemyDistanceCoef * static_cast<float>(level);
}

float PursuitRadius(const BotSenses& senses, std::int32_t level) {
  return static_cast<float>(senses.enemyDistanceEat) - senses.enemyDistancePursuitCoef * static_cast<float>(level);
}

std::int32_t LevelGap(std::int32_t higher, std::int32_t lower) {
  return ClampToInt32(static_cast<std::int64_t>(higher) - lower);
}

// With draws 0..99, a threshold of 31 lets 69 of the 100 pass. The chances are thus 69, 49, 44 and
// 39 percent for gaps of 1 to 4, and 19 percent for any larger gap.
bool DaresPlayer(std::int32_t k, std::int32_t a) {
  if (k < 1) return false;  // not weaker: nothing to dare
  std::int32_t threshold = 81;
  if (k == 1) threshold = 31;
  else if (k == 2) threshold = 51;
  else if (k == 3) threshold = 56;
  else if (k == 4) threshold = 61;
  return a >= threshold;
}

bool DaresBot(std::int32_t k, std::int32_t a) {
  if (k < 1) return false;
  // The chances are 59, 44, 29 and 14 percent for gaps of 1 to 4; a larger gap keeps this
  // threshold, which a draw of 99 still misses.
  std::int32_t threshold = kDareDrawEnd;  // no draw reaches it
  if (k == 1) threshold = 41;
  else if (k == 2) threshold = 56;
  else if (k == 3) threshold = 71;
  else if (k == 4) threshold = 86;
  return a >= threshold;
}

std::int32_t PlayerOrBotStronger(bool chanceAttack, std::int32_t playerLevel, std::int32_t botLevel) {
  if (chanceAttack || playerLevel == botLevel) return kNoneStronger;
  return botLevel < playerLevel ? kFirstStronger : kSecondStronger;
}

std::int32_t WhoBotIsStronger(bool chanceAttack, std::int32_t level1, std::int32_t level2) {
  if (chanceAttack || level1 == level2) return kNoneStronger;
  return level2 < level1 ? kFirstStronger : kSecondStronger;
}

float NormalizeAngle(float angle) { return angle < 0.0f ? angle + 360.0f : angle; }

float HeadingFor(Vec3 direction) {
  // The body's zero heading points along +y: (0, 1) gives 90 - 90 = 0, and (-1, 0) gives 180 - 90
  // = 90. The lowest value before normalising is -270, so adding 360 once is enough.
  return NormalizeAngle(DetAtan2(direction.y, direction.x) * kRadToDeg - 90.0f);
}

float SpeedFactor(float ang, float z) {
  // For headings in 0..360 both terms lie in 0..1. With ang and z both 90, a is 1 and b is 180 /
  // 360 = 0.5, so a is returned.
  const float a = (360.0f - std::fabs(ang - z)) / 360.0f;
  const float b = (360.0f - std::fabs(360.0f - (ang + z))) / 360.0f;
  if (b > 1.0f) return a;
  if (a <= 1.0f && a > b) return a;
  return b;
}

bool FaceToFace(float zA, float zB, float tolerance) {
  // Differences of 170 and 190 both miss 180 by 10, so headings in 0..360 need no wrapping first.
  return std::fabs(std::fabs(zA - zB) - 180.0f) <= tolerance;
}

float BotDamage(float improDamageCoef, std::int32_t damageLevel) {
  return (improDamageCoef * static_cast<float>(damageLevel) + 1.0f) *
         static_cast<float>(All_Variables::standartDamage);
}

std::int32_t ScaledDamageLevel(float coefficient, std::int32_t kills, std::int32_t deaths,
                               std::int32_t damageLevel) {
  // Doubling the deaths in 64 bits avoids overflow. 5 kills and 4 deaths give a power of -3, so a
  // coefficient of 2 scales level 8 by 1/8, to 1.
  const std::int32_t power = ClampToInt32(static_cast<std::int64_t>(kills) - 2 * static_cast<std::int64_t>(deaths));
  const float x = DetPowInt(coefficient, power);
  // An infinite factor (a coefficient of 0 while the player dies more than the bots):
  // the level the respawn drew stays, rather than the strongest bots exactly when the
  // player is losing.
  if (std::isinf(x)) return damageLevel;
  // NaN gives 0, and a finite product stands, saturated to the 32-bit range.
  return ToInt(x * static_cast<float>(damageLevel));
}

}  // namespace ma::bot_rules
