// The balance report's one command on the real binary, and the autopilot's shop step
// and round log that it is built from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

int RunReport(const TempDir& dir, const std::string& args) {
  const std::filesystem::path game(MA_GAME_BINARY);
  const std::string cmd = "BUILD_DIR=" + Quoted(game.parent_path()) + " python3 " +
                          Quoted(std::filesystem::path(MA_SOURCE_DIR) / "scripts" / "balance-report") + " " + args +
                          " >" + Quoted(dir.path() / "log.txt") + " 2>&1";
  return std::system(cmd.c_str());
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BalanceReport, OneCommandWritesOneSelfContainedPagePerDocumentSideBySide) {
  TempDir dir;
  const auto a = dir.path() / "built-in.json", b = dir.path() / "slow-zones.json";
  std::ofstream(a) << "{}";
  std::ofstream(b) << R"({"timeWarningZone":"4","timeDeathZone":"6"})";
  const auto out = dir.path() / "report.html";
  ASSERT_EQ(RunReport(dir, "--seeds 2 --minutes 1 --jobs 2 --bots 10 --out " + Quoted(out) + " " + Quoted(a) + " " +
                               Quoted(b)),
            0)
      << Slurp(dir.path() / "log.txt");
  const std::string page = Slurp(out);
  EXPECT_NE(page.find("built-in.json"), std::string::npos);
  EXPECT_NE(page.find("slow-zones.json"), std::string::npos);
  std::size_t sections = 0, svgs = 0;
  for (std::size_t at = page.find("<section"); at != std::string::npos; at = page.find("<section", at + 1)) ++sections;
  for (std::size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) ++svgs;
  EXPECT_EQ(sections, 2u);
  EXPECT_EQ(svgs, 12u);  // six plots a document
  for (const char* title : {"Round length", "DNA per round", "DNA per minute", "Deaths by cause",
                            "Bots bitten to death", "Level over the rounds"})
    EXPECT_NE(page.find(title), std::string::npos) << title;
  // Nothing is fetched: no scripts, no links, no pictures from elsewhere.
  for (const char* outside : {"<script", "src=", "href=", "https:", "@import", "url("})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(BalanceReport, AMalformedDocumentIsRefusedWhole) {
  TempDir dir;
  const auto bad = dir.path() / "bad.json";
  std::ofstream(bad) << "[1, 2";
  const auto out = dir.path() / "report.html";
  EXPECT_NE(RunReport(dir, "--seeds 1 --minutes 0.1 --out " + Quoted(out) + " " + Quoted(bad)), 0);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_NE(Slurp(dir.path() / "log.txt").find("bad.json"), std::string::npos);
}

TEST(BalanceReport, TheAutopilotBuysBetweenRoundsAndLogsEveryRound) {
  TempDir dir;
  const std::string line = RunGame({"--headless", "--autopilot", "--frames", "36000", "--seed", "3", "--data-dir",
                                    dir.path().string(), "--log-level", "warn"});
  const json pilot = json::parse(line)["state"]["autopilot"];
  ASSERT_GT(pilot["deaths"].get<int>(), 1);
  EXPECT_GT(pilot["purchases"].get<int>(), 0);
  EXPECT_GT(pilot["level"].get<int>(), 1);
  const json& log = pilot["roundLog"];
  // Every round that started is in the log, the one still running too (marked).
  ASSERT_EQ(log.size(), pilot["rounds"].get<std::size_t>());
  const bool running = json::parse(line)["state"]["gameStatus"] == 2;
  int previousLevel = 0;
  double previousEnd = 0.0;
  std::size_t deaths = 0;
  for (std::size_t i = 0; i < log.size(); ++i) {
    const json& round = log[i];
    const bool last = i + 1 == log.size();
    EXPECT_EQ(round["finished"].get<bool>(), !(last && running)) << round.dump();
    deaths += round["deaths"].size();
    if (round["finished"].get<bool>()) {
      EXPECT_GT(round["seconds"].get<double>(), 0.0);
      EXPECT_TRUE(round["cause"] == "bot" || round["cause"] == "deadZone") << round.dump();
      if (round["cause"] == "bot") {
        EXPECT_GE(round["killerLevel"].get<int>(), 1);
      }
    }
    EXPECT_GE(round["dna"].get<int>(), 0);
    // In game time, one after another, each within its own start and end.
    EXPECT_GE(round["startTime"].get<double>(), previousEnd);
    EXPECT_GE(round["endTime"].get<double>(), round["startTime"].get<double>() + round["seconds"].get<double>() - 0.05);
    previousEnd = round["endTime"].get<double>();
    // Its improvement levels make its level; the bots were levelled around it.
    EXPECT_EQ(round["damage"].get<int>() + round["health"].get<int>() + round["speed"].get<int>() + 1,
              round["level"].get<int>());
    EXPECT_FALSE(round["botLevels"].empty());
    EXPECT_EQ(round["monster"], 0);
    // The shipped zones keep coming while a round runs.
    EXPECT_LT(round["longestWithoutZones"].get<double>(), 1.0) << round.dump();
    // DNA: what was earned, less what was spent, is what it held.
    EXPECT_EQ(round["earned"].get<std::int64_t>() - round["spent"].get<std::int64_t>(), round["bank"].get<std::int64_t>());
    EXPECT_GE(round["level"].get<int>(), previousLevel);  // levels are only ever bought
    previousLevel = round["level"].get<int>();
  }
  EXPECT_EQ(deaths, pilot["deaths"].get<std::size_t>());
  EXPECT_GT(previousLevel, 1);
}

}  // namespace
}  // namespace ma::test
