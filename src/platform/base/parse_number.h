#pragma once
// Locale-independent number reading: the whole text must be the number (no blanks,
// no trailing characters). A decimal point is the only separator.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ma {

std::optional<double> ParseDouble(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// The text without the blanks (spaces, tabs, line breaks) around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace ma
