/*
 * Splits marked-up text into runs of one colour and size. ParseRichText walks the text once, asks
 * ReadTag about each '<', and keeps the open colours and sizes on two separate stacks whose tops
 * style the pending characters. Because the stacks are independent, colour and size tags may close
 * in crossed order, and a tag left open lasts to the end of the text.
 */
#include "platform/runtime/rich_text.h"

#include "platform/base/parse_number.h"

#include <array>
#include <charconv>
#include <utility>

namespace ma {

// Names match exactly, in lower case. Otherwise the text must be '#' with six or eight hex digits;
// without the last pair alpha stays 1, so "#FF8000" gives about (1, 0.5, 0, 1).
std::optional<Color> ParseColor(const std::string& text) {
  static const std::array<std::pair<const char*, Color>, 22> kNames{{
      {"aqua", {0, 1, 1, 1}},        {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},        {"brown", {0.65f, 0.16f, 0.16f, 1}},
      {"cyan", {0, 1, 1, 1}},        {"darkblue", {0, 0, 0.63f, 1}},
      {"fuchsia", {1, 0, 1, 1}},     {"green", {0, 0.5f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
      {"lime", {0, 1, 0, 1}},        {"magenta", {1, 0, 1, 1}},
      {"maroon", {0.5f, 0, 0, 1}},   {"navy", {0, 0, 0.5f, 1}},
      {"olive", {0.5f, 0.5f, 0, 1}}, {"orange", {1, 0.65f, 0, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}}, {"red", {1, 0, 0, 1}},
      {"silver", {0.75f, 0.75f, 0.75f, 1}}, {"teal", {0, 0.5f, 0.5f, 1}},
      {"white", {1, 1, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
  }};
  for (const auto& [name, color] : kNames)
    if (text == name) return color;
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::array<float, 4> parts{1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned v = 0;
    const char* first = text.data() + 1 + i * 2;
    auto [ptr, ec] = std::from_chars(first, first + 2, v, 16);
    // Both characters of the pair must be consumed, otherwise "1G" would pass as 1.
    if (ec != std::errc() || ptr != first + 2) return std::nullopt;
    parts[i] = static_cast<float>(v) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

namespace {

enum class TagKind { None, OpenColor, CloseColor, OpenSize, CloseSize };

struct Tag {
  TagKind kind = TagKind::None;
  // Counts both angle brackets. It is also set for an unrecognised tag, so `kind` decides whether
  // it may be used.
  std::size_t length = 0;
  Color color;
  float size = 0.0f;
};

Tag ReadTag(const std::string& text, std::size_t at) {
  Tag tag;
  const std::size_t close = text.find('>', at);
  if (close == std::string::npos) return tag;
  const std::string body = text.substr(at + 1, close - at - 1);
  tag.length = close - at + 1;
  if (body == "/color") {
    tag.kind = TagKind::CloseColor;
  } else if (body == "/size") {
    tag.kind = TagKind::CloseSize;
  } else if (body.rfind("color=", 0) == 0) {
    std::string value = body.substr(6);
    // One pair of quotes is removed, so "red" with or without them names the same colour; the
    // length test keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (auto c = ParseColor(value)) {
      tag.kind = TagKind::OpenColor;
      tag.color = *c;
    }
  } else if (body.rfind("size=", 0) == 0) {
    const std::string value = body.substr(5);
    const auto v = ParseDouble(value);
    // Both bounds are exclusive: 0 and 1000 leave the tag as plain text.
    if (v && *v > 0.0 && *v < 1000.0) {
      tag.kind = TagKind::OpenSize;
      tag.size = static_cast<float>(*v);
    }
  }
  return tag;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, Color baseColor, float baseSize) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  std::string current;
  // Must run before a stack changes, since the pending text belongs to the old style. Neighbouring
  // runs of equal style are joined, so "a<size=20></size>b" yields the single run "ab" when the
  // base size applies around it.
  auto flush = [&] {
    if (current.empty()) return;
    if (!runs.empty() && runs.back().color == colors.back() && runs.back().size == sizes.back())
      runs.back().text += current;
    else
      runs.push_back({current, colors.back(), sizes.back()});
    current.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const Tag tag = ReadTag(text, i);
      bool used = true;
      switch (tag.kind) {
        case TagKind::OpenColor: flush(); colors.push_back(tag.color); break;
        case TagKind::OpenSize: flush(); sizes.push_back(tag.size); break;
        case TagKind::CloseColor:
          // The base entry is never popped, so back() stays valid; a closing tag with nothing open
          // is kept as text.
          if (colors.size() > 1) { flush(); colors.pop_back(); } else used = false;
          break;
        case TagKind::CloseSize:
          if (sizes.size() > 1) { flush(); sizes.pop_back(); } else used = false;
          break;
        case TagKind::None: used = false; break;
      }
      if (used) {
        i += tag.length;
        continue;
      }
    }
    // For a rejected tag only the '<' is taken, so a real tag further on is still found, as in "a
    // < b <color=red>c".
    current += text[i];
    ++i;
  }
  flush();
  return runs;
}

// The style passed in does not affect the characters, so placeholders do.
std::string StripRichText(const std::string& text) {
  std::string out;
  for (const auto& run : ParseRichText(text, Color{}, 1.0f)) out += run.text;
  return out;
}

}  // namespace ma
