#include "core/progression_rules.h"

#include "platform/saturate.h"

namespace ma {

std::int32_t PlayerLevelFrom(std::int32_t damage, std::int32_t health, std::int32_t speed) {
  return ClampToInt32(static_cast<std::int64_t>(damage) + health + speed + 1);
}

std::int32_t ExpGainAmount(std::int32_t amount, bool doubled) {
  return doubled ? SaturatingMul(amount, 2) : amount;
}

}  // namespace ma
