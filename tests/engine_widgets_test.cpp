/*
 * Checks the text and UI building blocks: rich-text parsing, the widget components, UTF-8
 * conversion and anchor-based layout. The parser cases sit in a table and are compared through one
 * printed form, so a failure shows the runs themselves. Widget tests share a small scene in which
 * the widget hangs under a panel, because a widget's activity also depends on its parent. The
 * input-field tests build on that scene with listeners that record each notification in order, so
 * they can check what was announced as well as the text that is left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/runtime/rich_text.h"
#include "platform/base/utf8.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

const Color kBase{1, 1, 1, 1};
const Color kGreen{0, 0.5f, 0, 1};
const Color kRed{1, 0, 0, 1};
constexpr float kSize = 28.0f;

// ---------------------------------------------------------------- rich text

struct RichCase {
  // Becomes part of the generated test name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  std::string text;
  std::vector<TextRun> runs;
};
// GoogleTest finds this by argument lookup and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

// Runs as readable text: "text" r g b a @size, one per run.
std::string Describe(const std::vector<TextRun>& runs) {
  std::ostringstream out;
  // Nine significant digits tell any two floats apart, so equal strings mean equal values and not
  // merely close ones.
  out.precision(9);
  for (const auto& r : runs)
    out << '"' << r.text << "\" " << r.color.r << ' ' << r.color.g << ' ' << r.color.b << ' ' << r.color.a
        << " @" << r.size << "; ";
  return out.str();
}

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoRunsOfOneColourAndSize) {
  // Both sides go through Describe, so the comparison needs no equality operator on TextRun.
  EXPECT_EQ(Describe(ParseRichText(GetParam().text, kBase, kSize)), Describe(GetParam().runs));
}

// A tag that is unknown, malformed or unmatched stays in the text as typed and does not split the
// run. Nested tags change only their own property: in "nested" the size tag gives y size 40 while
// the outer red still applies, and closing it brings back kSize. In "hexAlpha" the last byte, 80,
// is 128 of 255 for alpha.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichText,
    ::testing::Values(
        RichCase{"plain", "Score 10", {{"Score 10", kBase, kSize}}},
        RichCase{"empty", "", {}},
        RichCase{"colour", "DNA <color=green>+5</color>!",
                 {{"DNA ", kBase, kSize}, {"+5", kGreen, kSize}, {"!", kBase, kSize}}},
        RichCase{"quotedHex", "<color=\"#FF0000\">hot</color>", {{"hot", kRed, kSize}}},
        RichCase{"hexAlpha", "<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128.0f / 255.0f}, kSize}}},
        RichCase{"size", "a<size=20>b</size>c", {{"a", kBase, kSize}, {"b", kBase, 20}, {"c", kBase, kSize}}},
        RichCase{"nested",
                 "<color=red>x<size=40>y</size>z</color>",
                 {{"x", kRed, kSize}, {"y", kRed, 40}, {"z", kRed, kSize}}},
        RichCase{"innerColourWins",
                 "<color=red>a<color=green>b</color>c</color>",
                 {{"a", kRed, kSize}, {"b", kGreen, kSize}, {"c", kRed, kSize}}},
        RichCase{"unclosedRunsToTheEnd", "ok <color=red>late", {{"ok ", kBase, kSize}, {"late", kRed, kSize}}},
        RichCase{"unknownTag", "<b>bold</b>", {{"<b>bold</b>", kBase, kSize}}},
        RichCase{"unknownColour", "<color=sparkly>x</color>", {{"<color=sparkly>x</color>", kBase, kSize}}},
        RichCase{"badHex", "<color=#GG0000>x", {{"<color=#GG0000>x", kBase, kSize}}},
        RichCase{"badSize", "<size=big>x</size>", {{"<size=big>x</size>", kBase, kSize}}},
        RichCase{"zeroSize", "<size=0>x", {{"<size=0>x", kBase, kSize}}},
        RichCase{"nanSize", "<size=nan>x", {{"<size=nan>x", kBase, kSize}}},
        RichCase{"noClosingBracket", "<color=red x", {{"<color=red x", kBase, kSize}}},
        RichCase{"strayClose", "a</color>b</size>", {{"a</color>b</size>", kBase, kSize}}},
        RichCase{"lessThan", "1 < 2 > 0", {{"1 < 2 > 0", kBase, kSize}}},
        RichCase{"utf8Kept", "<color=green>é😀</color>", {{"é😀", kGreen, kSize}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Recognised tags vanish whatever they would change, while the unknown <i> is kept, just as the
// parser keeps it.
TEST(RichTextStrip, LeavesTheVisibleText) {
  EXPECT_EQ(StripRichText("<color=red>9</color> / <size=12>10</size> <i>"), "9 / 10 <i>");
}

// ---------------------------------------------------------------- widgets on objects

class Widgets : public ::testing::Test {
 protected:
  // The references are bound from world, so world has to be declared before them. Loading is
  // finished here, so components added by the tests arrive in a running world.
  Widgets() : panel(world.CreateObject("panel")), object(world.CreateObject("widget", &panel)) {
    world.FinishLoading();
  }
  World world;
  GameObject& panel;
  GameObject& object;
};

TEST_F(Widgets, TextWithRichTextOffShowsMarkupAsTyped) {
  auto* text = object.AddComponent<Text>();
  text->setText("<color=red>Bob</color>");
  // Fatal on purpose: the next line indexes the first run.
  ASSERT_EQ(text->runs().size(), 1u);
  EXPECT_EQ(text->runs()[0].color, kRed);
  text->setRichText(false);
  EXPECT_EQ(Describe(text->runs()), Describe({{"<color=red>Bob</color>", text->color, text->fontSize}}));
}

TEST_F(Widgets, TextRunsFollowColourAndSizeChanges) {
  auto* text = object.AddComponent<Text>();
  text->setText("12 <size=40>s</size>");
  ASSERT_EQ(text->runs().size(), 2u);
  // Colour and size are assigned as fields, with no call that could rebuild the runs, so runs()
  // has to take the current values into account when asked. The explicit 40 outlives the new base
  // size of 50.
  text->color = kRed;  // the timer label turns red
  text->fontSize = 50;
  EXPECT_EQ(Describe(text->runs()), Describe({{"12 ", kRed, 50}, {"s", kRed, 40}}));
  text->setRichText(false);
  text->color = kGreen;
  EXPECT_EQ(Describe(text->runs()), Describe({{"12 <size=40>s</size>", kGreen, 50}}));
}

TEST_F(Widgets, TextVersionBumpsOnlyOnChange) {
  auto* text = object.AddComponent<Text>();
  text->setText("a");
  // Only the ordering of versions matters here; the test does not rely on the step being one.
  const auto v = text->version();
  text->setText("a");
  EXPECT_EQ(text->version(), v);
  text->setText("b");
  EXPECT_GT(text->version(), v);
}

TEST_F(Widgets, ImageFillAndProgressStayInZeroToOne) {
  auto* image = object.AddComponent<Image>();
  auto* bar = object.AddComponent<ProgressBar>();
  struct Case {
    float in;
    float out;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // NaN needs its own case because it compares false with every number, so a clamp built on plain
  // comparisons can let it through. The infinities land on the nearest end of the range.
  for (const Case& k : {Case{0.25f, 0.25f}, Case{-0.5f, 0}, Case{1.5f, 1}, Case{0, 0}, Case{1, 1},
                        Case{std::nanf(""), 0}, Case{inf, 1}, Case{-inf, 0}}) {
    SCOPED_TRACE(k.in);
    image->setFillAmount(k.in);
    bar->setValue(k.in);
    EXPECT_EQ(image->fillAmount(), k.out);
    EXPECT_EQ(bar->value(), k.out);
  }
}

TEST_F(Widgets, ButtonRunsItsHandlersInOrderOnlyWhenClickable) {
  auto* button = object.AddComponent<Button>();
  std::vector<int> ran;
  button->AddListener([&] { ran.push_back(1); });
  button->AddListener([&] { ran.push_back(2); });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));

  // Cleared once for the three refused clicks below: not interactable, parent hidden, component
  // disabled. Each condition is restored before the next is tried, so each refusal has a single
  // cause.
  ran.clear();
  button->interactable = false;
  EXPECT_FALSE(button->clickable());
  EXPECT_FALSE(button->Click());
  button->interactable = true;
  panel.SetActive(false);  // hidden with its screen
  EXPECT_FALSE(button->Click());
  panel.SetActive(true);
  button->SetEnabled(false);
  EXPECT_FALSE(button->Click());
  EXPECT_TRUE(ran.empty());
  button->SetEnabled(true);
  EXPECT_TRUE(button->clickable());
}

TEST_F(Widgets, AButtonHandlerMayRewireTheButton) {
  auto* button = object.AddComponent<Button>();
  int first = 0;
  int second = 0;
  // The handler empties the very list it is being called from. The first click still runs both old
  // handlers, giving first = 2, and the one added meanwhile waits for the next click.
  button->AddListener([&] {
    ++first;
    button->RemoveAllListeners();
    button->AddListener([&] { ++second; });
  });
  button->AddListener([&] { ++first; });
  button->Click();
  EXPECT_EQ(first, 2);  // the click that rewired it ran the handlers it started with
  EXPECT_EQ(button->listenerCount(), 1u);
  button->Click();
  // Exactly 1 also shows that the new handler did not run during the click that added it.
  EXPECT_EQ(second, 1);
}

class InputFields : public Widgets {
 protected:
  InputFields() {
    field = object.AddComponent<InputField>();
    // Each notification carries the whole text at that moment, so the recorded list shows the
    // intermediate states.
    field->onValueChanged.push_back([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.push_back([this](const std::string& s) { ends.push_back(s); });
  }
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFields, TypingNotifiesEachCharacterAndEndingTheEditNotifiesOnce) {
  field->BeginEdit();
  EXPECT_TRUE(field->editing());
  field->Type("Zoé");
  field->EndEdit();
  EXPECT_FALSE(field->editing());
  EXPECT_EQ(field->text(), "Zoé");
  // é is two bytes but gives one entry, so notifications go by code point and no half character is
  // ever reported.
  EXPECT_EQ(changes, (std::vector<std::string>{"Z", "Zo", "Zoé"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Zoé"}));
}

TEST_F(InputFields, TheLimitCountsCodePoints) {
  field->characterLimit = 3;
  field->Type("é😀a🐉b");
  // é, 😀 and a fill the limit of three although they take seven bytes. The dropped characters
  // notify nobody, hence three changes; setText is cut to the limit as well.
  EXPECT_EQ(field->text(), "é😀a");
  EXPECT_EQ(CodePointCount(field->text()), 3u);
  EXPECT_EQ(changes.size(), 3u);
  field->setText("ñññññ");
  EXPECT_EQ(field->text(), "ñññ");
}

TEST_F(InputFields, BackspaceRemovesOneCodePoint) {
  field->setText("aé😀");
  // setText notifies too, so its entry is removed before the backspaces are counted.
  changes.clear();
  field->Backspace();
  EXPECT_EQ(field->text(), "aé");
  field->Backspace();
  EXPECT_EQ(field->text(), "a");
  field->Backspace();
  field->Backspace();  // nothing left: no notification
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"aé", "a", ""}));
}

TEST_F(InputFields, ControlCharactersAreNotTyped) {
  field->Type("a\n\tb\x7f");
  EXPECT_EQ(field->text(), "ab");
}

// C1 controls (NEL), line and paragraph separators and bidi controls (RLO, LRI, PDI,
// RLM) are no more typed or pasted than the C0 ones; a joiner is (emoji sequences).
TEST_F(InputFields, LayoutControlsAreNotTypedOrPasted) {
  const std::string controls = "\xC2\x85\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAE\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\x8F";
  field->Type("a" + controls + "b");
  EXPECT_EQ(field->text(), "ab");
  // The literal is split before the d because d is a hex digit and would otherwise be read as part
  // of the escape.
  field->Paste(controls + "c\xE2\x80\x8D" "d");
  EXPECT_EQ(field->text(), "abc\xE2\x80\x8D" "d");
}

TEST_F(InputFields, SettingTheSameTextIsNoChange) {
  field->setText("Max");
  field->setText("Max");
  EXPECT_EQ(changes, (std::vector<std::string>{"Max"}));
}

TEST_F(InputFields, BrokenUtf8TypesAsReplacementCharacters) {
  // The length is given explicitly; the string ends in a lead byte whose continuation is absent,
  // which becomes U+FFFD.
  field->Type(std::string("a\xC3", 2));
  EXPECT_EQ(field->text(), "a\xEF\xBF\xBD");
  EXPECT_EQ(CodePointCount(field->text()), 2u);
}

TEST(Utf8, DecodesAndEncodesCodePoints) {
  // One character for each encoded length, from one to four bytes.
  const std::string text = "aé€😀";
  EXPECT_EQ(DecodeUtf8(text), (std::vector<char32_t>{U'a', U'é', U'€', U'😀'}));
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  // Overlong forms, surrogates and stray continuation bytes are one U+FFFD each.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
  // These bytes would encode the surrogate U+D800. Each byte is rejected by itself, so three
  // replacements come out and not one.
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::vector<char32_t>{0xFFFD, 0xFFFD, 0xFFFD}));
  EXPECT_EQ(DecodeUtf8("\x80"), (std::vector<char32_t>{0xFFFD}));
}

TEST(RectTransformBox, ResolvesAnchorsAndEdgeOffsets) {
  RectTransform rect;
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0.5f};
  rect.offsetMin = {10, 20};
  rect.offsetMax = {-10, 0};
  // Each edge is anchor times parent size plus offset: right is 1 * 1280 - 10 = 1270 and top is
  // 0.5 * 720 + 0 = 360.
  const auto box = rect.Resolve({0, 0, 1280, 720});
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 20);
  EXPECT_EQ(box.right, 1270);
  EXPECT_EQ(box.top, 360);
  // The anchor point is (640, 360) and the offset moves the centre to (640, 460). Half of 200 by
  // 50 on each side gives 540 to 740 and 435 to 485.
  rect.SetCentered({0.5f, 0.5f}, {0, 100}, {200, 50});
  const auto centered = rect.Resolve({0, 0, 1280, 720});
  EXPECT_EQ(centered.left, 540);
  EXPECT_EQ(centered.right, 740);
  EXPECT_EQ(centered.bottom, 435);
  EXPECT_EQ(centered.top, 485);
}

}  // namespace
}  // namespace ma
