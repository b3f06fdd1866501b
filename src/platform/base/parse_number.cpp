/*
 * Reads a whole text as a double or a 64-bit integer, giving nothing when a character is left over
 * or the value is out of range. Where from_chars does the reading, one leading plus is skipped by
 * hand first. Both parsers refuse blanks, so text that may carry them has to go through TrimBlanks
 * beforehand.
 */
#include "platform/base/parse_number.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

#if defined(_LIBCPP_VERSION)
#include <locale.h>
#endif

namespace ma {

std::optional<double> ParseDouble(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Only the characters of a decimal number; this also keeps out "nan", "inf" and hex.
  for (char ch : text) {
    const bool ok = (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E';
    if (!ok) return std::nullopt;
  }
#if defined(_LIBCPP_VERSION)
  // libc++ has no floating-point from_chars: strtod in the "C" locale rounds the same.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // A string_view need not end in a NUL, which strtod_l relies on to stop.
  const std::string copy(text);
  char* end = nullptr;
  // strtod_l sets errno on a range error but never clears it, so a stale ERANGE would refuse a
  // good number.
  errno = 0;
  const double v = strtod_l(copy.c_str(), &end, cLocale);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  return v;
#else
  const char* first = text.data();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  if (first != text.data() + text.size() && (*first == '+' || *first == '-') && first != text.data())
    return std::nullopt;  // "+-5" is not a number
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v, std::chars_format::general);
  if (ptr != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  // A lone "+" leaves an empty range, where ptr already equals the end; only this check refuses
  // it.
  if (ec != std::errc()) return std::nullopt;
  return v;
#endif
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  if (*first == '+') ++first;
  // from_chars accepts a minus sign, so without this "+-5" would read as -5. A plain "-5" passes
  // because first has not moved.
  if (first != text.data() && first != text.data() + text.size() && (*first == '+' || *first == '-'))
    return std::nullopt;
  std::int64_t v = 0;
  const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v, 10);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  // With nothing but blanks first is npos, and substr would throw.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace ma
