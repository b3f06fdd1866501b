/*
 * Turns a DNA amount into display text, choosing between grouped digits, millions and billions by
 * size.
 */
#include "core/dna_text.h"

namespace ma {
namespace {

constexpr char kNoBreakSpace[] = "\u00a0";

std::string GroupedDna(std::int64_t amount) {
  std::string digits = std::to_string(amount);
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // With 7 digits the separator goes in before indexes 1 and 4: 1 234 567.
    if (i > 0 && (n - i) % 3 == 0) out += kNoBreakSpace;
    out += digits[i];
  }
  return out;
}

// amount / unit with one decimal, cut: 12 345 678 / 1e6 = "12.3".
std::string Tenths(std::int64_t amount, std::int64_t unit) {
  const std::int64_t tenths = amount / (unit / 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string DnaText(std::int64_t amount) {
  // INT64_MIN has no positive counterpart, so INT64_MAX stands in; the one-unit difference
  // vanishes in the cut decimal.
  if (amount < 0) return "-" + DnaText(amount == INT64_MIN ? INT64_MAX : -amount);
  if (amount <= kLongestGroupedDna) return GroupedDna(amount);
  if (amount < 1'000'000'000) return Tenths(amount, 1'000'000) + "M";
  return Tenths(amount, 1'000'000'000) + "B";
}

}  // namespace ma
