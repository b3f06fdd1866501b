#pragma once
// Which picture of a part list a creature wears: one picture per three improvement
// levels. A level whose picture lies outside the list (a negative level, a level
// above 17, a short list) wears the nearest end of the list.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ma {

// level / 3, truncated toward zero (levels 0–2 give 0, 15–17 give 5).
std::int32_t SkinPictureIndex(std::int32_t level);

// The index into a list of `size` pictures: `index` when it lies inside, else the
// nearest end; nothing when the list is empty.
std::optional<std::size_t> ClampPictureIndex(std::int32_t index, std::size_t size);

}  // namespace ma
