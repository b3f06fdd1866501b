// The nickname field: the filter of the basic Cyrillic letters on typing, pasting and
// ending the edit, the stored name, and text that is not valid UTF-8.

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "meta/MenuInterfaceController.h"
#include "meta/nickname_filter.h"
#include "player_fixture.h"

namespace ma::test {
namespace {

// One text is fed to both functions separately, so afterEnd is what removal makes of the raw text,
// not of afterChange. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct FilterCase {
  const char* name;
  const char* text;
  const char* afterChange;  // DropLastFilteredLetter
  const char* afterEnd;     // RemoveFilteredLetters
};

class NickNameFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NickNameFilter, WorksOnCodePoints) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(DropLastFilteredLetter(c.text), c.afterChange);
  EXPECT_EQ(RemoveFilteredLetters(c.text), c.afterEnd);
}

// The letters from U+0410 to U+044F are filtered; Ё (U+0401) and ё (U+0451) lie just outside and
// pass. For the pasted аб the first function cuts the two bytes of б and leaves а, while the
// second removes both letters. Bytes that form no valid UTF-8 and control characters stay on a
// change and go at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, NickNameFilter,
    ::testing::Values(FilterCase{"empty", "", "", ""}, FilterCase{"latin", "Ann", "Ann", "Ann"},
                      FilterCase{"cyrillic_last", "Ann\xD0\x96", "Ann", "Ann"},                       // Ж
                      FilterCase{"range_ends", "\xD0\x90x\xD1\x8F", "\xD0\x90x", "x"},                // А x я
                      FilterCase{"two_pasted", "Ann\xD0\xB0\xD0\xB1", "Ann\xD0\xB0", "Ann"},          // аб
                      FilterCase{"yo_passes", "\xD0\x81\xD1\x91", "\xD0\x81\xD1\x91", "\xD0\x81\xD1\x91"},  // Ёё
                      FilterCase{"only_last_examined", "\xD0\x96z", "\xD0\x96z", "z"},
                      FilterCase{"invalid_byte_kept_whole_on_change", "Ann\xFF", "Ann\xFF", "Ann"},
                      FilterCase{"cut_sequence", "Ann\xD0", "Ann\xD0", "Ann"},
                      FilterCase{"overlong_slash", "a\xC0\xAF", "a\xC0\xAF", "a"},
                      FilterCase{"control_characters", "a\tb\x7F", "a\tb\x7F", "ab"},
                      FilterCase{"emoji_kept", "Zo\xC3\xAB \xF0\x9F\x90\x99", "Zo\xC3\xAB \xF0\x9F\x90\x99",
                                 "Zo\xC3\xAB \xF0\x9F\x90\x99"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

class MenuNickName : public ::testing::Test {
 protected:
  void SetUp() override { g.Open(); }
  InputField& field() { return *g.scene().txtPlayerNickNameField; }
  std::string stored() { return g.core.prefs().GetString(pref_keys::kDataName); }
  PlayerGame g;
};

TEST_F(MenuNickName, ACyrillicLetterIsDroppedTheMomentItIsTyped) {
  field().BeginEdit();
  field().Type("A");
  field().Type("\xD0\x96");
  EXPECT_EQ(field().text(), "A");
  field().Type("\xD0\x81");  // Ё stays
  EXPECT_EQ(field().text(), "A\xD0\x81");
  field().EndEdit();
  EXPECT_EQ(stored(), "A\xD0\x81");
  EXPECT_EQ(g.scene().txtPlayerNickName->text(), "A\xD0\x81");
}

TEST_F(MenuNickName, TwoPastedLettersAreRemovedWhenTheEditEnds) {
  field().BeginEdit();
  // The paste arrives as one change, so the filter runs once: б goes and а is left for the end of
  // the edit.
  field().Paste("Ann\xD0\xB0\xD0\xB1");
  // The change examines only the last character.
  EXPECT_EQ(field().text(), "Ann\xD0\xB0");
  field().EndEdit();
  EXPECT_EQ(stored(), "Ann");
  EXPECT_EQ(field().text(), "Ann");
  EXPECT_EQ(g.scene().txtPlayerNickName->text(), "Ann");
}

TEST_F(MenuNickName, AnEmptyNameIsStoredEmptyAndShownAsPlayer) {
  field().BeginEdit();
  field().Paste("Bob");
  field().EndEdit();
  // The label must have left its default first, or the last check would pass without any reset.
  ASSERT_EQ(g.scene().txtPlayerNickName->text(), "Bob");
  field().BeginEdit();
  field().Clear();
  field().EndEdit();
  // HasKey tells a stored empty name from one that was never stored.
  EXPECT_TRUE(g.core.prefs().HasKey(pref_keys::kDataName));
  EXPECT_EQ(stored(), "");
  EXPECT_EQ(g.scene().txtPlayerNickName->text(), "Player");
}

TEST_F(MenuNickName, InvalidUtf8IsNeverStoredHalfCut) {
  field().BeginEdit();
  // The length of 4 counts Ann and the lead byte D0, whose second byte is missing.
  field().setText(std::string("Ann\xD0", 4));
  field().EndEdit();
  EXPECT_EQ(stored(), "Ann");
  // E2 82 begins a three-byte character that never gets its third byte. Setting the text runs the
  // change filter too: Ж at the end goes, and the broken bytes in front stay until EndEdit.
  field().setText(std::string("\xE2\x82", 2) + "x\xD0\x96");
  EXPECT_EQ(field().text(), std::string("\xE2\x82", 2) + "x");
  field().EndEdit();
  EXPECT_EQ(stored(), "x");
}

TEST_F(MenuNickName, TheTypedNameIsKeptAfterARestart) {
  // The store outlives both games, and the inner scope destroys the first game before the second
  // one reads the name.
  MemoryPreferenceStore record;
  {
    CoreGame first(&record);
    first.Start();
    InputField& f = *first.scene.txtPlayerNickNameField;
    f.BeginEdit();
    f.Type("Rex");
    f.EndEdit();
  }
  CoreGame second(&record);
  second.Start();
  EXPECT_EQ(second.scene.txtPlayerNickName->text(), "Rex");
  EXPECT_EQ(second.scene.txtPlayerNickNameField->text(), "Rex");
}

}  // namespace
}  // namespace ma::test
