// The nickname field: the filter of the basic Cyrillic letters on typing, pasting and
// ending the edit, the stored name, and text that is not valid UTF-8; the field's cut
// at whole characters (grapheme clusters); a name from the record shown through the
// same filter and cut wherever it shows.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "hud/Leaderboard.h"
#include "meta/MenuInterfaceController.h"
#include "meta/nickname_filter.h"
#include "platform/base/utf8.h"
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
                      FilterCase{"c1_control", "a\xC2\x85" "b", "a\xC2\x85" "b", "ab"},  // NEL
                      FilterCase{"line_separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9",
                                 "a\xE2\x80\xA8" "b\xE2\x80\xA9", "ab"},
                      FilterCase{"right_to_left_override", "\xE2\x80\xAE" "gnp.exe", "\xE2\x80\xAE" "gnp.exe",
                                 "gnp.exe"},
                      FilterCase{"zero_width_joiner_kept", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
                                 "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
                                 "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"},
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


// --- A name from the record ------------------------------------------------------------

// Characters used below.
const std::string kAcute = "\xCC\x81";                  // U+0301, combining
const std::string kDotBelow = "\xCC\xA3";               // U+0323, combining
const std::string kZwj = "\xE2\x80\x8D";               // U+200D
const std::string kMan = "\xF0\x9F\x91\xA8";          // U+1F468
const std::string kWoman = "\xF0\x9F\x91\xA9";        // U+1F469
const std::string kGirl = "\xF0\x9F\x91\xA7";         // U+1F467
const std::string kFamily = kMan + kZwj + kWoman + kZwj + kGirl;  // five code points, one character
const std::string kFlagFr = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";  // two regional indicators
const std::string kFlagDe = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
const std::string kThumbMedium = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // thumbs up, skin tone
const std::string kHangulGak = "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8";  // three jamo, one syllable

std::string RunOfAs(std::size_t n) { return std::string(n, 'a'); }
// A record that has been set up before (not reset at the start) with this name.
void StoreNickName(PlayerGame& g, const std::string& name) {
  g.core.prefs().SetInt(pref_keys::kFirstStart, 1);
  g.core.prefs().SetString(pref_keys::kDataName, name);
}
std::string RepeatedText(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

struct StoredNameCase {
  const char* name;
  std::string stored;  // the record's bytes
  std::string shown;   // the name as shown; empty: the label shows "Player"
};

void PrintTo(const StoredNameCase& c, std::ostream* os) { *os << c.name; }

class StoredNickName : public ::testing::TestWithParam<StoredNameCase> {};

// The record may hold what the field never lets through: it is shown through the same
// filter and cut as a typed name, on the menu's label and field, over the player's
// monster and on the leaderboard. The record itself is left as it is.
TEST_P(StoredNickName, IsShownThroughTheNameFilter) {
  const StoredNameCase& c = GetParam();
  PlayerGame g;
  StoreNickName(g, c.stored);
  g.Open();
  const std::string label = c.shown.empty() ? "Player" : c.shown;
  EXPECT_EQ(g.scene().txtPlayerNickName->text(), label);
  EXPECT_EQ(g.scene().txtPlayerNickNameField->text(), c.shown);
  EXPECT_EQ(ShownNickName(c.stored), c.shown);

  g.Click("butStartGame");
  g.Frames(2);
  const GameObject* tag = g.world().FindByName("txtPlayerName");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetComponent<Text>()->text(), label);
  const Leaderboard& board = *g.scene().leaderboard;
  const Standing* player = nullptr;
  for (const Standing& s : board.standings())
    if (s.player) player = &s;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name, label);
  EXPECT_EQ(g.core.prefs().GetString(pref_keys::kDataName), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredNickName,
    ::testing::Values(
        StoredNameCase{"plain", "Rex", "Rex"}, StoredNameCase{"empty", "", ""},
        StoredNameCase{"control_characters", std::string("A\x01" "B\0C\x7F" "D\xC2\x85" "E", 10), "ABCDE"},
        StoredNameCase{"escape_sequence", "\x1B[31mRed\x1B[0m", "[31mRed[0m"},
        StoredNameCase{"line_breaks", "Ann\r\nBob\nCy\xE2\x80\xA8" "Di\xE2\x80\xA9", "AnnBobCyDi"},
        StoredNameCase{"right_to_left_override", "Bob\xE2\x80\xAE" "gnp.exe", "Bobgnp.exe"},
        // LRE, PDF, LRI, PDI, RLM, ALM.
        StoredNameCase{"other_bidi_controls",
                       "a\xE2\x80\xAA" "b\xE2\x80\xAC" "c\xE2\x81\xA6" "d\xE2\x81\xA9" "e\xE2\x80\x8F" "f\xD8\x9C" "g",
                       "abcdefg"},
        StoredNameCase{"invalid_utf8", "Bo\xFF\xC0\x80" "b\xE2\x82", "Bob"},
        StoredNameCase{"nothing_but_controls", "\x1B\r\n\xE2\x80\xAE", ""},
        StoredNameCase{"filtered_letters", "Ann\xD0\x96\xD0\xB0", "Ann"},
        StoredNameCase{"markup_as_typed", "<color=red>Bob</color>", "<color=red>Bob</color>"},
        StoredNameCase{"family_kept", "Zo\xC3\xAB " + kFamily, "Zo\xC3\xAB " + kFamily},
        StoredNameCase{"longer_than_the_field", RunOfAs(30), RunOfAs(24)},
        StoredNameCase{"cut_before_a_family", RunOfAs(21) + kFamily, RunOfAs(21)},
        StoredNameCase{"controls_do_not_count", RepeatedText("\xE2\x80\xAE" "a", 24) + "b", RunOfAs(24)}),
    [](const ::testing::TestParamInfo<StoredNameCase>& info) { return std::string(info.param.name); });

