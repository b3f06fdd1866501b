#pragma once
// UTF-8 helpers: rules about characters work on code points, never bytes.

#include <cstddef>
#include <string>
#include <vector>

namespace ma {

// Decodes UTF-8; an invalid byte decodes as U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::vector<char32_t>& codepoints);
std::string EncodeUtf8(char32_t codepoint);
std::size_t CodePointCount(const std::string& text);

}  // namespace ma
