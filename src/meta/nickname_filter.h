#pragma once
// The nickname filter. The filtered range is U+0410..U+044F (the basic Cyrillic
// capitals and small letters; Ё U+0401 and ё U+0451 lie outside it and pass). The rules
// work on code points; bytes that are not valid UTF-8 are dropped, and so are control
// characters, line breaks and bidi controls, so what is stored or shown is always
// whole, valid UTF-8 that reads as it is written.

#include <cstddef>
#include <string>

namespace ma {

bool IsFilteredLetter(char32_t codePoint);

// The text without its last character when that character is a filtered letter; the
// text as it is otherwise (only the last character is examined).
std::string DropLastFilteredLetter(const std::string& text);

// The text with every filtered letter, every control character (IsLayoutControl) and
// every invalid byte removed.
std::string RemoveFilteredLetters(const std::string& text);

// The most code points the nickname field takes; it cuts at a character boundary.
inline constexpr std::size_t kNickNameLength = 24;

// A name from the record as it is shown: through the filter of an ended edit, then cut
// as the field cuts. A name the game stored comes out as it is.
std::string ShownNickName(const std::string& stored);

}  // namespace ma
