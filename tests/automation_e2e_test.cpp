// The automation protocol and the headless summary, on the real binary.

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

std::vector<std::string> Headless(const TempDir& dir, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--headless", "--data-dir", dir.path().string(), "--log-level", "warn"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(HeadlessRun, SameSeedPrintsTheSameLine) {
  TempDir a, b;
  int codeA = -1, codeB = -1;
  const std::string first = RunGame(Headless(a, {"--frames", "600", "--seed", "1"}), &codeA);
  const std::string second = RunGame(Headless(b, {"--frames", "600", "--seed", "1"}), &codeB);
  EXPECT_EQ(codeA, 0);
  EXPECT_EQ(codeB, 0);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  const json summary = json::parse(first);
  EXPECT_EQ(summary["frames"], 600);
  EXPECT_NEAR(summary["gameTime"].get<double>(), 10.0, 1e-4);
  EXPECT_TRUE(summary["state"].is_object());
}

TEST(Automation, BadLinesGetAnErrorAndChangeNothing) {
  TempDir dir;
  GameProcess game(Headless(dir, {"--automation", "--seed", "3"}));
  const json before = game.Send(R"({"cmd":"state"})");
  ASSERT_TRUE(before.is_object());
  const char* bad[] = {
      "not json",
      "[1,2]",
      R"({"frames":3})",
      R"({"cmd":"fly"})",
      R"({"cmd":"step","frames":-1})",
      R"({"cmd":"step","frames":"ten"})",
      R"({"cmd":"click","target":"noSuchButton"})",
      R"({"cmd":"click"})",
      R"({"cmd":"find","name":"noSuchObject"})",
      R"({"cmd":"text","target":"noSuchField","value":"x"})",
      R"({"cmd":"input","horizontal":"left"})",
      R"({"cmd":"key"})",
      R"({"cmd":"remote-config","values":[1]})",
      R"({"cmd":"clock","utc":"noon"})",
  };
  for (const char* line : bad) {
    const json reply = game.Send(line);
    EXPECT_TRUE(reply.contains("error")) << line << " -> " << reply.dump();
  }
  EXPECT_EQ(game.Send(R"({"cmd":"state"})"), before);
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Finish(), 0);
}

TEST(Automation, StepInputClockRemoteConfigAndPrefsAnswer) {
  TempDir dir;
  GameProcess game(Headless(dir, {"--automation", "--seed", "3"}));
  json reply = game.Send(R"({"cmd":"step","frames":30})");
  EXPECT_EQ(reply["frame"], 30);
  EXPECT_EQ(game.Send(R"({"cmd":"input","horizontal":0.5,"vertical":-2})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"key","release":"Z"})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"clock","utc":1767225600})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"remote-config","values":{"someKey":"1,2"}})")["ok"], true);
  EXPECT_TRUE(game.Send(R"({"cmd":"prefs"})")["prefs"].is_object());
  EXPECT_TRUE(game.Send(R"({"cmd":"buttons"})")["buttons"].is_array());
  EXPECT_EQ(game.Send(R"({"cmd":"state"})")["frame"], 30);
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

TEST(Automation, HostileLinesAreRefusedWhole) {
  TempDir dir;
  GameProcess game(Headless(dir, {"--automation", "--seed", "3"}));
  using namespace std::string_literals;
  const std::string deep(300'000, '[');
  const std::string lines[] = {
      // A value nested 300 000 deep used to overflow the stack while it was copied.
      R"({"cmd":"remote-config","values":{"x":)" + deep + std::string(300'000, ']') + "}}",
      R"({"cmd":"remote-config","values":{"x":)" + deep,
      // The text before a NUL byte is not a command of its own.
      "{\"cmd\":\"step\",\"frames\":2}\0garbage"s,
      "{\"cmd\":\"step\",\"frames\":2}\0"s,
      // One step runs at most kMaxStepFrames frames.
      R"({"cmd":"step","frames":36001})",
      R"({"cmd":"step","frames":10000000})",
      R"({"cmd":"step","frames":18446744073709551615})",
  };
  for (const std::string& line : lines) {
    const json reply = game.Send(line);
    EXPECT_TRUE(reply.contains("error")) << line.substr(0, 60) << " -> " << reply.dump();
  }
  const json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["frame"], 0);
  EXPECT_EQ(game.Send(R"({"cmd":"step","frames":3})")["frame"], 3);
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
