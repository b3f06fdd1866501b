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

// A character that a one-line text never shows: a control character (C0, DEL, C1, line
// breaks among them), a line or paragraph separator, or a bidi control (the embeddings,
// overrides and isolates that reorder the text after them, and the direction marks).
bool IsLayoutControl(char32_t codepoint);

// Where the grapheme clusters (what a reader takes for one character: a letter with its
// combining marks, a joined emoji sequence, a flag) of the code points end, in code
// points from the start, in order; the last is the size.
std::vector<std::size_t> GraphemeEnds(const std::vector<char32_t>& codepoints);
// The most code points, up to `limit`, that end on a grapheme boundary.
std::size_t GraphemeCut(const std::vector<char32_t>& codepoints, std::size_t limit);
// The text cut to at most `limit` code points at a grapheme boundary; as it is when it
// fits (invalid bytes count as one code point each and come out as U+FFFD when cut).
std::string CutAtGraphemeBoundary(const std::string& text, std::size_t limit);

}  // namespace ma
