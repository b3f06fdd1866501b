#pragma once
// The interface widgets, as models: they hold what the screen shows and what a
// control does; the window's renderer draws them and the automation protocol reads
// them. Positions are in the 1280 × 720 reference canvas.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/runtime/component.h"
#include "platform/base/math.h"
#include "platform/runtime/rich_text.h"

namespace ma {

// A widget's rectangle: anchors in 0..1 of the parent's rectangle, edge offsets in
// reference pixels (offsetMin = left/bottom, offsetMax = right/top), y up.
class RectTransform : public CopyableComponent<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offsetMin{-50.0f, -50.0f};
  Vec2 offsetMax{50.0f, 50.0f};

  // Centered at `center` (relative to the anchor point) with the given size.
  void SetCentered(Vec2 anchor, Vec2 center, Vec2 size);
  // The rectangle in the parent's rectangle: {left, bottom, right, top}.
  struct Box {
    float left, bottom, right, top;
  };
  Box Resolve(const Box& parent) const;
};

enum class TextAlign { Left, Center, Right };

class Text : public CopyableComponent<Text> {
 public:
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  // When off, markup is shown as typed (names a player typed, for one).
  bool richText() const { return richText_; }
  void setRichText(bool on);
  Color color;
  float fontSize = 28.0f;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  // One line: a text wider than its box ends in "…" where it is cut, rather than
  // wrapping onto a second line (names in a narrow column).
  bool ellipsis = false;
  // Drawn smaller, down to `minFitSize` (and never under the screen's smallest text
  // size), when it would not fit its box at fontSize (names and amounts that can be long).
  bool bestFit = false;
  float minFitSize = 14.0f;
  // The text split into runs of one colour and size.
  const std::vector<TextRun>& runs() const;
  unsigned long long version() const { return version_; }  // bumps on every change

 private:
  std::string text_;
  bool richText_ = true;
  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
  // The colour and size the runs were made with: changing either remakes them.
  mutable Color runsColor_;
  mutable float runsSize_ = 0.0f;
  unsigned long long version_ = 0;
};

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public CopyableComponent<Image> {
 public:
  std::string picture;  // a picture name; empty draws a plain rectangle in `color`
  Color color;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount() const { return fill_; }
  void setFillAmount(float v);  // clamped to 0..1
  bool raycastTarget = true;

 private:
  float fill_ = 1.0f;
};

class Button : public Component {
 public:
  bool interactable = true;
  // Runs the click handlers, in the order added, when the button is interactable
  // and its object active. Returns whether it ran them.
  bool Click();
  void AddListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick_.clear(); }
  std::size_t listenerCount() const { return onClick_.size(); }
  // A click only reaches an active, interactable button.
  bool clickable() const;
  bool pressed = false;  // the pointer is down on it (drawing only)

 private:
  std::vector<std::function<void()>> onClick_;
};

// A one-line text entry. Text is UTF-8; limits and edits count code points.
class InputField : public Component {
 public:
  const std::string& text() const { return text_; }
  // Sets the text (as a program does); fires the change notification when it differs.
  void setText(const std::string& text);
  int characterLimit = 0;  // 0: none
  // Typing: appends one character (a UTF-8 string of one or more code points), a
  // change notification for each code point; control characters (IsLayoutControl) are
  // not typed, and a character that does not fit the limit is not typed at all.
  void Type(const std::string& utf8);
  // Pasting: appends the whole text at once (one change notification); control
  // characters are left out and the limit applies, at whole characters.
  void Paste(const std::string& utf8);
  void Clear() { setText(std::string()); }
  void Backspace();
  void BeginEdit() { editing_ = true; }
  void EndEdit();
  bool editing() const { return editing_; }
  std::vector<std::function<void(const std::string&)>> onValueChanged;
  std::vector<std::function<void(const std::string&)>> onEndEdit;
  std::string placeholder;

 private:
  void Changed();
  // The code points that typing or pasting a text would add (control characters left
  // out), and where its characters end among them, in code points.
  struct Addition {
    std::vector<char32_t> codepoints;
    std::vector<std::size_t> ends;
  };
  Addition Taken(const std::string& utf8) const;
  std::string text_;
  bool editing_ = false;
};

class ProgressBar : public CopyableComponent<ProgressBar> {
 public:
  float value() const { return value_; }
  void setValue(float v);  // clamped to 0..1 (NaN gives 0)
  Color fillColor{0.3f, 0.85f, 0.35f, 1.0f};
  Color backColor{0.1f, 0.1f, 0.1f, 0.7f};

 private:
  float value_ = 0.0f;
};

}  // namespace ma
