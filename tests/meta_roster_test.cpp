/*
 * Checks how choosing a monster on the menu drives the rest of the game: which panels show, which
 * levels and prices load, which base values apply and what the record keeps. A typical test builds
 * a game, writes stored values or remote lists, calls Start, and then steps through the roster
 * with ButtonLeft and ButtonRight. Order matters here, because stored and remote values take
 * effect at the start or at a later selection, not when they are written. A record without
 * FirstStart is reset by Start, so tests that prepare stored progress call Played first.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "core/All_Variables.h"
#include "core/pref_keys.h"
#include "core_fixture.h"
#include "meta/MenuMonsterController.h"
#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "meta/SkinController.h"
#include "meta/roster_rules.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

using test::CoreGame;

// A record that has been played: FirstStart set, plus what the test adds.
void Played(PreferenceStore& prefs) { prefs.SetInt(pref_keys::kFirstStart, 1); }

// A null object reads as hidden, so an expected false cannot tell a missing panel from an inactive
// one. The object's own flag is read, not that of its parents.
bool Shown(const GameObject* o) { return o && o->activeSelf(); }

// The members are filled by position in PanelsOf, kUsable and the threshold cases, so a reordering
// here has to be repeated in those places.
struct Panels {
  bool monsters, play, buy, lock2, lock3, unlock2, unlock3;
  friend bool operator==(const Panels&, const Panels&) = default;
};

// The buy flag is true only if the list of holders is not empty and every holder is active.
// Starting from the emptiness test keeps an empty list from counting as shown.
Panels PanelsOf(const CoreGame& game) {
  const MonstersManager& m = *game.scene.monstersManager;
  bool buy = !m.buttonsBuy.empty();
  for (const GameObject* holder : m.buttonsBuy) buy = buy && holder->activeSelf();
  return {Shown(m.Monsters),          Shown(m.ButtonPlay),         buy,
          Shown(m.LockSecondMonster), Shown(m.LockThirdMonster),   Shown(m.unlockSecondMonster),
          Shown(m.unlockThirdMonster)};
}

// Lets a failed comparison print the flags by name. It stands in the namespace of Panels so that
// GoogleTest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Panels& p) {
  return os << "monsters " << p.monsters << " play " << p.play << " buy " << p.buy << " lock2 " << p.lock2
            << " lock3 " << p.lock3 << " unlock2 " << p.unlock2 << " unlock3 " << p.unlock3;
}

// The state of a monster that can be played: monster, play button and buy buttons shown, both lock
// and both unlock panels hidden.
constexpr Panels kUsable{true, true, true, false, false, false, false};

TEST(Roster, AFreshStartShowsTheFirstMonsterUsableWithLevelsZero) {
  CoreGame game;
  game.Start();
  const MonstersManager& m = *game.scene.monstersManager;
  EXPECT_EQ(m.currentMonster, 0);
  EXPECT_EQ(m.mainLevel, 1);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kLevel), 1);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kLastMonster), 0);
  EXPECT_EQ(game.player().pImprDamage + game.player().pImprHealth + game.player().pImprSpeed, 0);
  EXPECT_EQ(PanelsOf(game), kUsable);
  EXPECT_EQ(m.buttonsBuy.size(), 3u);
}

// One stored best level, the number of presses to the right from the first monster, and the panels
// expected after the last press.
struct ThresholdCase {
  std::int64_t bestLevel;
  int rightPresses;
  Panels panels;
};

class RosterThresholds : public ::testing::TestWithParam<ThresholdCase> {};

// The best level is stored before Start and must come back unchanged in mainLevel, even though the
// monster looked at may have a lower level of its own.
TEST_P(RosterThresholds, TheBestLevelDecidesLockOrUnlockPanel) {
  const ThresholdCase& c = GetParam();
  CoreGame game;
  Played(game.prefs());
  game.prefs().SetInt(pref_keys::kLevel, c.bestLevel);
  game.Start();
  for (int i = 0; i < c.rightPresses; ++i) game.scene.monstersManager->ButtonRight();
  EXPECT_EQ(PanelsOf(game), c.panels) << "best level " << c.bestLevel;
  EXPECT_EQ(game.scene.monstersManager->mainLevel, c.bestLevel);
}

// The cases sit on both sides of each threshold: 24 still locks the second monster and 25 offers
// its unlocking, 50 still locks the third and 51 offers it. Three presses go 0, 1, 2, 0, so the
// last case is back at the first monster, which needs no unlocking.
INSTANTIATE_TEST_SUITE_P(
    Levels, RosterThresholds,
    ::testing::Values(ThresholdCase{24, 1, {false, false, false, true, false, false, false}},
                      ThresholdCase{25, 1, {false, false, false, false, false, true, false}},
                      ThresholdCase{50, 2, {false, false, false, false, true, false, false}},
                      ThresholdCase{51, 2, {false, false, false, false, false, false, true}},
                      ThresholdCase{51, 3, kUsable}));

TEST(Roster, ALockedMonsterCanBeLookedAtWithItsOwnStartLevelsAndPrices) {
  CoreGame game;
  Played(game.prefs());
  game.prefs().SetInt(pref_keys::kLevel, 24);
  game.Start();
  game.scene.monstersManager->ButtonRight();
  EXPECT_EQ(game.scene.monstersManager->currentMonster, 1);
  EXPECT_EQ(game.player().pImprDamage, 6);
  EXPECT_EQ(game.player().pImprHealth, 6);
  EXPECT_EQ(game.player().pImprSpeed, 6);
  EXPECT_EQ(game.player().pImprFreq, 2);
  // The level is the sum of damage, health and speed plus one: 6 + 6 + 6 + 1 = 19. The frequency
  // of 2 does not count.
  EXPECT_EQ(game.player().plLevel, 19);
  // Looking at it never reaches the threshold.
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kLevel), 24);
  // The exact product is about 384.77, so the price is cut down to a whole number, not rounded to
  // 385.
  EXPECT_EQ(game.scene.shopController->getCostImpro(GameLogic::IMPROVE_SPEED), 384);  // 150 × 1.17^6
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kLastMonster), 1);
}

TEST(Roster, EveryMonstersStartLevelStaysBelowTheFirstThreshold) {
  CoreGame game;
  game.Start();
  for (const MonsterSkin& skin : game.scene.skinController->monsterSkins) {
    ASSERT_EQ(skin.startImproves.size(), 3u);
    // The sum plus one is the level a monster starts with. At 24 or less, merely selecting a
    // monster cannot raise the best level to 25, where the second monster's unlocking opens.
    EXPECT_LE(skin.startImproves[0] + skin.startImproves[1] + skin.startImproves[2] + 1, 24);
  }
}

TEST(Roster, UnlockingByVideoIsRememberedAndTheNextSelectionIsUsableAtOnce) {
  CoreGame game;
  // In editor mode the click below unlocks at once, with no video to wait for.
  game.SetEditor(true);
  Played(game.prefs());
  game.prefs().SetInt(pref_keys::kLevel, 25);
  game.Start();
  MonstersManager& m = *game.scene.monstersManager;
  m.ButtonRight();
  ASSERT_TRUE(Shown(m.unlockSecondMonster));
  GameObject* watch = game.world().FindByName("WatchVideoToUnlockSec", true);
  ASSERT_NE(watch, nullptr);
  ASSERT_TRUE(watch->GetComponent<Button>()->Click());
  EXPECT_EQ(PanelsOf(game), kUsable);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kOpenedSecMonster), 1);
  // The second monster's pictures on the menu's monster.
  EXPECT_EQ(game.scene.menuMonsterController->sprBody->sprite.name.rfind("monster/1/body/", 0), 0u);
  // Two presses go from 1 through 2 to 0, and the next one selects the second monster afresh. Its
  // usable panels then come from the remembered unlock, not from what the click left on screen.
  m.ButtonRight();
  m.ButtonRight();
  EXPECT_EQ(m.currentMonster, 0);
  m.ButtonRight();
  EXPECT_EQ(PanelsOf(game), kUsable);
}

TEST(Roster, WithoutTheEditorTheUnlockWaitsForAVideo) {
  CoreGame game;
  Played(game.prefs());
  game.prefs().SetInt(pref_keys::kLevel, 30);
  game.Start();
  game.scene.monstersManager->ButtonRight();
  // The same request as in the editor test, but here it must leave the panel up and write no key
  // until a video has been watched.
  game.scene.monstersManager->WatchVideoToUnlockSec();
  EXPECT_TRUE(Shown(game.scene.monstersManager->unlockSecondMonster));
  EXPECT_FALSE(game.prefs().HasKey(pref_keys::kOpenedSecMonster));
}

TEST(Roster, CyclingWrapsBothWays) {
  EXPECT_EQ(NextMonster(0), 1);
  EXPECT_EQ(NextMonster(2), 0);
  EXPECT_EQ(PreviousMonster(0), 2);
  EXPECT_EQ(PreviousMonster(1), 0);
  CoreGame game;
  game.Start();
  MonstersManager& m = *game.scene.monstersManager;
  m.ButtonLeft();
  EXPECT_EQ(m.currentMonster, 2);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kLastMonster), 2);
  m.ButtonRight();
  EXPECT_EQ(m.currentMonster, 0);
}

TEST(Roster, SelectingAMonsterWritesItsBaseValuesAndCoefficients) {
  CoreGame game;
  game.Start();
  EXPECT_EQ(All_Variables::Monster(game.world()).standartPlayerDamage, 16);
  EXPECT_EQ(All_Variables::Monster(game.world()).standartMaxHp, 100);
  // The floats are compared exactly, so the expected values are written as float literals; 0.12 as
  // a double would not equal 0.12f.
  EXPECT_EQ(All_Variables::Monster(game.world()).standartSpeed, 8.0f);
  EXPECT_EQ(All_Variables::Monster(game.world()).improDamageCoef, 0.12f);
  game.scene.monstersManager->ButtonRight();
  EXPECT_EQ(All_Variables::Monster(game.world()).standartPlayerDamage, 20);
  EXPECT_EQ(All_Variables::Monster(game.world()).standartMaxHp, 120);
  EXPECT_EQ(All_Variables::Monster(game.world()).standartSpeed, 8.5f);
  EXPECT_EQ(All_Variables::Monster(game.world()).improDamageCoef, 0.13f);
  EXPECT_EQ(All_Variables::Monster(game.world()).improHealthCoef, 0.13f);
  EXPECT_EQ(All_Variables::Monster(game.world()).improSpeedCoef, 0.05f);
  game.scene.monstersManager->ButtonRight();
  EXPECT_EQ(All_Variables::Monster(game.world()).standartPlayerDamage, 25);
  EXPECT_EQ(All_Variables::Monster(game.world()).improDamageCoef, 0.14f);
}

TEST(Roster, RemoteListsTakeEffectAtTheNextSelectionAndAShortListReadsAsItsDefault) {
  CoreGame game;
  game.Start();
  game.remote.Apply({{"StartParameters1", "30,8.5,7"}, {"improCoefficients1", "0.3,0.2"}});
  EXPECT_EQ(All_Variables::Monster(game.world()).standartPlayerDamage, 16);  // not yet
  MonstersManager& m = *game.scene.monstersManager;
  // The first monster is already selected, so the test goes to the second and back to make a new
  // selection of it.
  m.ButtonRight();
  m.ButtonLeft();
  EXPECT_EQ(All_Variables::Monster(game.world()).standartPlayerDamage, 30);
  EXPECT_EQ(All_Variables::Monster(game.world()).standartMaxHp, 0);  // "8.5" is no whole number
  EXPECT_EQ(All_Variables::Monster(game.world()).standartSpeed, 7.0f);
  // Two coefficients: the first monster's default ones, not the second monster's.
  EXPECT_EQ(All_Variables::Monster(game.world()).improDamageCoef, 0.12f);
  EXPECT_EQ(All_Variables::Monster(game.world()).improHealthCoef, 0.12f);
  EXPECT_EQ(All_Variables::Monster(game.world()).improSpeedCoef, 0.05f);
}

// Routes spdlog's warnings to a list for the life of the object.
class RosterWarnings {
 public:
  // The old logger is saved before the default one is replaced. That default is shared by the
  // whole process, so anything logged through it meanwhile lands in this stream.
  RosterWarnings() : previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
    // Level, bar, message: About relies on this form when it looks for lines that begin with
    // "warning|".
    sink->set_pattern("%l|%v");
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("roster-capture", sink));
  }
  // Restoring the logger comes before the members are destroyed, so the default logger no longer
  // writes to the stream when it goes away.
  ~RosterWarnings() { spdlog::set_default_logger(previous_); }
  // The sink keeps a reference to this object's own stream, so the object must stay the only one
  // of its kind and in its place.
  RosterWarnings(const RosterWarnings&) = delete;
  RosterWarnings& operator=(const RosterWarnings&) = delete;
  // The warnings that name the key.
  int About(const std::string& key) const {
    // Works on a copy of the captured text, so counting does not use it up and may be repeated.
    std::istringstream in(stream_.str());
    int count = 0;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("warning|", 0) == 0 && line.find(key) != std::string::npos) ++count;
    return count;
  }

 private:
  std::shared_ptr<spdlog::logger> previous_;
  std::ostringstream stream_;
};

// A list with fewer than three values reads as its key's built-in default, with one
// warning: the first monster gets its own values back (16, 100, 8; 0.12, 0.12, 0.05),
// never those of the second monster shown before it (20, 120, 8.5; 0.13, 0.13, 0.05).
TEST(Roster, AShortListFallsBackToItsKeysDefaultNotToTheMonsterShownBefore) {
  // Lists of two values, one value and none, for the base values, and a list of two for the
  // coefficients.
  const std::pair<const char*, const char*> cases[] = {{"StartParameters1", "16,100"},
                                                       {"StartParameters1", "30"},
                                                       {"StartParameters1", ""},
                                                       {"improCoefficients1", "0.3,0.2"}};
  for (const auto& [key, list] : cases) {
    SCOPED_TRACE(std::string(key) + " = '" + list + "'");
    CoreGame game;
    game.Start();
    MonstersManager& m = *game.scene.monstersManager;
    // The second monster is shown first so that its values are the ones in force; if a short list
    // left them untouched, the checks below would find 20 instead of 16.
    m.ButtonRight();
    ASSERT_EQ(All_Variables::Monster(game.world()).standartPlayerDamage, 20);
    // Capturing begins after the start, so the count covers just the new list and the selection
    // that reads it.
    RosterWarnings warnings;
    game.remote.Apply({{key, list}});
    m.ButtonLeft();
    ASSERT_EQ(m.currentMonster, 0);
    EXPECT_EQ(All_Variables::Monster(game.world()).standartPlayerDamage, 16);
    EXPECT_EQ(All_Variables::Monster(game.world()).standartMaxHp, 100);
    EXPECT_EQ(All_Variables::Monster(game.world()).standartSpeed, 8.0f);
    EXPECT_EQ(All_Variables::Monster(game.world()).improDamageCoef, 0.12f);
    EXPECT_EQ(All_Variables::Monster(game.world()).improHealthCoef, 0.12f);
    EXPECT_EQ(All_Variables::Monster(game.world()).improSpeedCoef, 0.05f);
    EXPECT_EQ(warnings.About(key), 1);
  }
}

// The start frequencies too: a short list gives every monster the default start.
TEST(Roster, AShortStartFrequencyListFallsBackToItsDefault) {
  CoreGame game;
  Played(game.prefs());
  game.remote.Apply({{"startFrequencyValues", "1,2,5"}});
  game.Start();
  MonstersManager& m = *game.scene.monstersManager;
  // Makes sure the full list was in force, so that the 2 expected later is a real change from 5.
  ASSERT_EQ(m.arrStartFreq[2], 5.0f);
  game.remote.Apply({{"startFrequencyValues", "1,4"}});
  m.ButtonLeft();  // the next selection applies it
  // The short list is dropped as a whole: its 1 and 4 are not used for the first two monsters
  // either.
  EXPECT_EQ(m.arrStartFreq, (std::array<float, 3>{2.0f, 2.0f, 2.0f}));
  // The third monster is left and selected again, so that its frequency is loaded from the new
  // start values.
  m.ButtonRight();
  m.ButtonLeft();
  EXPECT_EQ(game.player().pImprFreq, 2);
}

TEST(Roster, TheThirdMonstersFrequencyComesFromItsKeyOrTheRemoteStartValues) {
  CoreGame game;
  Played(game.prefs());
  game.remote.Apply({{"startFrequencyValues", "1,2,5"}});
  game.Start();
  MonstersManager& m = *game.scene.monstersManager;
  m.ButtonLeft();
  // Nothing is stored for this monster yet, so the third value of the remote list is used.
  EXPECT_EQ(game.player().pImprFreq, 5);
  m.ButtonRight();
  // Written while the first monster is selected; the return to the third reads them, and the
  // stored 9 wins over the remote 5.
  game.prefs().SetInt(pref_keys::kImproDamage3, 3);
  game.prefs().SetInt(pref_keys::kImproFreq3, 9);
  m.ButtonLeft();
  EXPECT_EQ(game.player().pImprDamage, 3);
  EXPECT_EQ(game.player().pImprFreq, 9);
}

TEST(Roster, LevelsAreSavedUnderTheSelectedMonster) {
  CoreGame game;
  game.Start();
  MonstersManager& m = *game.scene.monstersManager;
  m.ButtonRight();
  // Setting the experience also saves the levels, here the second monster's start value of 6,
  // under that monster's key and not the first one's.
  game.logic().setPlayerExp(1000);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kImproDamage2), 6);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kImproDamage), 0);
  // The level is set directly on the player and saved while the second monster is still selected,
  // so that it lands under that monster's keys.
  game.player().pImprSpeed = 9;
  game.logic().savePlayerData();
  m.ButtonLeft();
  EXPECT_EQ(game.player().pImprSpeed, 0);
  m.ButtonRight();
  EXPECT_EQ(game.player().pImprSpeed, 9);
}

TEST(Roster, AStoredMonsterOutsideTheRosterFallsBackToTheFirst) {
  // The first index past the roster, one below it, and a number too large for 32 bits. The
  // fallback must also be written back to the record.
  for (std::int64_t stored : {std::int64_t{3}, std::int64_t{-1}, std::int64_t{1} << 40}) {
    CoreGame game;
    Played(game.prefs());
    game.prefs().SetInt(pref_keys::kLastMonster, stored);
    game.Start();
    EXPECT_EQ(game.scene.monstersManager->currentMonster, 0) << stored;
    EXPECT_EQ(game.prefs().GetInt(pref_keys::kLastMonster), 0);
    EXPECT_EQ(PanelsOf(game), kUsable);
    EXPECT_EQ(game.scene.menuMonsterController->sprBody->sprite.name, "monster/0/body/0");
  }
}

TEST(Roster, ARecordThatIsResetAtStartUpBeginsWithTheFirstMonster) {
  CoreGame game;
  // FirstStart is left out on purpose: Start then resets the record, so neither the stored
  // selection nor the third monster's level survives.
  game.prefs().SetInt(pref_keys::kLastMonster, 2);
  game.prefs().SetInt(pref_keys::kImproDamage3, 9);
  game.Start();
  EXPECT_EQ(game.scene.monstersManager->currentMonster, 0);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kLastMonster), 0);
  EXPECT_EQ(game.player().plLevel, 1);
  EXPECT_EQ(PanelsOf(game), kUsable);
  EXPECT_FALSE(game.prefs().HasKey(pref_keys::kImproDamage3));
}

TEST(Roster, TheLastSelectionComesBackAfterARestart) {
  // The store is declared outside both games, so it outlives the first one and hands its contents
  // to the second.
  MemoryPreferenceStore prefs;
  {
    CoreGame game(&prefs);
    game.Start();
    game.scene.monstersManager->ButtonLeft();
  }
  CoreGame again(&prefs);
  again.Start();
  EXPECT_EQ(again.scene.monstersManager->currentMonster, 2);
  // The best level is still far below 51, so the third monster comes back selected but locked.
  EXPECT_TRUE(Shown(again.scene.monstersManager->LockThirdMonster));
}

// Spaces around a number are ignored and a minus sign is kept. Text that is no whole number, or
// one too large for an int, reads as 0 and is not cut to the nearest valid value.
TEST(RosterRules, ListsReadAsTheRosterReadsThem) {
  EXPECT_EQ(ReadListInt("16"), 16);
  EXPECT_EQ(ReadListInt(" 16 "), 16);
  EXPECT_EQ(ReadListInt("8.5"), 0);
  EXPECT_EQ(ReadListInt("abc"), 0);
  EXPECT_EQ(ReadListInt("99999999999"), 0);
  EXPECT_EQ(ReadListInt("-4"), -4);
}

}  // namespace
}  // namespace ma
