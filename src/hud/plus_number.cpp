/*
 * Writes a value with a plus sign in front.
 */
#include "hud/plus_number.h"

namespace ma {

std::string PlusNumber(std::int32_t value) {
  std::string text = "+";
  text += std::to_string(value);
  return text;
}

}  // namespace ma
