// The check of every tuning document: each kind of problem gives one warning naming the
// key, the value given and the value used, and changes nothing the game reads.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/tuning_check.h"
#include "core_fixture.h"
#include "platform/http/config_document.h"
#include "platform/http/file_remote_config_source.h"
#include "app/reports/bot_state.h"
#include "app/reports/core_state.h"
#include "scene/debug_overlay.h"
#include "app/reports/hazard_state.h"
#include "app/reports/meta_state.h"
#include "support/game_process.h"

namespace ma {
namespace {

using nlohmann::json;

struct BadDocument {
  const char* name;
  json doc;
  const char* key;  // the key the warning names
  const char* given;
  const char* used;
  std::vector<const char*> says;  // parts of its message
};

std::vector<BadDocument> BadDocuments() {
  const char* kFormula = "DeathZonesFormulaCoefficients";
  return {
      {"UnknownKey",
       {{"tiemDeathPhase", 4}},
       "tiemDeathPhase",
       "4",
       "nothing",
       {"\"tiemDeathPhase\" is not a tuning key", "did you mean timeDeathPhase?"}},
      {"UnknownKeyInAnotherCase",
       {{"dnaForFoodMonster", 99}},
       "dnaForFoodMonster",
       "99",
       "nothing",
       {"did you mean DNAforFoodMonster?"}},
      {"UnknownKeyNearNothing", {{"speed", 9}}, "speed", "9", "nothing", {"is not a tuning key: ignored (given 9)"}},
      {"TextForAWholeNumber",
       {{kFormula, "0,0,0.08,2"}, {"limitOfZones", "lots"}},
       "limitOfZones",
       "\"lots\"",
       "0",
       {"limitOfZones: \"lots\" is text, not a whole number; used 0"}},
      {"WordForAWholeNumber",
       {{"foodHPfixed", "five"}},
       "foodHPfixed",
       "\"five\"",
       "0",
       {"foodHPfixed: \"five\" is text, not a whole number; used 0"}},
      {"NumberAsText",
       {{"foodHPfixed", "12"}},
       "foodHPfixed",
       "\"12\"",
       "12",
       {"is text, not a whole number; used 12"}},
      {"FractionForAWholeNumber",
       {{"foodHPpercent", 5.5}},
       "foodHPpercent",
       "5.5",
       "5",
       {"is not a whole number; used 5"}},
      {"BooleanForANumber", {{"timeDeathPhase", true}}, "timeDeathPhase", "true", "0", {"is not a number; used 0"}},
      {"ZeroStandsForOne", {{"coefToBiteDamage", "x"}}, "coefToBiteDamage", "\"x\"", "1", {"used 1"}},
      {"NegativePhase",
       {{"timeWarningPhase", -3}},
       "timeWarningPhase",
       "-3",
       "-3",
       {"timeWarningPhase: -3 is outside the sensible range 0 to 60 s; used -3"}},
      {"HugeLimit",
       {{kFormula, "0,0,0.08,2"}, {"limitOfZones", 1000000000}},
       "limitOfZones",
       "1000000000",
       "1000000000",
       {"outside the sensible range 0 to 300 zones"}},
      {"FloatBeyondRange", {{"delayDamageTimer", 1e300}}, "delayDamageTimer", "1e+300", "0", {"used 0"}},
      {"SenseAsText",
       {{"enemyDistanceCoef", "lots"}},
       "enemyDistanceCoef",
       "\"lots\"",
       "0",
       {"enemyDistanceCoef: \"lots\" is text, not a number; used 0"}},
      {"SenseFraction",
       {{"enemyDistanceAttack", 5.5}},
       "enemyDistanceAttack",
       "5.5",
       "5",
       {"enemyDistanceAttack: 5.5 is not a whole number; used 5"}},
      {"SenseNegativeShrink",
       {{"enemyDistancePursuitCoef", -0.1}},
       "enemyDistancePursuitCoef",
       "-0.1",
       "-0.1",
       {"outside the sensible range 0 to 0.5 world units per bot level; used -0.1"}},
      {"SenseBeyondTheArena",
       {{"enemyDistanceEat", 1000}},
       "enemyDistanceEat",
       "1000",
       "1000",
       {"enemyDistanceEat: 1000 is outside the sensible range 0 to 25 world units; used 1000"}},
      {"GroupKeyWithoutTheSwitch",
       {{"DNAforFoodMonster", 99}},
       "baseCostMaxHealth",
       "absent",
       "the values in force",
       {"this key is ignored until the document has baseCostMaxHealth: DNAforFoodMonster (given 99, used 30)"}},
      {"NineGroupKeysWithoutTheSwitch",
       {{"DNAforFoodMonster", 99},
        {"biteButtonTimer", 1},
        {"percentAddDamage", 5},
        {"chanceCriticalDamage", 50},
        {"coefToCriticBiteDamage", 2},
        {"delayShowEndGameButtons", 2},
        {"foodAmountToIncreaseDna", 5},
        {"foodMultiplierToIncreaseDna", 3},
        {"baseCostDamage", "1,2,3"}},
       "baseCostMaxHealth",
       "absent",
       "the values in force",
       {"these 9 keys are ignored until the document has baseCostMaxHealth", "chanceCriticalDamage (given 50, used 10)",
        "baseCostDamage (given \"1,2,3\", used 100,150,200)"}},
      {"EmptySwitch",
       {{"baseCostMaxHealth", ""}, {"percentAddDamage", 5}},
       "baseCostMaxHealth",
       "\"\"",
       "the values in force",
       {"this key is ignored until the document has baseCostMaxHealth"}},
      {"SwitchWithoutItsGroup",
       {{"baseCostMaxHealth", "10,20,30"}},
       "baseCostMaxHealth",
       "\"10,20,30\"",
       "0",
       {"these 14 keys it lacks read as 0", "DNAforFoodMonster (used 0)", "baseCostSpeed (used \"\")"}},
      {"LimitWithoutTheFormula",
       {{"limitOfZones", 20}},
       kFormula,
       "absent",
       "the values in force",
       {"this key is ignored until the document has DeathZonesFormulaCoefficients: limitOfZones (given 20, used 200)"}},
      {"FormulaWithoutItsLimit",
       {{kFormula, "0,0,0.08,2"}},
       kFormula,
       "\"0,0,0.08,2\"",
       "0",
       {"the key it lacks reads as 0", "limitOfZones (used 0)"}},
      {"ListPieceNotANumber",
       {{"StartParameters2", "20,lots,8.5"}},
       "StartParameters2",
       "\"lots\"",
       "0",
       {"StartParameters2: number 2 (base maximum health) \"lots\" is not a whole number; read as 0"}},
      {"ListPieceOutOfRange",
       {{"StartParameters1", "16,0,8"}},
       "StartParameters1",
       "\"0\"",
       "0",
       {"number 2 (base maximum health) 0 is outside the sensible range 1 to 100000 health points; used 0"}},
      {"ListTooShort",
       {{"improCoefficients1", "0.1,0.1"}},
       "improCoefficients1",
       "\"0.1,0.1\"",
       nullptr,
       {"has 2 numbers, 3 expected", "not read"}},
      {"ListNotText",
       {{"startFrequencyValues", json::array({2, 2, 2})}},
       "startFrequencyValues",
       "[2,2,2]",
       "\"2,2,2\"",
       {"is not a text of 3 numbers; used \"2,2,2\""}},
  };
}

// What the game's readers hold after a document, in a small scene started on it.
json ReadersAfter(const json& doc, bool checked) {
  test::CoreGame game;
  if (checked) game.remote.SetChecker([](const json& d) { return CheckTuningDocument(d); });
  EXPECT_TRUE(game.remote.Apply(doc));
  game.Start();
  for (int i = 0; i < 3; ++i) game.world().Step();
  json state = CoreStateJson(game.scene);
  state.update(HazardStateJson(game.scene));
  state.update(BotsStateJson(game.scene));
  state.update(MetaStateJson(game.scene));
  EXPECT_EQ(game.remote.Document(), doc);
  EXPECT_EQ(game.remote.warnings().size(), checked ? 1u : 0u);
  return state;
}

class TuningCheck : public ::testing::TestWithParam<BadDocument> {};

TEST_P(TuningCheck, GivesOneWarningAndChangesNothingElse) {
  const BadDocument& c = GetParam();
  const std::vector<DocumentWarning> warnings = CheckTuningDocument(c.doc);
  ASSERT_EQ(warnings.size(), 1u) << json(c.doc).dump() << (warnings.empty() ? "" : "\n" + warnings[0].message);
  const DocumentWarning& w = warnings[0];
  EXPECT_EQ(w.key, c.key);
  EXPECT_EQ(w.given, c.given);
  if (c.used) {
    EXPECT_EQ(w.used, c.used);
  }
  for (const char* part : c.says)
    EXPECT_NE(w.message.find(part), std::string::npos) << w.message << "\nlacks: " << part;
  EXPECT_EQ(ReadersAfter(c.doc, true), ReadersAfter(c.doc, false));
}

INSTANTIATE_TEST_SUITE_P(Documents, TuningCheck, ::testing::ValuesIn(BadDocuments()),
                         [](const ::testing::TestParamInfo<BadDocument>& info) {
                           return std::string(info.param.name);
                         });

TEST(TuningCheckDocuments, AnEmptyListIsAProblemUnlessItCountsAsAbsent) {
  const std::vector<DocumentWarning> warnings = CheckTuningDocument({{"improCoefficients2", ""}});
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].message.find("number 1 (damage gain per damage level) \"\" is not a number"), std::string::npos)
      << warnings[0].message;
  EXPECT_NE(warnings[1].message.find("has 1 number, 3 expected"), std::string::npos) << warnings[1].message;
  EXPECT_TRUE(CheckTuningDocument({{"baseCostMaxHealth", ""}}).empty()) << "an empty switch with nothing to switch";
}

