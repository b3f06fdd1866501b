#pragma once
// DNA amounts as the screens show them: digits in groups of three up to 9 999 999
// (the groups joined by no-break spaces, so an amount never wraps), then a short form
// with one decimal, cut rather than rounded so it never claims more than there is:
// 12.3M, 2.1B.

#include <cstdint>
#include <string>

namespace ma {

inline constexpr std::int64_t kLongestGroupedDna = 9'999'999;

std::string DnaText(std::int64_t amount);

}  // namespace ma
