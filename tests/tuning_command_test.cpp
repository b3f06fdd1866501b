// The automation's tuning commands on the game host: `remote-config` replaces the
// document or, with "merge", changes only the keys it names; `tuning` tells the document
// in force, where it came from and what its check found.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/lib/automation.h"
#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "support/game_process.h"
#include "headless_options.h"

namespace ma::test {
namespace {

using nlohmann::json;

class TuningCommands : public ::testing::Test {
 protected:
  void Open(bool withFile) {
    AppOptions o = HeadlessOptions(3);
    o.bots = 2;
    o.food = 5;
    if (withFile) {
      o.remoteConfigPath = (dir_.path() / "tuning.json").string();
      std::ofstream(o.remoteConfigPath) << R"({"timeDeathPhase": 4, "DeathZonesFormulaCoefficients": "0,0,0.08,2",
                                              "limitOfZones": 20})";
    }
    host_ = std::make_unique<GameHost>(o, dir_.path());
    automation_ = std::make_unique<Automation>(*host_);
    Send(R"({"cmd":"step"})");
  }
  json Send(const std::string& line) { return automation_->Handle(line); }

  TempDir dir_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Automation> automation_;
};

TEST_F(TuningCommands, TuningTellsTheBuiltInValuesAndThenEachDocumentWithItsWarnings) {
  Open(false);
  json t = Send(R"({"cmd":"tuning"})");
  EXPECT_EQ(t["source"], "built-in");
  EXPECT_EQ(t["document"], json::object());
  EXPECT_EQ(t["warnings"], json::array());
  EXPECT_EQ(t["unknownLookups"], json::array());

  const json reply = Send(R"({"cmd":"remote-config","values":{"tiemDeathPhase":4,"foodHPfixed":"five"}})");
  ASSERT_EQ(reply["warnings"].size(), 2u) << reply.dump();
  t = Send(R"({"cmd":"tuning"})");
  EXPECT_EQ(t["source"], "automation");
  EXPECT_EQ(t["warnings"], reply["warnings"]);
  EXPECT_EQ(t["warnings"][0]["key"], "tiemDeathPhase");
  EXPECT_EQ(t["warnings"][1]["given"], "\"five\"");
  EXPECT_EQ(t["warnings"][1]["used"], "0");
}

TEST_F(TuningCommands, WithoutMergeTheDocumentIsReplacedWithMergeOnlyTheNamedKeysChange) {
  Open(true);
  json t = Send(R"({"cmd":"tuning"})");
  ASSERT_EQ(t["source"], "file") << t.dump();
  EXPECT_EQ(t["where"], (dir_.path() / "tuning.json").string());

  json reply = Send(R"({"cmd":"remote-config","merge":true,"values":{"limitOfZones":5,"timeDeathPhase":null}})");
  EXPECT_EQ(reply["ok"], true);
  t = Send(R"({"cmd":"tuning"})");
  EXPECT_EQ(t["document"], json({{"DeathZonesFormulaCoefficients", "0,0,0.08,2"}, {"limitOfZones", 5}}));
  EXPECT_EQ(t["source"], "automation");
  EXPECT_EQ(t["where"], "merged onto file " + (dir_.path() / "tuning.json").string());
  EXPECT_EQ(host_->State()["deadZones"]["limitOfZones"], 5);

  Send(R"({"cmd":"remote-config","values":{"limitOfZones":7}})");
  t = Send(R"({"cmd":"tuning"})");
  EXPECT_EQ(t["document"], json({{"limitOfZones", 7}})) << "replaced whole";
  EXPECT_EQ(host_->State()["deadZones"]["limitOfZones"], 200) << "the formula went with the rest";
  ASSERT_EQ(t["warnings"].size(), 1u);
  EXPECT_EQ(t["warnings"][0]["key"], "DeathZonesFormulaCoefficients");

  EXPECT_TRUE(Send(R"({"cmd":"remote-config","merge":1,"values":{}})").contains("error"));
  EXPECT_EQ(Send(R"({"cmd":"tuning"})")["document"], json({{"limitOfZones", 7}}))
      << "a refused command changes nothing";
}

}  // namespace
}  // namespace ma::test
