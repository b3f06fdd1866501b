#pragma once
// The nickname filter. The filtered range is U+0410..U+044F (the basic Cyrillic
// capitals and small letters; Ё U+0401 and ё U+0451 lie outside it and pass). The rules
// work on code points; bytes that are not valid UTF-8 are dropped, so what is stored
// or shown is always whole, valid UTF-8.

#include <string>

namespace ma {

bool IsFilteredLetter(char32_t codePoint);

// The text without its last character when that character is a filtered letter; the
// text as it is otherwise (only the last character is examined).
std::string DropLastFilteredLetter(const std::string& text);

// The text with every filtered letter, every control character and every invalid byte
// removed.
std::string RemoveFilteredLetters(const std::string& text);

}  // namespace ma
