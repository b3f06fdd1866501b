#include "platform/runtime/widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"
#include "platform/base/utf8.h"

namespace ma {
namespace {
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void RectTransform::SetCentered(Vec2 anchor, Vec2 center, Vec2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  offsetMin = {center.x - size.x / 2, center.y - size.y / 2};
  offsetMax = {center.x + size.x / 2, center.y + size.y / 2};
}

RectTransform::Box RectTransform::Resolve(const Box& parent) const {
  const float w = parent.right - parent.left;
  const float h = parent.top - parent.bottom;
  return {parent.left + anchorMin.x * w + offsetMin.x, parent.bottom + anchorMin.y * h + offsetMin.y,
          parent.left + anchorMax.x * w + offsetMax.x, parent.bottom + anchorMax.y * h + offsetMax.y};
}

void Text::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  runsValid_ = false;
  ++version_;
}

void Text::setRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  runsValid_ = false;
  ++version_;
}

const std::vector<TextRun>& Text::runs() const {
  if (!runsValid_ || !(runsColor_ == color) || runsSize_ != fontSize) {
    runsColor_ = color;
    runsSize_ = fontSize;
    if (richText_) runs_ = ParseRichText(text_, color, fontSize);
    else runs_ = text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, color, fontSize}};
    runsValid_ = true;
  }
  return runs_;
}

void Image::setFillAmount(float v) { fill_ = Clamp01(v); }

bool Button::clickable() const { return interactable && isActiveAndEnabled(); }

bool Button::Click() {
  if (!clickable()) return false;
  if (!world().BeginClick(gameObject())) return false;
  // A handler may change the list (a screen rewiring itself): run a copy.
  const auto handlers = onClick_;
  for (const auto& fn : handlers) fn();
  world().EndWidgetHandlers();
  return true;
}

void InputField::Changed() {
  const auto handlers = onValueChanged;
  for (const auto& fn : handlers) fn(text_);
}

// The field's limit counts code points and cuts at a grapheme boundary: a letter keeps
// its combining marks, a joined emoji sequence or a flag goes in whole or not at all.
void InputField::setText(const std::string& text) {
  const std::string next =
      characterLimit > 0 ? CutAtGraphemeBoundary(text, static_cast<std::size_t>(characterLimit)) : text;
  if (next == text_) return;
  text_ = next;
  Changed();
}

InputField::Addition InputField::Taken(const std::string& utf8) const {
  std::vector<char32_t> all = DecodeUtf8(text_);
  const std::size_t have = all.size();
  for (char32_t cp : DecodeUtf8(utf8))
    if (!IsLayoutControl(cp)) all.push_back(cp);
  // The characters of the new code points, seen after the text they follow (a mark
  // typed after a letter belongs to it).
  Addition added;
  added.codepoints.assign(all.begin() + static_cast<std::ptrdiff_t>(have), all.end());
  for (std::size_t end : GraphemeEnds(all))
    if (end > have) added.ends.push_back(end - have);
  return added;
}

void InputField::Type(const std::string& utf8) {
  const Addition added = Taken(utf8);
  std::size_t start = 0;
  for (std::size_t end : added.ends) {
    // Counted as the text is now: a change handler may have taken a character out.
    if (characterLimit > 0 && CodePointCount(text_) + (end - start) > static_cast<std::size_t>(characterLimit)) return;
    for (std::size_t i = start; i < end; ++i) {
      text_ += EncodeUtf8(added.codepoints[i]);
      Changed();
    }
    start = end;
  }
}

void InputField::Paste(const std::string& utf8) {
  const Addition added = Taken(utf8);
  std::size_t room = characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : SIZE_MAX;
  const std::size_t have = CodePointCount(text_);
  room = room > have ? room - have : 0;
  std::size_t count = 0;
  for (std::size_t end : added.ends) {
    if (end > room) break;
    count = end;
  }
  if (count == 0) return;
  const auto first = added.codepoints.begin();
  text_ += EncodeUtf8(std::vector<char32_t>(first, first + static_cast<std::ptrdiff_t>(count)));
  Changed();
}

void InputField::Backspace() {
  auto cps = DecodeUtf8(text_);
  if (cps.empty()) return;
  cps.pop_back();
  text_ = EncodeUtf8(cps);
  Changed();
}

void InputField::EndEdit() {
  editing_ = false;
  world().BeginEndEdit(gameObject(), text_);
  const auto handlers = onEndEdit;
  for (const auto& fn : handlers) fn(text_);
  world().EndWidgetHandlers();
}

void ProgressBar::setValue(float v) { value_ = Clamp01(v); }

}  // namespace ma