TEST(TuningCheckDocuments, SchemaLineAndAbsentValuesAreNoProblem) {
  EXPECT_TRUE(CheckTuningDocument({{"$schema", "tuning.schema.json"}}).empty());
  EXPECT_TRUE(CheckTuningDocument({{"timeDeathPhase", nullptr}, {"DNAforFoodMonster", nullptr}}).empty());
  EXPECT_TRUE(CheckTuningDocument({{"DeathZonesFormulaCoefficients", ""}}).empty()) << "empty counts as absent";
  EXPECT_TRUE(CheckTuningDocument(json::object()).empty());
  EXPECT_TRUE(CheckTuningDocument(json::array({1})).empty());
}

// The group's keys that a document without the switch leaves unread are shown with the
// values the group holds now: an earlier document's, once one had baseCostMaxHealth.
TEST(TuningCheckDocuments, UnreadGroupKeysShowTheValuesInForce) {
  test::CoreGame game;
  game.remote.SetChecker([](const json& d) { return CheckTuningDocument(d); });
  game.Start();
  ASSERT_TRUE(game.remote.Apply({{"baseCostMaxHealth", "5,6,7"}, {"DNAforFoodMonster", 44}}));
  ASSERT_TRUE(game.remote.Apply({{"DNAforFoodMonster", 99}, {"baseCostDamage", "1,2,3"}}));
  ASSERT_EQ(game.remote.warnings().size(), 1u);
  const std::string& message = game.remote.warnings()[0].message;
  EXPECT_NE(message.find("DNAforFoodMonster (given 99, used 44)"), std::string::npos) << message;
  EXPECT_NE(message.find("baseCostDamage (given \"1,2,3\", used 0,150,200)"), std::string::npos) << message;
  EXPECT_EQ(game.scene.remoteSettings->GetDNAforFoodMonster(), 44);
}

