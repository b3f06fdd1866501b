/*
 * Checks the two steps that turn a comma-separated setting into numbers: SplitCommaList cuts the
 * text and ReadListNumber converts one piece. The split leaves blanks in place and the number
 * reader tolerates them, so "16, 100" works only through both together. Bad input yields 0 rather
 * than an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/comma_list.h"

namespace ma {
namespace {

struct SplitCase {
  std::string text;
  std::vector<std::string> pieces;
};

class CommaListSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommaListSplit, SplitsAtCommasOnly) {
  const auto& c = GetParam();
  const auto pieces = SplitCommaList(c.text);
  // The sizes must agree before the loop, because it indexes the expected pieces by the actual
  // count.
  ASSERT_EQ(pieces.size(), c.pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(std::string(pieces[i]), c.pieces[i]) << i;
}

// A text with n commas gives n + 1 pieces, empty ones included, so positions in the list never
// shift: "a,,b" has three pieces and "" has one empty piece.
INSTANTIATE_TEST_SUITE_P(Cases, CommaListSplit,
                         ::testing::Values(SplitCase{"", {""}}, SplitCase{"100,150,200", {"100", "150", "200"}},
                                           SplitCase{"a,,b", {"a", "", "b"}}, SplitCase{"1,", {"1", ""}},
                                           SplitCase{",", {"", ""}}, SplitCase{"16, 100", {"16", " 100"}},
                                           SplitCase{"1 2;3", {"1 2;3"}}));

struct NumberCase {
  std::string piece;
  float value;
};

class CommaListNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CommaListNumber, ReadsADecimalNumberOrZero) {
  EXPECT_EQ(ReadListNumber(GetParam().piece), GetParam().value) << "'" << GetParam().piece << "'";
}

// 3e38 still fits a float, whose limit is about 3.4e38, while -1e39 fits only a double and so
// reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaListNumber,
    ::testing::Values(NumberCase{"16", 16.0f}, NumberCase{" 100", 100.0f}, NumberCase{"1.15 ", 1.15f},
                      NumberCase{"\t-3.5\n", -3.5f}, NumberCase{"2e3", 2000.0f}, NumberCase{"3e38", 3e38f},
                      NumberCase{"0.12", 0.12f}, NumberCase{"+5", 5.0f},
                      // Not a number: 0.
                      NumberCase{"", 0.0f}, NumberCase{"   ", 0.0f}, NumberCase{"abc", 0.0f},
                      NumberCase{"12abc", 0.0f}, NumberCase{"1 2", 0.0f}, NumberCase{"0x10", 0.0f},
                      NumberCase{"1.5.2", 0.0f},
                      // Not finite or beyond a float: 0 as well.
                      NumberCase{"nan", 0.0f}, NumberCase{"NaN", 0.0f}, NumberCase{"inf", 0.0f},
                      NumberCase{"-infinity", 0.0f}, NumberCase{"1e999", 0.0f}, NumberCase{"-1e39", 0.0f}));

}  // namespace
}  // namespace ma
