#include "meta/nickname_filter.h"

#include <vector>

#include "platform/base/utf8.h"

namespace ma {
namespace {

// U+FFFD is what the decoder gives for an invalid byte; typed text never holds it.
constexpr char32_t kInvalid = 0xFFFD;

}  // namespace

bool IsFilteredLetter(char32_t cp) { return cp >= 0x0410 && cp <= 0x044F; }

std::string DropLastFilteredLetter(const std::string& text) {
  // Every letter of the range is two bytes, D0 80..D1 BF; a lead byte is never part of
  // another sequence, so the rest of the text stays byte for byte as it was.
  const std::size_t n = text.size();
  if (n < 2) return text;
  const auto lead = static_cast<unsigned char>(text[n - 2]);
  const auto tail = static_cast<unsigned char>(text[n - 1]);
  if ((lead & 0xE0) != 0xC0 || (tail & 0xC0) != 0x80) return text;
  const char32_t cp = (static_cast<char32_t>(lead & 0x1F) << 6) | (tail & 0x3F);
  return IsFilteredLetter(cp) ? text.substr(0, n - 2) : text;
}

std::string RemoveFilteredLetters(const std::string& text) {
  std::vector<char32_t> kept;
  for (char32_t cp : DecodeUtf8(text))
    if (!IsFilteredLetter(cp) && !IsLayoutControl(cp) && cp != kInvalid) kept.push_back(cp);
  return EncodeUtf8(kept);
}

std::string ShownNickName(const std::string& stored) {
  return CutAtGraphemeBoundary(RemoveFilteredLetters(stored), kNickNameLength);
}

}  // namespace ma
