/*
 * Checks what the player keeps between rounds: improvement levels, the level counted from them,
 * the DNA balance and the nickname, as the logic holds them and as the preference store saves
 * them. The tests call GameLogic after Start and read the results through its getters, the player,
 * the scene's labels and game.prefs(). Setting an improvement only changes memory; adding DNA
 * writes the store. The load test fills a store before the game is built on it, because stored
 * values are read and clamped while the game starts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "core/pref_keys.h"
#include "core_fixture.h"
#include "platform/base/utf8.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

using test::CoreGame;
using Exp = GameLogic::typeofReceivedExp;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct ImproveCase {
  std::int32_t kind;
  std::int32_t level;
  bool accepted;
};

class SetPlayerImprove : public ::testing::TestWithParam<ImproveCase> {};

TEST_P(SetPlayerImprove, TakesLevelsZeroToSeventeenOfTheFourKinds) {
  const auto& c = GetParam();
  CoreGame game;
  game.Start();
  // All four kinds begin at 5, so a refused call, a clamped level or a write to the wrong kind
  // each shows: for kind 1 and level 18 all four must still read 5.
  for (std::int32_t k = 1; k <= 4; ++k) game.logic().setPlayerImprove(k, 5);
  game.logic().setPlayerImprove(c.kind, c.level);
  for (std::int32_t k = 1; k <= 4; ++k)
    EXPECT_EQ(game.logic().getPlayerImprove(k), (c.accepted && k == c.kind) ? c.level : 5) << "kind " << k;
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kImproDamage), 0);  // not saved
}

INSTANTIATE_TEST_SUITE_P(Cases, SetPlayerImprove,
                         ::testing::Values(ImproveCase{1, 17, true}, ImproveCase{1, 18, false}, ImproveCase{1, -1, false},
                                           ImproveCase{1, 0, true}, ImproveCase{2, 9, true}, ImproveCase{3, 17, true},
                                           ImproveCase{4, 2, true}, ImproveCase{5, 3, false}, ImproveCase{0, 3, false}));

TEST(PlayerProgression, UnknownKindsReadMinusOne) {
  CoreGame game;
  game.Start();
  EXPECT_EQ(game.logic().getPlayerImprove(5), -1);
  EXPECT_EQ(game.logic().getPlayerImprove(0), -1);
}

TEST(PlayerProgression, LevelIsTheSumOfDamageHealthAndSpeedPlusOne) {
  CoreGame game;
  game.Start();
  // Damage 1, health 0 and speed 2 give 1 + 0 + 2 + 1 = 4; the frequency of 9 is left out. With
  // all three at 17 the result is 52, which is maxLevel. countedPlayerLevel runs before each read
  // so that the level reflects the new values.
  game.logic().setPlayerImprove(GameLogic::IMPROVE_DAMAGE, 1);
  game.logic().setPlayerImprove(GameLogic::IMPROVE_SPEED, 2);
  game.logic().setPlayerImprove(GameLogic::IMPROVE_FREQUENCY, 9);
  game.logic().countedPlayerLevel();
  EXPECT_EQ(game.logic().getPlayerLevel(), 4);
  for (std::int32_t k = 1; k <= 3; ++k) game.logic().setPlayerImprove(k, 17);
  game.logic().countedPlayerLevel();
  EXPECT_EQ(game.logic().getPlayerLevel(), All_Variables::maxLevel);
}

struct ExpCase {
  const char* name;
  std::int32_t start;
  std::int32_t amount;
  Exp source;
  std::int32_t expected;
};

class AddPlayerExp : public ::testing::TestWithParam<ExpCase> {};

TEST_P(AddPlayerExp, FoodCountsTwiceAndEveryGainIsSaved) {
  const auto& c = GetParam();
  CoreGame game;
  game.Start();
  game.logic().setPlayerImprove(GameLogic::IMPROVE_HEALTH, 3);
  game.logic().setPlayerImprove(GameLogic::IMPROVE_FREQUENCY, 2);
  // Written straight to the field, as setPlayerExp would save it. What the store holds below
  // therefore comes from addPlayerExp, which also writes out the improvement levels set above.
  game.player().pExp = c.start;
  game.logic().addPlayerExp(c.amount, c.source);
  EXPECT_EQ(game.logic().getPlayerExp(), c.expected);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kDataExp), c.expected);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kImproHealth), 3);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kImproFreq), 2);
  EXPECT_FALSE(game.prefs().HasKey(pref_keys::kImproHealth2));
}

// Food doubles the amount before adding: 10 + 2 x 30 = 70. Neither the doubling nor the sum may
// wrap: twice kMax doesn't fit 32 bits and ends at kMax. Twice -1,000,000,000 does fit, but 1352
// minus 2,000,000,000 is below zero and ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddPlayerExp,
    ::testing::Values(ExpCase{"food_doubles", 10, 30, Exp::food, 70}, ExpCase{"bonus_does_not", 10, 30, Exp::bonus, 40},
                      ExpCase{"purchase_does_not", 0, 30, Exp::purchase, 30},
                      ExpCase{"sum_saturates_at_the_top", kMax - 10, 30, Exp::food, kMax},
                      ExpCase{"doubling_saturates", 0, kMax, Exp::food, kMax},
                      // Tuning can make a gain negative (DNAforFoodMonster of -1e9): DNA stops at 0.
                      ExpCase{"negative_doubling_stops_at_zero", 5, kMin, Exp::food, 0},
                      ExpCase{"negative_gain_stops_at_zero", 1352, -1'000'000'000, Exp::food, 0},
                      ExpCase{"negative_bonus_takes_what_it_says", 1352, -352, Exp::bonus, 1000}),
    [](const ::testing::TestParamInfo<ExpCase>& info) { return std::string(info.param.name); });

TEST(PlayerProgression, SetPlayerExpSavesTheBalance) {
  CoreGame game;
  game.Start();
  game.logic().setPlayerExp(321);
  EXPECT_EQ(game.logic().getPlayerExp(), 321);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kDataExp), 321);
  game.logic().setPlayerExp(-40);
  EXPECT_EQ(game.logic().getPlayerExp(), 0);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kDataExp), 0);
}

TEST(PlayerProgression, LoadClampsStoredValuesToTheirRanges) {
  struct Case {
    const char* name;
    std::int64_t exp, damage, health, speed, freq;
    std::int32_t wantExp, wantDamage, wantHealth, wantSpeed, wantFreq;
  };
  // Clamping has to come before the cut to 32 bits. Cut first, 5,000,000,000 would become
  // 705,032,704 instead of kMax, and a speed of 7,000,000,000 would turn negative and end at 0
  // instead of 17.
  const Case cases[] = {
      {"beyond 32 bits", 5'000'000'000LL, 40, -3, 7'000'000'000LL, 6, kMax, 17, 0, 17, 6},
      {"negative", -2'000'000'000LL, -10, -10, -1, -7'000'000'000LL, 0, 0, 0, 0, 0},
      {"in range", 1352, 0, 17, 5, 17, 1352, 0, 17, 5, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPreferenceStore prefs;
    prefs.SetInt(pref_keys::kFirstStart, 1);
    prefs.SetInt(pref_keys::kDataExp, c.exp);
    prefs.SetInt(pref_keys::kImproDamage, c.damage);
    prefs.SetInt(pref_keys::kImproHealth, c.health);
    prefs.SetInt(pref_keys::kImproSpeed, c.speed);
    prefs.SetInt(pref_keys::kImproFreq, c.freq);
    CoreGame game(&prefs);
    game.Start();
    EXPECT_EQ(game.player().pExp, c.wantExp);
    EXPECT_EQ(game.player().pImprDamage, c.wantDamage);
    EXPECT_EQ(game.player().pImprHealth, c.wantHealth);
    EXPECT_EQ(game.player().pImprSpeed, c.wantSpeed);
    EXPECT_EQ(game.player().pImprFreq, c.wantFreq);
    // Frequency doesn't count: the first row gives 17 + 0 + 17 + 1 = 35.
    EXPECT_EQ(game.player().plLevel, c.wantDamage + c.wantHealth + c.wantSpeed + 1);
    // A round starts and stays running: the player is alive at full health.
    for (EnemyController* bot : game.scene.enemies) EXPECT_GE(bot->botLevel, 1);
    game.scene.butStartGame->Click();
    for (int i = 0; i < 10; ++i) game.world().Step();
    EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
    EXPECT_GE(game.player().pMaxHealth, 1.0f);
    EXPECT_GT(game.player().pHealth, 0.0f);
  }
}

TEST(PlayerProgression, RemovePlayerDataLeavesExactlyTheResetKeys) {
  CoreGame game;
  game.Start();
  PreferenceStore& prefs = game.prefs();
  for (const char* key : {pref_keys::kDataName, pref_keys::kImproDamage2, pref_keys::kLastMonster, pref_keys::kLevel,
                          pref_keys::kOpenedSecMonster, pref_keys::kNextShow, pref_keys::kTimeAfterLastlevel})
    prefs.SetInt(key, 9);
  // A made-up key shows that the whole store is cleared, not just a list of known keys.
  prefs.SetString("anything", "else");
  prefs.SetInt(pref_keys::kDataExp, 777);
  game.logic().removePlayerData();
  // The whole map is compared, so a key too many fails as well as one missing. The names are spelt
  // out, so a constant whose text changes shows here.
  const std::map<std::string, PrefValue> expected = {
      {"Settings_Sound", PrefValue{std::int64_t{1}}}, {"Impro_Damage", PrefValue{std::int64_t{0}}},
      {"Impro_Health", PrefValue{std::int64_t{0}}},   {"Impro_Speed", PrefValue{std::int64_t{0}}},
      {"Data_Exp", PrefValue{std::int64_t{0}}},       {"FirstStart", PrefValue{std::int64_t{1}}},
  };
  EXPECT_EQ(prefs.All(), expected);
}

struct NickCase {
  const char* name;
  const char* stored;  // nullptr: no key
  const char* shown;
};

class NickName : public ::testing::TestWithParam<NickCase> {};

TEST_P(NickName, LabelShowsTheStoredNameAsTyped) {
  const auto& c = GetParam();
  CoreGame game;
  game.Start();
  if (c.stored) game.prefs().SetString(pref_keys::kDataName, c.stored);
  game.logic().updateNickName();
  const Text& label = *game.scene.txtPlayerNickName;
  EXPECT_EQ(label.text(), c.shown);
  // A single run in the label's own colour proves that tags in a name stay plain text; a parsed
  // colour tag would change the runs.
  ASSERT_EQ(label.runs().size(), 1u);
  EXPECT_EQ(label.runs()[0].text, c.shown);
  EXPECT_EQ(label.runs()[0].color, label.color);
  // The edit field gets no fallback: without a stored name it stays blank while the label says
  // Player.
  EXPECT_EQ(game.scene.txtPlayerNickNameField->text(), c.stored ? c.stored : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, NickName,
                         ::testing::Values(NickCase{"no_name", nullptr, "Player"}, NickCase{"empty", "", "Player"},
                                           NickCase{"blanks_only", "   ", "   "}, NickCase{"plain", "Bob", "Bob"},
                                           NickCase{"markup_is_not_interpreted", "<color=red>Bob</color>",
                                                    "<color=red>Bob</color>"},
                                           NickCase{"size_tag", "<size=90>x", "<size=90>x"},
                                           NickCase{"unicode", "Zoë 🐙", "Zoë 🐙"}),
                         [](const ::testing::TestParamInfo<NickCase>& info) { return std::string(info.param.name); });

// A damaged record's bytes reach the screen through the name's filter, which leaves
// invalid sequences out, as it does for a typed name; the record keeps them.
TEST(NickNameFromADamagedRecord, InvalidSequencesAreLeftOut) {
  CoreGame game;
  game.Start();
  // FF never occurs in UTF-8, C0 80 is an overlong form and E2 82 lacks its third byte, so Bo and
  // b remain. The literal is split because a hex escape would take the following b as another
  // digit.
  game.prefs().SetString(pref_keys::kDataName, "Bo\xFF\xC0\x80" "b\xE2\x82");
  game.logic().updateNickName();
  const std::string shown = "Bob";
  EXPECT_EQ(game.scene.txtPlayerNickName->text(), shown);
  EXPECT_EQ(game.scene.txtPlayerNickNameField->text(), shown);
  EXPECT_EQ(game.prefs().GetString(pref_keys::kDataName), "Bo\xFF\xC0\x80" "b\xE2\x82");
}

}  // namespace
}  // namespace ma
