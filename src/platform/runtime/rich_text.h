#pragma once
// Rich-text labels: <color=...>...</color> and <size=N>...</size>, nested.
// A tag that is not one of these, or is malformed, stays in the text as typed.

#include <string>
#include <vector>

#include "platform/base/color.h"

namespace ma {

struct TextRun {
  std::string text;
  Color color;
  float size = 0.0f;
  friend bool operator==(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.color == b.color && a.size == b.size;
  }
};

std::vector<TextRun> ParseRichText(const std::string& text, Color baseColor, float baseSize);
// The text without its markup.
std::string StripRichText(const std::string& text);

}  // namespace ma
