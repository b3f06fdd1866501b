/*
 * Parses the formula's coefficients, turns them and the time into a bounded zone count, and tests
 * positions against the central bands.
 */
#include "hazards/dead_zone_rules.h"

#include "platform/base/det_math.h"

#include <algorithm>
#include <cmath>

#include "core/comma_list.h"
#include "platform/base/saturate.h"

namespace ma::dead_zone_rules {

void ReadCoefficients(std::string_view text, std::array<float, 4>& abcd) {
  const auto pieces = SplitCommaList(text);
  const std::size_t n = std::min<std::size_t>(pieces.size(), abcd.size());
  for (std::size_t i = 0; i < n; ++i) abcd[i] = ReadListNumber(pieces[i]);
}

std::int32_t ZoneCount(std::int32_t amount, std::int32_t limit, const std::array<float, 4>& abcd, float t) {
  const float a = abcd[0], b = abcd[1], c = abcd[2], d = abcd[3];
  if (amount < limit) {
    // With a = 1, b = 0, c = 2, d = 3 and t = 2 this is 3 + (2 + 4) = 9.
    const float value = d + (a * t * DetCos(b * t) + c * t);
    amount = ToInt(value);  // NaN gives 0, beyond the range the nearest bound
  }
  if (amount <= 0) amount = 1;
  // The upper bounds come after the minimum, so a limit of 0 gives 0, not 1.
  if (amount > limit) amount = limit;
  return std::min(amount, kZoneCeiling);
}

bool PassesCentreTest(float x, float y) { return (x > 3.0f || x < -3.0f) && (y > 4.0f || y < -4.0f); }

}  // namespace ma::dead_zone_rules