TEST(TuningCheckDocuments, AHostileDocumentGivesFewShortWarnings) {
  json doc = json::object();
  for (int i = 0; i < 100; ++i) doc["unknown" + std::to_string(i)] = std::string(10'000, 'x');
  doc[std::string(100'000, 'k')] = 1;
  const std::vector<DocumentWarning> warnings = CheckTuningDocument(doc);
  ASSERT_EQ(warnings.size(), kMaxTuningWarnings);
  EXPECT_EQ(warnings.back().message, "and 62 more problems");
  for (const DocumentWarning& w : warnings) EXPECT_LT(w.message.size(), 300u) << w.message;
  // Other characters are escaped: every warning is ASCII.
  const std::vector<DocumentWarning> named = CheckTuningDocument({{"t\u00e9mp\u00e9rature", "\u00e9t\u00e9"}});
  ASSERT_EQ(named.size(), 1u);
  EXPECT_NE(named[0].message.find("\\u00e9"), std::string::npos) << named[0].message;
  for (const char ch : named[0].message) EXPECT_GE(static_cast<signed char>(ch), 0);
}

TEST(TuningCheckDocuments, TheConfigKeepsTheWarningsAndTheOriginOfTheDocumentInForce) {
  RemoteConfig remote;
  EXPECT_EQ(remote.origin().source, "built-in");
  remote.SetChecker([](const json& d) { return CheckTuningDocument(d); });
  remote.Offer({{"tiemDeathPhase", 4}}, DocumentOrigin{"file", "data/tuning.json"});
  ASSERT_TRUE(remote.Poll());
  EXPECT_EQ(remote.origin().source, "file");
  EXPECT_EQ(remote.origin().where, "data/tuning.json");
  ASSERT_EQ(remote.warnings().size(), 1u);
  const std::vector<std::string> lines = TuningOverlayLines(remote);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "tuning: file data/tuning.json, 1 warning");
  EXPECT_NE(lines[1].find("did you mean timeDeathPhase?"), std::string::npos);

  // A clean document clears them; a refused one keeps the document in force.
  EXPECT_FALSE(remote.Apply(json::array()));
  EXPECT_EQ(remote.warnings().size(), 1u);
  ASSERT_TRUE(remote.Apply({{"timeDeathPhase", 4}}));
  EXPECT_TRUE(remote.warnings().empty());
  EXPECT_EQ(remote.origin().source, "direct");
}

TEST(TuningCheckDocuments, TheOverlayShowsTheFirstWarningsAndCountsTheRest) {
  RemoteConfig remote;
  remote.SetChecker([](const json& d) { return CheckTuningDocument(d); });
  json doc = json::object();
  for (int i = 0; i < 12; ++i) doc["k" + std::to_string(i)] = i;
  ASSERT_TRUE(remote.Apply(doc, DocumentOrigin{"automation", ""}));
  const std::vector<std::string> lines = TuningOverlayLines(remote);
  ASSERT_EQ(lines.size(), kOverlayTuningWarnings + 2);
  EXPECT_EQ(lines[0], "tuning: automation, 12 warnings");
  EXPECT_EQ(lines.back(), "  ... 4 more (the log and the tuning command have them all)");

  // A long warning is cut to fit the screen.
  ASSERT_TRUE(remote.Apply({{"baseCostMaxHealth", "1,2,3"}}));
  const std::vector<std::string> cut = TuningOverlayLines(remote);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_GT(remote.warnings()[0].message.size(), 300u);
  EXPECT_EQ(cut[1].size(), 2u + 150u + 3u);
}

TEST(TuningCheckDocuments, SourcesSayWhereTheirDocumentsCameFrom) {
  test::TempDir dir;
  const std::string file = (dir.path() / "tuning.json").string();
  { std::ofstream(file) << R"({"timeDeathPhase": 4})"; }
  RemoteConfig remote;
  FileRemoteConfigOptions options;
  options.worker = false;
  FileRemoteConfigSource source(file, remote, options);
  ASSERT_TRUE(remote.Poll());
  EXPECT_EQ(remote.origin().source, "file");
  EXPECT_EQ(remote.origin().where, file);
  OfferCachedDocument(file, remote);
  ASSERT_TRUE(remote.Poll());
  EXPECT_EQ(remote.origin().source, "cache");
}

TEST(TuningCheckDocuments, AnAddressIsShownWithoutItsPasswordOrQuery) {
  EXPECT_EQ(AddressForDisplay("https://ann:secret@example.test/tuning.json?key=abc#x"),
            "https://example.test/tuning.json");
  EXPECT_EQ(AddressForDisplay("https://example.test/a@b/tuning.json"), "https://example.test/a@b/tuning.json");
  EXPECT_EQ(AddressForDisplay("tuning.json?token=1"), "tuning.json");
  EXPECT_EQ(AddressForDisplay("http://u@host"), "http://host");
}

}  // namespace
}  // namespace ma
