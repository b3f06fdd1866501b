#include "meta/shop_rules.h"

#include "platform/base/det_math.h"

#include <cmath>

#include "platform/base/saturate.h"

namespace ma {

std::int32_t ImprovePrice(float base, float growth, std::int32_t level) {
  // The power in the game's own arithmetic (the same on every host), then a float product.
  const float factor = DetPowInt(growth, level);
  const float price = base * factor;
  const std::int32_t whole = ToInt(price);
  return whole <= 0 ? kFallbackImprovePrice : whole;
}

}  // namespace ma
