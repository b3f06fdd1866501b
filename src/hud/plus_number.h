#pragma once
// "+" followed by a number, as the DNA labels show it ("+1", "+60").

#include <cstdint>
#include <string>

namespace ma {

std::string PlusNumber(std::int32_t value);

}  // namespace ma
