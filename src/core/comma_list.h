#pragma once
// Remote values that hold several numbers are comma lists: split at commas only,
// each piece a decimal number with a point as the decimal separator.

#include <string_view>
#include <vector>

namespace ma {

// Splits at every comma. Empty pieces count ("" is one empty piece, "1," two pieces);
// blanks are kept inside the pieces. The pieces view into `text`.
std::vector<std::string_view> SplitCommaList(std::string_view text);

// One piece as a number. Blanks (space, tab, CR, LF) around it are allowed. A piece
// that is not a whole decimal number reads as 0, and so do "nan", "inf" and numbers
// beyond the range of a float: a bad tuning value never becomes a huge or undefined one.
// A leading sign, "-" or "+", is part of the number.
float ReadListNumber(std::string_view piece);

}  // namespace ma
