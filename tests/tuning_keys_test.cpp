// The table of tuning keys: every key the game reads is in it, the designer's reference
// and the JSON Schema in the repository are the ones it makes, and its own values pass
// its check.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/tuning_docs.h"
#include "core/remote_keys.h"
#include "core/tuning_check.h"
#include "core/tuning_keys.h"
#include "core_fixture.h"
#include "platform/http/config_document.h"

namespace ma {
namespace {

using nlohmann::json;

std::string SourceFile(const char* relative) {
  std::ifstream in(std::filesystem::path(MA_SOURCE_DIR) / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every key of the table at the value the game uses without it.
json DocumentOfBuiltInValues() {
  json doc = json::object();
  for (const TuningKey& key : TuningKeys()) {
    if (key.form == TuningForm::List) doc[key.name] = key.without;
    else doc[key.name] = json::parse(key.without);
  }
  return doc;
}

TEST(TuningKeys, TheTableHoldsEveryRemoteKeyOnceInItsOrder) {
  ASSERT_EQ(TuningKeys().size(), remote_keys::kAll.size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < TuningKeys().size(); ++i) {
    EXPECT_STREQ(TuningKeys()[i].name, remote_keys::kAll[i]);
    names.insert(TuningKeys()[i].name);
  }
  EXPECT_EQ(names.size(), TuningKeys().size());
}

TEST(TuningKeys, EveryRowSaysWhatItIsAndWhoReadsIt) {
  for (const TuningKey& key : TuningKeys()) {
    SCOPED_TRACE(key.name);
    EXPECT_NE(std::string(key.meaning), "");
    EXPECT_NE(std::string(key.reader), "");
    EXPECT_NE(std::string(key.when), "");
    if (key.form == TuningForm::List) {
      EXPECT_GT(key.pieceCount, 0u);
      EXPECT_NE(key.otherLength, nullptr);
      for (std::size_t i = 0; i < key.pieceCount; ++i) EXPECT_LE(key.pieces[i].range.min, key.pieces[i].range.max);
    } else {
      EXPECT_EQ(key.pieceCount, 0u);
      EXPECT_LE(key.range.min, key.range.max);
    }
    if (key.switchKey) {
      EXPECT_NE(FindTuningKey(key.switchKey), nullptr);
    }
  }
  // The end-of-round panel keeps its delay within 0..30 s.
  const TuningKey* delay = FindTuningKey(remote_keys::kDelayShowEndGameButtons);
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(delay->range.max, 30.0);
  EXPECT_TRUE(delay->clamped);
}

// docs/tuning.md without the lines between the marks of the search table, which are
// written by hand (the table of a tuning search).
std::string WithoutSearchTable(const std::string& text) {
  const std::string begin = std::string(kTuningSearchTableBegin) + "\n";
  const std::size_t from = text.find(begin);
  const std::size_t to = text.find(kTuningSearchTableEnd);
  if (from == std::string::npos || to == std::string::npos || to < from) return text;
  return text.substr(0, from + begin.size()) + text.substr(to);
}

TEST(TuningKeys, TheSearchTableOfTheReferenceIsTheOnlyPartLeftOutOfItsCheck) {
  const std::string made = TuningReferenceMarkdown();
  const std::size_t end = made.find(kTuningSearchTableEnd);
  ASSERT_NE(end, std::string::npos);
  const std::string filled = made.substr(0, end) + "| rank | score |\n|---|---|\n| 1 | 0 |\n" + made.substr(end);
  EXPECT_EQ(WithoutSearchTable(filled), made);
  // Text outside the marks still counts.
  EXPECT_NE(WithoutSearchTable(filled + "stale line\n"), made);
  EXPECT_NE(WithoutSearchTable("stale line\n" + filled), made);
}

// docs/tuning.md and data/tuning.schema.json are made by scripts/make-tuning-docs.
TEST(TuningKeys, TheReferenceAndTheSchemaInTheRepositoryAreTheTablesOwn) {
  EXPECT_EQ(WithoutSearchTable(SourceFile("docs/tuning.md")), TuningReferenceMarkdown())
      << "docs/tuning.md differs from the table: run scripts/make-tuning-docs";
  EXPECT_EQ(SourceFile("data/tuning.schema.json"), TuningSchemaJson())
      << "data/tuning.schema.json differs from the table: run scripts/make-tuning-docs";
}

TEST(TuningKeys, TheSchemaNamesEveryKeyWithItsFormAndSwitch) {
  const json schema = json::parse(TuningSchemaJson());
  EXPECT_EQ(schema["additionalProperties"], false);
  EXPECT_TRUE(schema["properties"].contains("$schema"));
  EXPECT_EQ(schema["properties"].size(), TuningKeys().size() + 1);
  for (const TuningKey& key : TuningKeys()) {
    SCOPED_TRACE(key.name);
    const json& p = schema["properties"][key.name];
    const char* type = key.form == TuningForm::List ? "string" : key.form == TuningForm::Integer ? "integer" : "number";
    EXPECT_EQ(p["type"], type);
    if (key.form != TuningForm::List) {
      EXPECT_EQ(p["minimum"].get<double>(), key.range.min);
      EXPECT_EQ(p["maximum"].get<double>(), key.range.max);
    } else {
      // Each number of a list with its own range and form, as the check reads it.
      ASSERT_EQ(p["x-numbers"].size(), key.pieceCount);
      for (std::size_t i = 0; i < key.pieceCount; ++i) {
        const json& n = p["x-numbers"][i];
        EXPECT_EQ(n["name"], key.pieces[i].name);
        EXPECT_EQ(n["type"], key.pieces[i].integer ? "integer" : "number");
        EXPECT_EQ(n["minimum"].get<double>(), key.pieces[i].range.min);
        EXPECT_EQ(n["maximum"].get<double>(), key.pieces[i].range.max);
      }
    }
    EXPECT_EQ(schema["dependentRequired"].contains(key.name), key.switchKey != nullptr);
  }
}

TEST(TuningKeys, TheValuesWithoutTheKeysPassTheCheck) {
  for (const DocumentWarning& w : CheckTuningDocument(DocumentOfBuiltInValues())) ADD_FAILURE() << w.message;
}

TEST(TuningKeys, TheShippedTuningPassesTheCheck) {
  const ParsedDocument shipped = ParseConfigDocument(SourceFile("data/tuning.json"));
  ASSERT_TRUE(shipped.doc) << shipped.error;
  EXPECT_EQ(shipped.doc->value("$schema", ""), "tuning.schema.json");
  for (const DocumentWarning& w : CheckTuningDocument(*shipped.doc)) ADD_FAILURE() << w.message;
}

// The names a small scene looks up when it starts, plays a round with zones coming and
// going, and hears a new document, when only `known` may be looked up.
std::vector<std::string> LookupsOutside(const std::vector<std::string>& known) {
  test::CoreGame game;
  game.remote.SetKnownKeys(known);
  EXPECT_TRUE(game.remote.Apply(DocumentOfBuiltInValues()));
  game.Start();
  game.logic().startNewGame();
  for (int i = 0; i < 30; ++i) game.world().Step();
  json next = DocumentOfBuiltInValues();
  next[remote_keys::kTimeDeathPhase] = 0.5;
  EXPECT_TRUE(game.remote.Apply(next));
  for (int i = 0; i < 30; ++i) game.world().Step();
  return game.remote.unknownLookups();
}

// Every reader of the game takes its key from the table: the scene looks up no other
// name, and each key of the table is looked up (take one out and it shows).
TEST(TuningKeys, TheGameLooksUpEveryNameOfTheTableAndNoOther) {
  EXPECT_EQ(LookupsOutside(TuningKeyNames()), std::vector<std::string>{});
  for (const TuningKey& key : TuningKeys()) {
    std::vector<std::string> known = TuningKeyNames();
    known.erase(std::find(known.begin(), known.end(), key.name));
    EXPECT_EQ(LookupsOutside(known), std::vector<std::string>{key.name});
  }

  // A lookup outside the table is remembered once; the value still reads.
  RemoteConfig remote;
  remote.SetKnownKeys(TuningKeyNames());
  ASSERT_TRUE(remote.Apply({{"limitOfZone", 5}}));
  EXPECT_EQ(remote.GetInt("limitOfZone"), 5);
  EXPECT_EQ(remote.GetFloat("limitOfZone"), 5.0f);
  EXPECT_EQ(remote.unknownLookups(), std::vector<std::string>{"limitOfZone"});
}

TEST(TuningKeys, AMisspeltNameFindsTheNearestKey) {
  struct Case {
    const char* given;
    const char* nearest;  // nullptr: none is near
  };
  const Case cases[] = {
      {"tiemDeathPhase", "timeDeathPhase"},
      {"dnaforfoodmonster", "DNAforFoodMonster"},
      {"limitOfZone", "limitOfZones"},
      {"StartParameter1", "StartParameters1"},
      {"coefficientOfBotDamage", "coeficientOfBotDamage"},
      {"speed", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const TuningKey* near = NearestTuningKey(c.given);
    if (!c.nearest) {
      EXPECT_EQ(near, nullptr) << c.given;
    } else if (!near) {
      ADD_FAILURE() << c.given << ": none found";
    } else {
      EXPECT_STREQ(near->name, c.nearest) << c.given;
    }
  }
  EXPECT_EQ(NearestTuningKey(std::string(100'000, 'a')), nullptr);
}

}  // namespace
}  // namespace ma
