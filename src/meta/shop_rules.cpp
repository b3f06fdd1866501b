#include "meta/shop_rules.h"

#include <cmath>

#include "platform/saturate.h"

namespace ma {

std::int32_t ImprovePrice(float base, float growth, std::int32_t level) {
  // Both operands float: the float overload of pow, then a float product.
  const float factor = std::pow(growth, static_cast<float>(level));
  const float price = base * factor;
  const std::int32_t whole = ToInt(price);
  return whole <= 0 ? kFallbackImprovePrice : whole;
}

}  // namespace ma