// --- The cut at the field's length --------------------------------------------------------

struct CutCase {
  const char* name;
  std::string text;
  std::string cut;  // at 24 code points, at a character boundary
};

const std::vector<CutCase>& CutCases() {
  static const std::vector<CutCase> cases = {
      {"ascii_30", RunOfAs(30), RunOfAs(24)},
      {"ascii_24", RunOfAs(24), RunOfAs(24)},
      {"mark_fits", RunOfAs(22) + "e" + kAcute, RunOfAs(22) + "e" + kAcute},
      {"mark_over_the_boundary", RunOfAs(23) + "e" + kAcute, RunOfAs(23)},
      {"two_marks_over_the_boundary", RunOfAs(22) + "e" + kAcute + kDotBelow, RunOfAs(22)},
      {"family_fits", RunOfAs(19) + kFamily, RunOfAs(19) + kFamily},
      {"family_over_the_boundary", RunOfAs(20) + kFamily + "b", RunOfAs(20)},
      {"family_after_the_boundary", RunOfAs(24) + kFamily, RunOfAs(24)},
      {"flag_over_the_boundary", RunOfAs(23) + kFlagFr, RunOfAs(23)},
      {"flags_in_pairs", RunOfAs(21) + kFlagFr + kFlagDe, RunOfAs(21) + kFlagFr},
      {"twelve_flags", RepeatedText(kFlagFr, 13), RepeatedText(kFlagFr, 12)},
      {"skin_tone", RunOfAs(23) + kThumbMedium, RunOfAs(23)},
      {"hangul_syllable", RunOfAs(22) + kHangulGak, RunOfAs(22)},
      {"one_long_character", "a" + RepeatedText(kAcute, 30), ""},
  };
  return cases;
}

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class NickNameCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(NickNameCut, CutsAtACharacterBoundary) {
  const CutCase& c = GetParam();
  EXPECT_EQ(CutAtGraphemeBoundary(c.text, kNickNameLength), c.cut);
  EXPECT_EQ(ShownNickName(c.text), c.cut);

  // The nickname field: set, pasted, and typed at once (as the automation types),
  // whole characters or none.
  PlayerGame g;
  g.Open();
  InputField& field = *g.scene().txtPlayerNickNameField;
  ASSERT_EQ(field.characterLimit, static_cast<int>(kNickNameLength));
  field.setText(c.text);
  EXPECT_EQ(field.text(), c.cut) << "set";
  field.setText("");
  field.Paste(c.text);
  EXPECT_EQ(field.text(), c.cut) << "pasted";
  field.setText("");
  field.Type(c.text);
  EXPECT_EQ(field.text(), c.cut) << "typed";
  field.EndEdit();
  EXPECT_EQ(g.core.prefs().GetString(pref_keys::kDataName), c.cut);
}

INSTANTIATE_TEST_SUITE_P(Cases, NickNameCut, ::testing::ValuesIn(CutCases()),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// Typing one character at a time: a character that does not fit the rest of the field
// is refused whole, and what was typed before stays.
TEST_F(MenuNickName, ACharacterThatDoesNotFitIsNotTypedInPart) {
  field().BeginEdit();
  field().Type(RunOfAs(20));
  field().Type(kFamily);  // five code points, four left
  EXPECT_EQ(field().text(), RunOfAs(20));
  field().Type(RunOfAs(3));
  field().Type(kFlagFr);  // two code points, one left
  EXPECT_EQ(field().text(), RunOfAs(23));
  field().Type("e");
  field().Type(kAcute);  // a mark typed after its letter: no room left
  EXPECT_EQ(field().text(), RunOfAs(23) + "e");
  field().EndEdit();
  EXPECT_EQ(stored(), RunOfAs(23) + "e");
}

// The leaderboard's shorter cut keeps whole characters too.
TEST(NickNameOnTheLeaderboard, IsShortenedAtACharacterBoundary) {
  PlayerGame g;
  StoreNickName(g, RunOfAs(11) + kFlagFr + "bb");
  g.Play();
  g.player().plLevel = 99;  // first on the board
  g.Frames(2);
  const Leaderboard& board = *g.scene().leaderboard;
  ASSERT_EQ(board.playerRank(), 1u);
  EXPECT_EQ(board.rows[0].name->text(), "1. " + RunOfAs(11) + "\u2026");
}

}  // namespace
}  // namespace ma::test
