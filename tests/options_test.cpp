// The command line and the environment, as a user or a launcher may get them wrong: a
// bad value stops the game at once with CLI11's message and a non-zero status, before
// anything is opened; the data folder follows the environment's variables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/data_dir.h"
#include "app/lib/options.h"

namespace ma {
namespace {

std::optional<int> Parse(std::vector<std::string> args, AppOptions& out, std::string* said = nullptr) {
  args.insert(args.begin(), "monster-arena");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  auto code = ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
  const std::string stdoutText = testing::internal::GetCapturedStdout();
  const std::string stderrText = testing::internal::GetCapturedStderr();
  if (said) *said = stdoutText + stderrText;
  return code;
}

TEST(CommandLine, AnAutopilotModeTurnsTheAutopilotOn) {
  for (const char* mode : {"plain", "videos", "switcher"}) {
    AppOptions options;
    EXPECT_FALSE(Parse({"--autopilot-mode", mode}, options).has_value()) << mode;
    EXPECT_TRUE(options.autopilot) << mode;
    EXPECT_EQ(options.autopilotMode, mode);
  }
  AppOptions plain;
  EXPECT_FALSE(Parse({"--autopilot"}, plain).has_value());
  EXPECT_EQ(plain.autopilotMode, "plain");
}

TEST(CommandLine, BadValuesStopTheGameWithAnErrorStatus) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bots", "-1"},          {"--bots", "many"},         {"--bots", "100001"},
      {"--food", "1e9"},         {"--frames", "-5"},         {"--frames", "ten"},
      {"--seed", "abc"},         {"--seed", "1.5"},          {"--battle-mode", "fly"},
      {"--log-level", "loud"},   {"--ads", "b=maybe"},       {"--nope"},
      {"--data-dir"},            {"--bots", "3", "--bots"},  {"--autopilot-mode", "lazy"},
      {"--slow-step-ms", "0"},   {"--slow-step-ms", "-2"},   {"--slow-step-ms", "soon"},
  };
  for (const auto& args : bad) {
    AppOptions options;
    const auto code = Parse(args, options);
    ASSERT_TRUE(code.has_value()) << args[0];
    EXPECT_NE(*code, 0) << args[0] << (args.size() > 1 ? " " + args[1] : "");
  }
}

TEST(CommandLine, GoodValuesAreTakenAsGiven) {
  AppOptions options;
  EXPECT_FALSE(Parse({"--headless", "--bots", "0", "--food", "7", "--frames", "9", "--seed", "18446744073709551615",
                      "--battle-mode", "simple", "--log-level", "off", "--slow-step-ms", "2.5"},
                     options)
                   .has_value());
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.bots, 0);
  EXPECT_EQ(options.food, 7);
  EXPECT_EQ(options.frames, 9u);
  EXPECT_TRUE(options.seedGiven);
  EXPECT_EQ(options.seed, 18446744073709551615u);
  EXPECT_EQ(options.battleMode, "simple");
  EXPECT_EQ(options.slowStepMs, 2.5);
}

// The arena's population has a cap well above the benchmarks' largest scene (3 000
// bots, 20 000 foods): past it the game stops at once and says what the cap is, where
// 100 000 bots used to take two minutes and 1.6 GB for two frames. The page's
// parameters go through the same parser.
TEST(CommandLine, ThePopulationIsCappedWithAMessageThatNamesTheCap) {
  struct Case {
    std::vector<std::string> args;
    bool accepted;
    const char* says;  // part of the message when refused
  };
  const std::vector<Case> cases = {
      {{"--bots", "3000", "--food", "20000"}, true, ""},
      {{"--bots", "6000", "--food", "40000"}, true, ""},
      {{"--bots", "6001"}, false, "at most 6000 bots"},
      {{"--food", "40001"}, false, "at most 40000 foods"},
      {{"--bots", "100000", "--food", "1000000"}, false, "at most 6000 bots"},
      {{"--bots", "20000", "--food", "100000"}, false, "at most 6000 bots"},
      {{"--food", "100000"}, false, "at most 40000 foods"},
      {{"--bots", "-1"}, false, "from 0 to 6000"},
      {{"--food", "1e9"}, false, "from 0 to 40000"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    AppOptions options;
    std::string said;
    const auto code = Parse(c.args, options, &said);
    if (c.accepted) {
      EXPECT_FALSE(code.has_value()) << said;
      continue;
    }
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

// Sets or clears an environment variable for one scope.
class EnvScope {
 public:
  // The old value is copied, because setenv may invalidate the pointer from getenv. A null value
  // clears the variable, while an empty string sets it to empty. The name is kept as a pointer and
  // has to outlive the object.
  EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvScope() {
    // An empty old_ means that the variable did not exist before, so it is removed again and not
    // left empty.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Environment, TheDataFolderFollowsXdgThenHomeThenTheWorkingFolder) {
  {
    EnvScope xdg("XDG_DATA_HOME", "/x/data");
    EnvScope home("HOME", "/home/ann");
    EXPECT_EQ(ResolveDataDir(""), std::filesystem::path("/x/data/monster-arena"));
    // A folder given by the caller wins over both variables.
    EXPECT_EQ(ResolveDataDir("/given"), std::filesystem::path("/given"));
  }
  {
    EnvScope xdg("XDG_DATA_HOME", "");  // empty counts as unset
    EnvScope home("HOME", "/home/ann");
    EXPECT_EQ(ResolveDataDir(""), std::filesystem::path("/home/ann/.local/share/monster-arena"));
  }
  {
    // With neither variable set the result is a relative path, so it depends on the working
    // folder.
    EnvScope xdg("XDG_DATA_HOME", nullptr);
    EnvScope home("HOME", nullptr);
    EXPECT_EQ(ResolveDataDir(""), std::filesystem::path("monster-arena-data"));
  }
}

// The record stays with the player's data; the log goes with the state and the fetched
// tuning with the cache; --data-dir keeps everything in the one folder.
TEST(Environment, TheLogFollowsXdgStateAndTheTuningCacheXdgCache) {
  struct Case {
    const char* dataHome;
    const char* stateHome;
    const char* cacheHome;
    const char* home;
    std::string override;
    GameFolders expected;
  };
  const Case cases[] = {
      {"/x/data", "/x/state", "/x/cache", "/home/ann", "",
       {"/x/data/monster-arena", "/x/state/monster-arena", "/x/cache/monster-arena"}},
      {nullptr, "", nullptr, "/home/ann", "",
       {"/home/ann/.local/share/monster-arena", "/home/ann/.local/state/monster-arena",
        "/home/ann/.cache/monster-arena"}},
      {"/x/data", "/x/state", "/x/cache", "/home/ann", "/given", GameFolders::InOne("/given")},
      {nullptr, nullptr, nullptr, nullptr, "",
       GameFolders::InOne("monster-arena-data")},
      {nullptr, "/x/state", nullptr, nullptr, "",
       {"monster-arena-data", "/x/state/monster-arena", "monster-arena-data"}},
  };
  for (const Case& c : cases) {
    EnvScope data("XDG_DATA_HOME", c.dataHome);
    EnvScope state("XDG_STATE_HOME", c.stateHome);
    EnvScope cache("XDG_CACHE_HOME", c.cacheHome);
    EnvScope home("HOME", c.home);
    const GameFolders got = ResolveGameFolders(c.override);
    EXPECT_EQ(got.data, c.expected.data) << c.override;
    EXPECT_EQ(got.state, c.expected.state) << c.override;
    EXPECT_EQ(got.cache, c.expected.cache) << c.override;
  }
}

}  // namespace
}  // namespace ma
