/*
 * Checks the texts drawn in one frame and returns a line for each layout fault, so an empty list
 * means the layout holds. The JSON overload rebuilds the records from a reply and hands them to
 * the other, which holds each text against its widget and the canvas, then against the other
 * texts.
 */
#include "support/text_fit.h"

#include <algorithm>
#include <cmath>

namespace ma::test {
namespace {

// Rounding of glyph boxes to whole output pixels.
constexpr float kTolerance = 1.5f;

// The object's name and a space come first, which lets a caller pick out one object's faults by
// prefix. Newlines become bars so that a fault stays on one line.
std::string Name(const DrawnText& t) {
  std::string text = t.text.size() > 40 ? t.text.substr(0, 40) + "..." : t.text;
  for (char& c : text)
    if (c == '\n') c = '|';
  return t.object + " \"" + text + "\"";
}

std::string By(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

std::vector<std::string> TextFitFaults(const std::vector<DrawnText>& texts, float canvasWidth, float canvasHeight) {
  std::vector<std::string> faults;
  std::vector<const DrawnText*> seen;
  for (const DrawnText& t : texts)
    if (!t.field && !t.covered) seen.push_back(&t);
  for (const DrawnText* t : seen) {
    const SDL_FRect& b = t->box;
    const SDL_FRect& w = t->widget;
    // A positive amount is overhang: a text ending at 112 in a widget ending at 100 leaves it by
    // 12.
    auto leaves = [&](const char* side, float by) {
      if (by > kTolerance) faults.push_back(Name(*t) + " leaves its box on the " + side + " by " + By(by));
    };
    leaves("left", w.x - b.x);
    leaves("right", (b.x + b.w) - (w.x + w.w));
    leaves("top", w.y - b.y);
    leaves("bottom", (b.y + b.h) - (w.y + w.h));
    if (b.x < -kTolerance || b.y < -kTolerance || b.x + b.w > canvasWidth + kTolerance ||
        b.y + b.h > canvasHeight + kTolerance)
      faults.push_back(Name(*t) + " runs off the screen");
  }
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const SDL_FRect& a = seen[i]->box;
      const SDL_FRect& b = seen[j]->box;
      // Spans 0 to 50 and 40 to 90 share 50 - 40 = 10; a gap comes out negative. Texts overlap
      // only when both directions exceed the tolerance.
      const float across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
      const float down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      if (across > kTolerance && down > kTolerance)
        faults.push_back(Name(*seen[i]) + " overlaps " + Name(*seen[j]));
    }
  return faults;
}

std::vector<std::string> TextFitFaults(const nlohmann::json& reply) {
  std::vector<DrawnText> texts;
  auto box = [](const nlohmann::json& b) {
    const float l = b.value("left", 0.0f), t = b.value("top", 0.0f);
    return SDL_FRect{l, t, b.value("right", 0.0f) - l, b.value("bottom", 0.0f) - t};
  };
  for (const nlohmann::json& t : reply.value("texts", nlohmann::json::array()))
    texts.push_back({t.value("object", ""), t.value("text", ""), box(t["box"]), box(t["widget"]),
                     t.value("field", false), t.value("covered", false)});
  // Without a canvas entry the size is 0 by 0, so a text reaching past the tolerance counts as off
  // the screen.
  const nlohmann::json canvas = reply.value("canvas", nlohmann::json::array({0, 0}));
  return TextFitFaults(texts, canvas[0].get<float>(), canvas[1].get<float>());
}

}  // namespace ma::test
