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

// Runs the balance-report script through the shell on small documents and inspects the page it
// writes, then runs the game's autopilot directly and checks its purchases and round log.
// RunReport quotes the paths it puts on the command line and sends the script's output to a log in
// the test's own directory. Slurp reads that log and the finished page back, so the tests can
// search them as text.
std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// BUILD_DIR points the script at the directory of the game binary under test. The result is the
// raw value of std::system, so compare it only with 0; it is not the plain exit code on every
// platform. A second call with the same directory overwrites log.txt.
int RunReport(const TempDir& dir, const std::string& args) {
  const std::filesystem::path game(MA_GAME_BINARY);
  const std::string cmd = "BUILD_DIR=" + Quoted(game.parent_path()) + " python3 " +
                          Quoted(std::filesystem::path(MA_SOURCE_DIR) / "scripts" / "balance-report") + " " + args +
                          " >" + Quoted(dir.path() / "log.txt") + " 2>&1";
  return std::system(cmd.c_str());
}

// A file that cannot be opened gives an empty string, so a missing page fails the searches that
// expect text in it.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BalanceReport, OneCommandComparesTwoDocumentsOnOneSelfContainedPage) {
  TempDir dir;
  const auto a = dir.path() / "built-in.json", b = dir.path() / "slow-zones.json";
  std::ofstream(a) << "{}";
  std::ofstream(b) << R"({"timeWarningPhase":4,"timeDeathPhase":6})";
  const auto out = dir.path() / "report" / "index.html";
  // The figures go between the markers of a Markdown file; the rest of it stays.
  const auto figures = dir.path() / "balance.md";
  std::ofstream(figures) << "# Balance\n\nabove, quoting `<!-- balance-report:begin -->`\n\n"
                            "<!-- balance-report:begin -->\nold figures\n<!-- balance-report:end -->\n\nbelow\n";
  ASSERT_EQ(RunReport(dir, "--seeds 2 --minutes 1 --jobs 2 --bots 10 --first-round 1 --out " + Quoted(out) +
                               " --figures " + Quoted(figures) + " " + Quoted(a) + " " + Quoted(b)),
            0)
      << Slurp(dir.path() / "log.txt");
  const std::string page = Slurp(out);
  const std::string log = Slurp(dir.path() / "log.txt");
  const std::string md = Slurp(figures);
  EXPECT_EQ(md.rfind("# Balance\n\nabove, quoting `<!-- balance-report:begin -->`\n\n<!-- balance-report:begin -->\n",
                     0),
            0u)
      << md;
  EXPECT_EQ(md.find("old figures"), std::string::npos) << md;
  EXPECT_NE(md.find("<!-- balance-report:end -->\n\nbelow\n"), std::string::npos) << md;
  for (const char* part : {"Measured ", "cores", "2 seeds of 1 game minutes", "--figures", "| first upgrade |",
                           "| longest round |", "built-in.json, plain player", "slow-zones.json, unlocks",
                           "not for this player", "The pacing targets: "})
    EXPECT_NE(md.find(part), std::string::npos) << part << "\n" << md;
  EXPECT_NE(page.find("built-in.json"), std::string::npos);
  EXPECT_NE(page.find("slow-zones.json"), std::string::npos);
  // A progress line per finished seed: 2 documents x 3 players x 2 seeds, and the
  // careless first round of each document (the sensible one is the plain player's).
  std::size_t progress = 0;
  for (std::size_t at = log.find(" done, "); at != std::string::npos; at = log.find(" done, ", at + 1)) ++progress;
  EXPECT_EQ(progress, 2u * 3u * 2u + 2u) << log;
  EXPECT_NE(log.find("left"), std::string::npos);
  std::size_t svgs = 0;
  for (std::size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) ++svgs;
  EXPECT_EQ(svgs, 3u);  // level over minutes, DNA, round length and deaths by band
  for (const char* part : {"Pacing targets", "Milestones", "best level 25", "damage at 17", "Level over play minutes",
                           "DNA earned", "deaths by cause", "lost their zones", "still running at the end",
                           "difference (B \u2212 A)", "Keys that differ", "timeWarningPhase", "timeDeathPhase",
                           "Unlocked monsters"})
    EXPECT_NE(page.find(part), std::string::npos) << part;
  // Every target of the pacing document is marked met, missed or not measured.
  EXPECT_NE(page.find("first upgrade"), std::string::npos);
  EXPECT_NE(page.find("class='ok'"), std::string::npos);
  // Nothing is fetched: no scripts, no pictures from elsewhere, and the charts' links
  // (their clip paths and glyphs) all point inside the page.
  for (const char* outside : {"<script", "src=", "https:", "@import"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  for (const std::string link : {"href=\"", "url("})
    for (std::size_t at = page.find(link); at != std::string::npos; at = page.find(link, at + 1))
      EXPECT_EQ(page[at + link.size()], '#') << page.substr(at, 40);
}

TEST(BalanceReport, AMalformedDocumentIsRefusedWhole) {
  TempDir dir;
  const auto bad = dir.path() / "bad.json";
  std::ofstream(bad) << "[1, 2";
  const auto out = dir.path() / "report.html";
  EXPECT_NE(RunReport(dir, "--seeds 1 --minutes 0.1 --out " + Quoted(out) + " " + Quoted(bad)), 0);
  // The refusal must come before any output: a failed run leaves no page, not even a partial one.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_NE(Slurp(dir.path() / "log.txt").find("bad.json"), std::string::npos);
}

TEST(BalanceReport, AFiguresFileWithoutItsMarkersIsRefusedBeforeAnyGame) {
  TempDir dir;
  const auto tuning = dir.path() / "tuning.json", figures = dir.path() / "balance.md";
  std::ofstream(tuning) << "{}";
  for (const char* bad : {"no markers\n", "<!-- balance-report:end -->\n<!-- balance-report:begin -->\n",
                          "quoted `<!-- balance-report:begin -->` and `<!-- balance-report:end -->` only\n",
                          "<!-- balance-report:begin -->\n<!-- balance-report:begin -->\n<!-- balance-report:end -->\n"}) {
    SCOPED_TRACE(bad);
    std::ofstream(figures, std::ios::trunc) << bad;
    const auto out = dir.path() / "report.html";
    EXPECT_NE(RunReport(dir, "--seeds 1 --minutes 0.1 --figures " + Quoted(figures) + " --out " + Quoted(out) + " " +
                                 Quoted(tuning)),
              0);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(Slurp(figures), bad);
    const std::string log = Slurp(dir.path() / "log.txt");
    EXPECT_NE(log.find("balance.md: "), std::string::npos) << log;
    EXPECT_NE(log.find("<!-- balance-report:begin -->"), std::string::npos) << log;
    EXPECT_EQ(log.find(" done, "), std::string::npos) << log;
  }
}

TEST(BalanceReport, AMalformedPacingDocumentIsRefusedWhole) {
  TempDir dir;
  const auto tuning = dir.path() / "tuning.json", pacing = dir.path() / "pacing.json";
  std::ofstream(tuning) << "{}";
  for (const char* bad : {"{\"targets\": 3}", "{\"targets\": [{\"what\": \"no measure\"}]}", "[]", "{"}) {
    SCOPED_TRACE(bad);
    std::ofstream(pacing, std::ios::trunc) << bad;
    const auto out = dir.path() / "report.html";
    EXPECT_NE(RunReport(dir, "--seeds 1 --minutes 0.1 --pacing " + Quoted(pacing) + " --out " + Quoted(out) + " " +
                                 Quoted(tuning)),
              0);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_NE(Slurp(dir.path() / "log.txt").find("pacing.json"), std::string::npos);
  }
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
