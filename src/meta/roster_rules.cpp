/*
 * Steps through the monsters in a ring and turns comma lists into numbers. A list that is too
 * short is refused whole, while a bad piece in a long enough list leaves its neighbours intact.
 */
#include "meta/roster_rules.h"

#include "core/comma_list.h"
#include "platform/base/parse_number.h"
#include "platform/base/saturate.h"

namespace ma {

// An index past the end also wraps: 7 gives 0.
std::int32_t NextMonster(std::int32_t monster) { return monster >= kMonsterCount - 1 ? 0 : monster + 1; }

std::int32_t PreviousMonster(std::int32_t monster) { return monster <= 0 ? kMonsterCount - 1 : monster - 1; }

std::optional<std::array<float, 3>> ReadThreeFloats(std::string_view list) {
  const auto pieces = SplitCommaList(list);
  if (pieces.size() < 3) return std::nullopt;
  return std::array<float, 3>{ReadListNumber(pieces[0]), ReadListNumber(pieces[1]), ReadListNumber(pieces[2])};
}

std::int32_t ReadListInt(std::string_view piece) {
  const auto value = ParseInt64(TrimBlanks(piece));
  if (!value) return 0;
  const std::int32_t clamped = ClampToInt32(*value);
  // A number the clamp changed was out of range: 3000000000 becomes 2147483647, differs, and reads
  // as 0 instead of the limit.
  return clamped == *value ? clamped : 0;
}

std::optional<StartParameters> ReadStartParameters(std::string_view list) {
  const auto pieces = SplitCommaList(list);
  if (pieces.size() < 3) return std::nullopt;
  return StartParameters{ReadListInt(pieces[0]), ReadListInt(pieces[1]), ReadListNumber(pieces[2])};
}

}  // namespace ma
