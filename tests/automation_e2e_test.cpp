// The automation protocol and the headless summary, on the real binary.

#include <gtest/gtest.h>

#include "support/game_process.h"

namespace ma::test {
namespace {

using nlohmann::json;

// Runs the real game without a window in two ways: once to its end, reading the single JSON line
// it prints, or as a live process that answers each JSON command with one JSON reply. Headless
// supplies the arguments the tests share, with further ones appended. The automation tests send a
// command, read its reply and look at the state afterwards, so a refused command can be shown to
// have changed nothing. They finish with quit, and Finish then gives the exit code, which must be
// 0.
std::vector<std::string> Headless(const TempDir& dir, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--headless", "--data-dir", dir.path().string(), "--log-level", "warn"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(HeadlessRun, SameSeedPrintsTheSameLine) {
  // Two fresh directories, so the second run cannot load anything the first one saved; equal
  // output then rests on the seed and the frame count.
  TempDir a, b;
  // Starts at -1 so that a run that never reports its exit code cannot pass for a success.
  int codeA = -1, codeB = -1;
  const std::string first = RunGame(Headless(a, {"--frames", "600", "--seed", "1"}), &codeA);
  const std::string second = RunGame(Headless(b, {"--frames", "600", "--seed", "1"}), &codeB);
  EXPECT_EQ(codeA, 0);
  EXPECT_EQ(codeB, 0);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  const json summary = json::parse(first);
  EXPECT_EQ(summary["frames"], 600);
  // 600 frames at 1/60 s make 10 s; the tolerance covers the rounding of the added steps.
  EXPECT_NEAR(summary["gameTime"].get<double>(), 10.0, 1e-4);
  EXPECT_TRUE(summary["state"].is_object());
}

TEST(Automation, BadLinesGetAnErrorAndChangeNothing) {
  TempDir dir;
  GameProcess game(Headless(dir, {"--automation", "--seed", "3"}));
  // Kept whole and compared with the state after the last bad line: no frame may have run and no
  // field may have moved.
  const json before = game.Send(R"({"cmd":"state"})");
  ASSERT_TRUE(before.is_object());
  // The cases go from text that is not JSON, through a wrong top-level type and a missing or
  // unknown command, to known commands with a missing, mistyped or unknown argument.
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
      R"({"cmd":"text","target":"txtPlayerNickNameField"})",
      R"({"cmd":"text","target":"txtPlayerNickNameField","value":"x","paste":"yes"})",
      R"({"cmd":"text","target":"txtPlayerNickNameField","value":7})",
      R"({"cmd":"text","target":"butStartGame","value":"x"})",
      R"({"cmd":"find","name":"trsHealthBar","in":"noSuchObject"})",
      R"({"cmd":"find","name":"noSuchObject","in":"Enemy0"})",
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
  // A vertical of -2 lies beyond a full stick's -1 and is still accepted; a number out of that
  // range is no error here, unlike the text "left" in the test above.
  EXPECT_EQ(game.Send(R"({"cmd":"input","horizontal":0.5,"vertical":-2})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"key","release":"Z"})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"clock","utc":1767225600})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"remote-config","values":{"someKey":"1,2"}})")["ok"], true);
  EXPECT_TRUE(game.Send(R"({"cmd":"prefs"})")["prefs"].is_object());
  EXPECT_TRUE(game.Send(R"({"cmd":"buttons"})")["buttons"].is_array());
  // Still 30: input, key, clock, remote-config and the queries run no frames, so time moves only
  // by the step command.
  EXPECT_EQ(game.Send(R"({"cmd":"state"})")["frame"], 30);
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

// A round's moving player and the objects every bot repeats are readable: the
// animator's flag and state, a bot's own health bar by its parent, the music source.
TEST(Automation, FindAndStateReadAnimatorsAudioAndRepeatedObjects) {
  TempDir dir;
  GameProcess game(Headless(dir, {"--automation", "--seed", "3", "--bots", "3"}));
  game.Send(R"({"cmd":"step","frames":1})");
  ASSERT_EQ(game.Send(R"({"cmd":"click","target":"butStartGame"})")["ok"], true);
  game.Send(R"({"cmd":"input","horizontal":1,"vertical":0})");
  // The input is sent once and holds over all twenty frames, which is why isMoved is still true
  // when the state is read.
  game.Send(R"({"cmd":"step","frames":20})");
  const json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["animators"]["player"]["isMoved"], true);
  EXPECT_EQ(state["animators"]["player"]["biteEnemyPlays"], 0);
  EXPECT_EQ(state["sound"]["sourceBackground"]["clipField"], "audioBackGame");
  EXPECT_EQ(state["sound"]["sourceBackground"]["clip"], "music/game");
  EXPECT_EQ(state["sound"]["bots"].size(), 3u);
  EXPECT_EQ(game.Send(R"({"cmd":"find","name":"Player"})")["animator"]["flags"]["isMoved"], true);
  const json music = game.Send(R"({"cmd":"find","name":"SoundManager"})")["audioSources"];
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[0]["playing"], true);
  // Each bot's own bar: the right edge pulled in by the share of health lost.
  for (int i : {0, 2}) {
    const std::string bot = "Enemy" + std::to_string(i);
    // Every bot has an object called trsHealthBar, so the name alone is ambiguous; "in" limits the
    // search to the bot named.
    const json bar = game.Send(json{{"cmd", "find"}, {"name", "trsHealthBar"}, {"in", bot}}.dump());
    EXPECT_EQ(bar["parent"], "HealthBar") << bot;
    ASSERT_TRUE(bar["offsetMax"].is_array()) << bot;
    const json& b = state["bots"][static_cast<std::size_t>(i)];
    // A bot with 75 of 100 health has lost 0.25, which puts the right edge at -25. The state was
    // read earlier, but no frame has run since, so bar and health belong to the same moment.
    const double lost = 1.0 - b["enemyHealth"].get<double>() / b["enemyMaxHealth"].get<double>();
    EXPECT_NEAR(bar["offsetMax"][0].get<double>(), -100.0 * lost, 0.01) << bot;
  }
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

TEST(Automation, HostileLinesAreRefusedWhole) {
  TempDir dir;
  GameProcess game(Headless(dir, {"--automation", "--seed", "3"}));
  using namespace std::string_literals;
  // Used twice below: once with as many closing brackets, which is well-formed but very deep, and
  // once cut off without them.
  const std::string deep(300'000, '[');
  // These are std::string because two lines contain a NUL. The s suffix takes the literal's full
  // length, where a plain character pointer would end at the NUL and send a valid command instead.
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
    // Only the first 60 characters are shown on failure, since the deepest line is over 600 000
    // long.
    EXPECT_TRUE(reply.contains("error")) << line.substr(0, 60) << " -> " << reply.dump();
  }
  const json state = game.Send(R"({"cmd":"state"})");
  // An oversized step is refused outright instead of being cut to the limit, and the commands
  // before a NUL did not run either, so the frame is still 0.
  EXPECT_EQ(state["frame"], 0);
  // The process is still usable after all the refusals and counts on from 0.
  EXPECT_EQ(game.Send(R"({"cmd":"step","frames":3})")["frame"], 3);
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
