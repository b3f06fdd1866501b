#pragma once
// The bots' rules that need no scene: sensing radii, strength comparisons, the dare
// draws, the heading and speed factor of a direction, facing tests and damage.
// Everything is single precision, as the game's arithmetic is.

#include <cstdint>

#include "core/bot_senses.h"
#include "platform/base/math.h"

namespace ma::bot_rules {

// Strength results: nobody is stronger, the first (the player) is stronger, the
// second (the bot) is stronger.
inline constexpr std::int32_t kNoneStronger = 0;
inline constexpr std::int32_t kFirstStronger = 1;
inline constexpr std::int32_t kSecondStronger = 2;

// Seconds between two contact hits of one bot.
inline constexpr float kDamageInterval = 0.5f;
// A rival must lie this far in front of a bot (in the bot body's local y) to be hurt.
inline constexpr float kRivalFrontReach = 0.5f;
// Facing tolerances of contact damage, in degrees.
inline constexpr float kPlayerFacingTolerance = 70.0f;
inline constexpr float kRivalFacingTolerance = 20.0f;
// The dare draw: an integer from 0 to 99.
inline constexpr std::int32_t kDareDrawEnd = 100;

// Within this distance a bot notices a rival or the player: 5 - 0.1 × level with the
// built-in senses.
float AttackRadius(const BotSenses& senses, std::int32_t level);
// Within this distance a noticed player or rival stays noticed: 8 - 0.15 × level with
// the built-in senses.
float PursuitRadius(const BotSenses& senses, std::int32_t level);

// Levels apart (higher - lower), without overflow.
std::int32_t LevelGap(std::int32_t higher, std::int32_t lower);

// The player is k levels above the bot and the draw is a (0..99): does the bot dare?
bool DaresPlayer(std::int32_t k, std::int32_t a);
// The rival bot is k levels above the bot and the draw is a (0..99): does it dare?
// Five levels or more: never.
bool DaresBot(std::int32_t k, std::int32_t a);

// The player against a bot: 0 with the dare flag or equal levels, 1 when the bot is
// weaker than the player, 2 when it is stronger.
std::int32_t PlayerOrBotStronger(bool chanceAttack, std::int32_t playerLevel, std::int32_t botLevel);
// Two bots: 0 with the dare flag or equal levels, 1 when the second is weaker, 2 when
// the second is stronger.
std::int32_t WhoBotIsStronger(bool chanceAttack, std::int32_t level1, std::int32_t level2);

// An angle below 0 gets 360 added.
float NormalizeAngle(float angle);
// The heading (Z angle of the body) that faces a direction: its angle − 90, in 0..360.
// The zero direction gives 270.
float HeadingFor(Vec3 direction);
// How fast a bot with heading z moves toward heading ang: the larger of the two
// closeness terms, 1 when it already faces that way.
float SpeedFactor(float ang, float z);

// Whether two headings face each other within the tolerance: | |a − b| − 180 | ≤ tol.
bool FaceToFace(float zA, float zB, float tolerance);

// A bot's hit at a damage level: (improDamageCoef × level + 1) × standartDamage.
float BotDamage(float improDamageCoef, std::int32_t damageLevel);

// The damage level after the kill/death scaling: coefficient^(kills − 2 × deaths) ×
// level, truncated toward zero and saturated to the 32-bit range (it may leave 0..17:
// whatever indexes by it clamps its index). An infinite factor keeps the level as it
// is; a NaN product gives 0.
std::int32_t ScaledDamageLevel(float coefficient, std::int32_t kills, std::int32_t deaths,
                               std::int32_t damageLevel);

}  // namespace ma::bot_rules
