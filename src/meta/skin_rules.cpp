/*
 * Turns a level into a picture number and bounds that number by the list's real length.
 */
#include "meta/skin_rules.h"

namespace ma {

std::int32_t SkinPictureIndex(std::int32_t level) { return level / 3; }

std::optional<std::size_t> ClampPictureIndex(std::int32_t index, std::size_t size) {
  if (size == 0) return std::nullopt;
  // Tested before the cast, which would turn -1 into a huge index and pick the last picture.
  if (index < 0) return 0;
  const auto i = static_cast<std::size_t>(index);
  return i < size ? i : size - 1;
}

}  // namespace ma
