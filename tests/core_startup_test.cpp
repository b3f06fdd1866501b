/*
 * Starts a whole game over a preference store and checks the player's record, the screens, the
 * round and the count of deaths kept for rating. Preferences written before Start() decide what it
 * loads; afterwards clicks and GameLogic calls change the status, and the tests read the result
 * from the scene it returned. Each store is declared before the CoreGame that holds a pointer to
 * it, so it outlives the game. The screen checks need no frame between a call and its result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <unistd.h>

#include "core/pref_keys.h"
#include "core_fixture.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/sqlite/sqlite_preference_store.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

using test::CoreGame;

// Checks the state that each kind of start must end in: status 0 with the menu on top, while the
// bots behind it already have a level, health and a name. The EXPECT forms let one run report
// every mismatch.
void ExpectMainMenuBehindWhichARoundWaits(const GameScene& s) {
  EXPECT_EQ(s.gameLogic->getGameStatus(), 0);
  EXPECT_TRUE(s.objMainMenu->activeSelf());
  EXPECT_TRUE(s.objUIMonster->activeSelf());
  EXPECT_FALSE(s.objGamePlay->activeSelf());
  EXPECT_FALSE(s.objGameInterface->activeSelf());
  EXPECT_FALSE(s.objEndGameMenu->activeSelf());
  EXPECT_FALSE(s.objRecommendGame->activeSelf());
  EXPECT_FALSE(s.objParticleBubbles->activeSelf());
  for (const EnemyController* bot : s.enemies) {
    EXPECT_GE(bot->botLevel, 1);
    EXPECT_GT(bot->enemyHealth, 0.0f);
    EXPECT_FALSE(bot->txtBarName->text().empty());
    // Six units are measured from the origin because a round puts the player there, so no bot may
    // stand close to that point.
    EXPECT_GE(Distance(bot->gameObject().position(), Vec3{}), 6.0f);
  }
  for (const GameObject* food : s.monsterFood) EXPECT_FALSE(food->activeSelf());
}

// "FirstStart" other than 1 (missing, 0, 2) resets the record before it is loaded.
class FirstStart : public ::testing::TestWithParam<std::optional<std::int64_t>> {};

// The store holds a record worth losing (500 experience, damage 4, the name Bob) before Start(),
// so the zeros and the default name below can only come from the reset.
TEST_P(FirstStart, ResetsTheRecordBeforeLoadingIt) {
  MemoryPreferenceStore prefs;
  // This asks whether the parameter holds a value, not whether the value is nonzero: the 0 case is
  // still written, and only the empty case leaves the key missing.
  if (GetParam()) prefs.SetInt(pref_keys::kFirstStart, *GetParam());
  prefs.SetInt(pref_keys::kDataExp, 500);
  prefs.SetInt(pref_keys::kImproDamage, 4);
  prefs.SetString(pref_keys::kDataName, "Bob");
  CoreGame game(&prefs);
  const GameScene& s = game.Start();
  // The reset leaves the flag at 1, so the next start on this store loads the record instead of
  // clearing it again.
  EXPECT_EQ(prefs.GetInt(pref_keys::kFirstStart), 1);
  EXPECT_EQ(prefs.GetInt(pref_keys::kSettingsSound), 1);
  // The name key is removed, not overwritten, so the "Player" shown below is a default for a
  // missing name.
  EXPECT_FALSE(prefs.HasKey(pref_keys::kDataName));
  EXPECT_EQ(game.player().pExp, 0);
  EXPECT_EQ(game.player().pImprDamage, 0);
  EXPECT_EQ(game.player().plLevel, 1);
  EXPECT_EQ(s.txtPlayerNickName->text(), "Player");
  EXPECT_EQ(game.player().pMaxHealth, 100.0f);
  EXPECT_EQ(game.player().pHealth, 100.0f);
  ExpectMainMenuBehindWhichARoundWaits(s);
}

INSTANTIATE_TEST_SUITE_P(Values, FirstStart,
                         ::testing::Values(std::nullopt, std::optional<std::int64_t>{0}, std::optional<std::int64_t>{2}));

// The level follows from the improvements and not from experience: 1 + damage 1 + health 10 +
// speed 2 = 14, whatever the 500 points say.
TEST(StartUp, AnEstablishedRecordIsLoadedNotReset) {
  MemoryPreferenceStore prefs;
  prefs.SetInt(pref_keys::kFirstStart, 1);
  prefs.SetInt(pref_keys::kDataExp, 500);
  prefs.SetInt(pref_keys::kImproDamage, 1);
  prefs.SetInt(pref_keys::kImproHealth, 10);
  prefs.SetInt(pref_keys::kImproSpeed, 2);
  prefs.SetInt(pref_keys::kSettingsSound, 0);
  prefs.SetString(pref_keys::kDataName, "Bob");
  CoreGame game(&prefs);
  // The health sum below rests on the built-in step of 0.15. With the first monster's 0.12, ten
  // steps would give (0.12 × 10 + 1) × 100 = 220 instead of 250.
  game.UseBuiltInMonsterValues();
  const GameScene& s = game.Start();
  EXPECT_EQ(game.player().pExp, 500);
  EXPECT_EQ(game.player().plLevel, 14);
  EXPECT_EQ(prefs.GetInt(pref_keys::kSettingsSound), 0);
  EXPECT_EQ(s.txtPlayerNickName->text(), "Bob");
  EXPECT_EQ(s.txtPlayerNickNameField->text(), "Bob");
  // The round behind the menu is the player's own: (0.15 × 10 + 1) × 100.
  EXPECT_FLOAT_EQ(game.player().pMaxHealth, 250.0f);
  EXPECT_FLOAT_EQ(game.player().pHealth, 250.0f);
  ExpectMainMenuBehindWhichARoundWaits(s);
}

// Three blocks share one file: a game earns 5 points, a bare store edits the record, and a second
// game loads the edits. Each block ends by destroying its store, so the next one has to read from
// the file and not from memory.
TEST(StartUp, ASecondStartKeepsTheRecordAndLoadsWhatChanged) {
  // The process id keeps test processes running at the same time out of each other's folder, and
  // the removal clears what an earlier process with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("ma_core_second_start_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "prefs.sqlite3";
  {
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    CoreGame game(opened.store.get());
    game.Start();
    EXPECT_EQ(game.player().pExp, 0);
    game.scene.butStartGame->Click();
    game.logic().addPlayerExp(5, GameLogic::typeofReceivedExp::bonus);
    // Quit comes before Commit so that anything the game writes while quitting is part of what is
    // committed.
    game.Quit();
    opened.store->Commit();
  }
  {
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    // A newly opened store gives back the 5 bonus points, which shows that they reached the file
    // before the edits replace them.
    EXPECT_EQ(opened.store->GetInt(pref_keys::kDataExp), 5);
    opened.store->SetInt(pref_keys::kDataExp, 1234);
    opened.store->SetInt(pref_keys::kImproSpeed, 3);
    opened.store->SetInt(pref_keys::kSettingsSound, 0);
    opened.store->SetString(pref_keys::kDataName, "Kim");
    opened.store->Commit();
  }
  {
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    CoreGame game(opened.store.get());
    const GameScene& s = game.Start();
    EXPECT_EQ(game.player().pExp, 1234);
    EXPECT_EQ(game.player().pImprSpeed, 3);
    // Only speed was improved, three times, so the level is 1 + 3 = 4.
    EXPECT_EQ(game.player().plLevel, 4);
    EXPECT_EQ(opened.store->GetInt(pref_keys::kSettingsSound), 0);
    EXPECT_EQ(s.txtPlayerNickName->text(), "Kim");
    ExpectMainMenuBehindWhichARoundWaits(s);
  }
  std::filesystem::remove_all(dir);
}

TEST(GameFlow, PlayButtonStartsARound) {
  CoreGame game;
  const GameScene& s = game.Start();
  // Physics, health, position, angle and boost bar are all moved off their starting values first.
  // Otherwise the checks after the click would pass even if the round reset nothing.
  s.playerPhysics->setSimulated(false);
  game.player().pHealth = 3.0f;
  s.player->setPosition({12.0f, 4.0f, 0.0f});
  game.player().oldAngleRoatate = 10.0f;
  s.objTmpSpeedAvailable->setFillAmount(0.0f);
  ASSERT_TRUE(s.butStartGame->Click());
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  EXPECT_TRUE(s.objGameInterface->activeSelf());
  EXPECT_TRUE(s.objGamePlay->activeSelf());
  EXPECT_TRUE(s.objParticleBubbles->activeSelf());
  EXPECT_FALSE(s.objMainMenu->activeSelf());
  EXPECT_FALSE(s.objUIMonster->activeSelf());
  EXPECT_FALSE(s.objEndGameMenu->activeSelf());
  EXPECT_TRUE(s.playerPhysics->simulated());
  EXPECT_EQ(game.player().pHealth, game.player().pMaxHealth);
  EXPECT_EQ(s.player->position(), Vec3{});
  EXPECT_EQ(game.player().oldAngleRoatate, 90.0f);
  EXPECT_EQ(s.objTmpSpeedAvailable->fillAmount(), 1.0f);
  EXPECT_EQ(game.logic().botCount, static_cast<std::int32_t>(s.bots.size()));
}

// 7 stands for no screen. The call still hides the ones that were showing, but the status stays at
// the running round because the unknown number isn't stored.
TEST(GameFlow, AnUnknownInterfaceHidesEveryScreenAndKeepsTheStatus) {
  CoreGame game;
  const GameScene& s = game.Start();
  s.butStartGame->Click();
  game.logic().showInterface(7);
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  for (const GameObject* screen : {s.objMainMenu, s.objGameInterface, s.objEndGameMenu, s.objUIMonster, s.objGamePlay,
                                   s.objParticleBubbles})
    EXPECT_FALSE(screen->activeSelf()) << screen->name();
}

// Zero health ends the round by itself. Showing the menu afterwards swaps the screens only, so
// code that reads the status still sees an ended round.
TEST(GameFlow, BackToTheMenuAfterDeathKeepsTheEndGameStatus) {
  CoreGame game;
  const GameScene& s = game.Start();
  s.butStartGame->Click();
  game.logic().setPlayerHealth(0.0f);
  game.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
  EXPECT_TRUE(s.objMainMenu->activeSelf());
  EXPECT_FALSE(s.objGamePlay->activeSelf());
}

TEST(GameFlow, RecoverPlayerRestoresHealthInTheSameArena) {
  CoreGame game;
  const GameScene& s = game.Start();
  s.butStartGame->Click();
  s.player->setPosition({3.0f, -2.0f, 0.0f});
  // The positions are copied by value before the death, since s.bots holds pointers and would show
  // only where the bots stand later.
  std::vector<Vec3> bots;
  for (const GameObject* bot : s.bots) bots.push_back(bot->position());
  // Health below zero ends the round just as exactly zero does.
  game.logic().setPlayerHealth(-4.0f);
  ASSERT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
  game.logic().RecoverPlayer();
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  EXPECT_EQ(game.player().pHealth, game.player().pMaxHealth);
  // Equal health and maximum would also hold if both were 0, so this rules that out.
  EXPECT_GT(game.player().pHealth, 0.0f);
  EXPECT_EQ(s.player->position(), (Vec3{3.0f, -2.0f, 0.0f}));
  for (std::size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(s.bots[i]->position(), bots[i]) << i;
  EXPECT_TRUE(s.playerPhysics->simulated());
  EXPECT_FALSE(s.objEndGameMenu->activeSelf());
}

// An empty nextShow or count leaves its key unwritten, which is a different case from a stored 0.
struct RateCase {
  const char* name;
  std::optional<std::int64_t> nextShow;
  std::optional<std::int64_t> count;
  std::int64_t expected;
};

class RatingCounter : public ::testing::TestWithParam<RateCase> {};

// A death adds one while the count is below the stop, which is 15 unless a next showing is stored.
// With 25 stored, 20 becomes 21 and 25 stays; 999 is past the stop and stays too.
TEST_P(RatingCounter, EachDeathCountsUntilTheShowingCountOrRated) {
  const auto& c = GetParam();
  CoreGame game;
  game.Start();
  if (c.nextShow) game.prefs().SetInt(pref_keys::kNextShow, *c.nextShow);
  if (c.count) game.prefs().SetInt(pref_keys::kDataRateShowCount, *c.count);
  // The death handler is called directly, so exactly one death is counted and no round is needed.
  game.player().OnPlayerDeath();
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kDataRateShowCount), c.expected);
}

// The last case holds more than 32 bits can. It ends at 2147483647, the largest signed 32-bit
// value, and as that is past the stop nothing is added that could wrap it round.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingCounter,
    ::testing::Values(RateCase{"first_death", std::nullopt, std::nullopt, 1},
                      RateCase{"counts_up_to_fifteen", std::nullopt, 14, 15},
                      RateCase{"stops_at_fifteen_without_next_show", std::nullopt, 15, 15},
                      RateCase{"rated_stays", std::nullopt, 999, 999},
                      RateCase{"next_show_moves_the_stop", 25, 20, 21},
                      RateCase{"stops_at_next_show", 25, 25, 25},
                      RateCase{"huge_count_saturates", std::nullopt, 9'000'000'000LL, 2147483647LL}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ma
