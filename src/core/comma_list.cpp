/*
 * Cuts comma-separated text into views and turns single pieces into floats, with 0 for whatever
 * cannot be read.
 */
#include "core/comma_list.h"

#include <cmath>
#include <limits>

#include "platform/base/parse_number.h"

namespace ma {

std::vector<std::string_view> SplitCommaList(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, comma - start));
    // After a trailing comma start equals the text's length, which substr accepts and returns as
    // an empty last piece.
    start = comma + 1;
  }
}

float ReadListNumber(std::string_view piece) {
  piece = TrimBlanks(piece);
  if (piece.empty()) return 0.0f;
  // Read as double, as the remote service reads numbers, then narrowed once.
  const auto value = ParseDouble(piece);
  // Tested before the cast, since narrowing an out-of-range double is undefined.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
    return 0.0f;
  return static_cast<float>(*value);
}

}  // namespace ma
