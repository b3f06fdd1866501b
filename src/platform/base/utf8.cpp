/*
 * Converts between UTF-8 bytes and code points, and finds where text can be cut without splitting
 * a visible character. The decoder never fails: it puts U+FFFD for what it cannot read and goes
 * on, and the encoder makes the same substitution for values that are not valid code points.
 * Cutting a string decodes it, looks for the last grapheme boundary within the limit and encodes
 * what remains. Character classes and break rules come from utf8proc.
 */
#include "platform/base/utf8.h"

#include <utf8proc.h>

namespace ma {

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    int len = 0;
    char32_t cp = 0;
    if (b < 0x80) { cp = b; len = 1; }
    else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; len = 2; }
    else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; }
    else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; len = 4; }
    else { out.push_back(0xFFFD); ++i; continue; }
    // A sequence cut off by the end of the text; the check also keeps the reads of s[i + k] below
    // in bounds.
    if (i + static_cast<std::size_t>(len) > n) { out.push_back(0xFFFD); ++i; continue; }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // A value that a shorter form could hold is refused, so C0 80 does not decode as NUL.
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so a valid character right after a broken sequence is still
      // read. The surrogate ED A0 80 therefore gives three U+FFFD.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string EncodeUtf8(const std::vector<char32_t>& codepoints) {
  std::string out;
  for (char32_t cp : codepoints) out += EncodeUtf8(cp);
  return out;
}

std::size_t CodePointCount(const std::string& text) { return DecodeUtf8(text).size(); }

bool IsLayoutControl(char32_t cp) {
  // Checked before the cast, since a large char32_t would not fit the signed type.
  if (cp > 0x10FFFF) return false;
  const auto c = static_cast<utf8proc_int32_t>(cp);
  switch (utf8proc_category(c)) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return true;
    default:
      break;
  }
  // These controls have bidi classes of their own. The three marks below share theirs with
  // ordinary letters, so they are matched by value.
  switch (utf8proc_get_property(c)->bidi_class) {
    case UTF8PROC_BIDI_CLASS_LRE:
    case UTF8PROC_BIDI_CLASS_LRO:
    case UTF8PROC_BIDI_CLASS_RLE:
    case UTF8PROC_BIDI_CLASS_RLO:
    case UTF8PROC_BIDI_CLASS_PDF:
    case UTF8PROC_BIDI_CLASS_LRI:
    case UTF8PROC_BIDI_CLASS_RLI:
    case UTF8PROC_BIDI_CLASS_FSI:
    case UTF8PROC_BIDI_CLASS_PDI:
      return true;
    default:
      break;
  }
  // The marks: arabic letter, left-to-right and right-to-left.
  return cp == 0x061C || cp == 0x200E || cp == 0x200F;
}

// One state runs through all the pairs, as a break can depend on earlier code points. For e,
// U+0301, x the result is {2, 3}; for no code points it is empty.
std::vector<std::size_t> GraphemeEnds(const std::vector<char32_t>& codepoints) {
  std::vector<std::size_t> ends;
  utf8proc_int32_t state = 0;
  for (std::size_t i = 1; i < codepoints.size(); ++i)
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(codepoints[i - 1]),
                                         static_cast<utf8proc_int32_t>(codepoints[i]), &state))
      ends.push_back(i);
  if (!codepoints.empty()) ends.push_back(codepoints.size());
  return ends;
}

// Gives 0 when the first cluster alone is longer than the limit: e, U+0301, x cut at 1 gives 0, at
// 2 gives 2. The early return guarantees that codepoints[limit] exists when the loop reaches it.
std::size_t GraphemeCut(const std::vector<char32_t>& codepoints, std::size_t limit) {
  if (codepoints.size() <= limit) return codepoints.size();
  std::size_t cut = 0;
  utf8proc_int32_t state = 0;
  // Every pair in order up to the limit: the break rules of flags and emoji sequences
  // keep state from the start of the text.
  for (std::size_t i = 1; i <= limit; ++i)
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(codepoints[i - 1]),
                                         static_cast<utf8proc_int32_t>(codepoints[i]), &state))
      cut = i;
  return cut;
}

std::string CutAtGraphemeBoundary(const std::string& text, std::size_t limit) {
  std::vector<char32_t> cps = DecodeUtf8(text);
  if (cps.size() <= limit) return text;
  cps.resize(GraphemeCut(cps, limit));
  return EncodeUtf8(cps);
}

}  // namespace ma
